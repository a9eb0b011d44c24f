// The player's history of finished games: its file read back as written,
// whatever the locale; a damaged line costs that line only; two games saving
// side by side both keep their games; a game ended again after an undo
// replaces itself; the trend of the last games.

#include "gamehistory.h"

#include "commalocale.h"
#include "scoredistribution.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kwintessa::advisor {
namespace {

PlayedGame gameOf(std::int64_t ended, int score, double meanGivenUp = 0.5)
{
    PlayedGame g;
    g.ended = ended;
    g.finalScore = score;
    g.grade.decisions = 30;
    g.grade.meanGivenUp = meanGivenUp;
    g.grade.counts = {20, 6, 3, 1};
    g.givenUp = meanGivenUp * 30;
    g.luck = -12.3456;
    g.percentile = 41.25;
    return g;
}

std::string contentsOf(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const std::string &path, const std::string &text)
{
    std::ofstream(path) << text;
}

// Every field survives the trip through the file, figures to the decimals
// it keeps, whatever extreme it holds.
TEST(GameHistoryText, ReadsBackWhatItWrote)
{
    PlayedGame zero;
    zero.ended = 0;
    PlayedGame high = gameOf(1797302707, 1575, 2.125);
    high.luck = 1234.5;
    high.percentile = 100;
    const std::vector<PlayedGame> games = {gameOf(1797300000, 231), zero, high};

    const std::string text = historyText(games);
    EXPECT_EQ(text.rfind(std::string(kHistoryFormat) + "\n", 0), 0u) << text;
    const HistoryContents back = readHistory(text);
    EXPECT_TRUE(back.damagedLines.empty());
    EXPECT_EQ(back.games, games) << text;
}

// The window runs in the player's locale, where a figure may take a comma.
TEST(GameHistoryText, IsTheSameInAFrenchLocale)
{
    const std::vector<PlayedGame> games = {gameOf(1797300000, 231, 0.4567)};
    const std::string text = historyText(games);
    const CommaLocale french;
    ASSERT_TRUE(french.taken()) << "no French locale: localedef and package locales needed";
    EXPECT_EQ(historyText(games), text);
    EXPECT_EQ(readHistory(text).games, games);
}

TEST(GameHistoryText, WritesTimesInUtc)
{
    EXPECT_EQ(utcTimeText(1797302707), "2026-12-15T02:45:07Z");
    std::int64_t t = 0;
    EXPECT_TRUE(readUtcTime("2028-02-29T23:59:59Z", &t));
    EXPECT_EQ(utcTimeText(t), "2028-02-29T23:59:59Z");
    for (const char *bad : {"2026-02-30T10:00:00Z", "2026-12-15 02:45:07Z", "2026-12-15T02:45:07",
                            "2026-12-15T24:00:00Z", "2026-1a-15T02:45:07Z", ""})
        EXPECT_FALSE(readUtcTime(bad, &t)) << bad;
}

class DamagedLine : public ::testing::TestWithParam<std::string>
{
};

// A damaged line between two good ones: both good games are read, the
// damaged line is skipped and its number noted.
TEST_P(DamagedLine, CostsThatLineOnly)
{
    const std::string good = historyText({gameOf(1797300000, 200), gameOf(1797300100, 300)});
    const std::size_t second = good.rfind("2026-");
    const std::string text = good.substr(0, second) + GetParam() + "\n" + good.substr(second);

    const HistoryContents read = readHistory(text);
    ASSERT_EQ(read.games.size(), 2u) << text;
    EXPECT_EQ(read.games[0].finalScore, 200);
    EXPECT_EQ(read.games[1].finalScore, 300);
    EXPECT_EQ(read.damagedLines, std::vector<std::size_t>{4}) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DamagedLine,
    ::testing::Values(
        "2026-12-15T02:45:07Z\t231\t14.0\t-3.2\t30\t0.4667\t20\t6\t3\t1",          // a field short
        "2026-12-15T02:45:07Z\t231\t14.0\t-3.2\t30\t0.4667\t20\t6\t3\t1\t41.2\t7", // one over
        "2026-02-30T02:45:07Z\t231\t14.0\t-3.2\t30\t0.4667\t20\t6\t3\t1\t41.2",    // no such day
        "2026-12-15T02:45:07Z\tabc\t14.0\t-3.2\t30\t0.4667\t20\t6\t3\t1\t41.2",
        "2026-12-15T02:45:07Z\t-5\t14.0\t-3.2\t30\t0.4667\t20\t6\t3\t1\t41.2",
        "2026-12-15T02:45:07Z\t231\t14,0\t-3.2\t30\t0.4667\t20\t6\t3\t1\t41.2", // comma decimal
        "2026-12-15T02:45:07Z\t231\tnan\t-3.2\t30\t0.4667\t20\t6\t3\t1\t41.2",
        "2026-12-15T02:45:07Z\t231\t14.0\t-3.2\t30\t0.4667\t20\t6\t3\t2\t41.2", // classes add to 31
        "2026-12-15T02:45:07Z\t231\t14.0\t-3.2\t30\t0.4667\t20\t6\t3\t1\t100.5",
        "2026-12-15T02:45:07Z\t 231\t14.0\t-3.2\t30\t0.4667\t20\t6\t3\t1\t41.2",
        std::string("2026-12-15T02:45:07Z\t231\0\t14.0", 25), "garbage"));

class GameHistoryFile : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    std::string path() const { return folder.file("data/Kwintessa/history.txt"); }

    TempFolder folder;
};

// The data folder is made when missing; the history survives a new reader
// (a restart), and a missing file is an empty history.
TEST_F(GameHistoryFile, KeepsTheGamesAcrossRuns)
{
    GameHistory history(path());
    ASSERT_FALSE(history.load().failed());
    EXPECT_TRUE(history.games().empty());
    ASSERT_FALSE(history.add(gameOf(1797300000, 200)).failed());
    ASSERT_FALSE(history.add(gameOf(1797300100, 250)).failed());

    GameHistory later(path());
    ASSERT_FALSE(later.load().failed());
    EXPECT_EQ(later.games(), history.games());
    ASSERT_EQ(later.games().size(), 2u);
    EXPECT_EQ(later.games()[1].finalScore, 250);
}

// Two games running side by side: each change reads the file afresh, so
// neither loses the other's game.
TEST_F(GameHistoryFile, TwoGamesSideBySideKeepBoth)
{
    GameHistory one(path());
    GameHistory two(path());
    ASSERT_FALSE(one.load().failed());
    ASSERT_FALSE(two.load().failed());
    ASSERT_FALSE(one.add(gameOf(1797300000, 200)).failed());
    ASSERT_FALSE(two.add(gameOf(1797300050, 210)).failed());
    ASSERT_FALSE(one.add(gameOf(1797300100, 220)).failed());

    GameHistory read(path());
    ASSERT_FALSE(read.load().failed());
    ASSERT_EQ(read.games().size(), 3u);
    EXPECT_EQ(read.games()[1].finalScore, 210);
    EXPECT_EQ(read.games()[2].finalScore, 220);
}

// The same game ended again after its last entry was taken back replaces
// its line; another game is added.
TEST_F(GameHistoryFile, AGameEndedAgainReplacesItself)
{
    GameHistory history(path());
    ASSERT_FALSE(history.add(gameOf(1797300000, 200)).failed());
    ASSERT_FALSE(history.add(gameOf(1797300100, 250)).failed());
    PlayedGame again = gameOf(1797300100, 262);
    ASSERT_FALSE(history.add(again, 1797300100).failed());
    ASSERT_EQ(history.games().size(), 2u);
    EXPECT_EQ(history.games()[1].finalScore, 262);
    ASSERT_FALSE(history.add(gameOf(1797300200, 190), 1797299999).failed());
    EXPECT_EQ(history.games().size(), 3u);
}

// A damaged line is reported by the read that meets it and is gone after
// the next write; the other games stay. Clearing empties the file.
TEST_F(GameHistoryFile, DropsADamagedLineAtTheNextWrite)
{
    GameHistory history(path());
    ASSERT_FALSE(history.add(gameOf(1797300000, 200)).failed());
    writeText(path(), contentsOf(path()) + "2026-12-15T02:45:07Z\tbroken\n");

    GameHistory later(path());
    ASSERT_FALSE(later.load().failed());
    EXPECT_EQ(later.damagedLines(), std::vector<std::size_t>{4});
    ASSERT_EQ(later.games().size(), 1u);
    ASSERT_FALSE(later.add(gameOf(1797300100, 250)).failed());
    EXPECT_EQ(contentsOf(path()).find("broken"), std::string::npos);
    ASSERT_FALSE(later.load().failed());
    EXPECT_TRUE(later.damagedLines().empty());
    EXPECT_EQ(later.games().size(), 2u);

    ASSERT_FALSE(later.clear().failed());
    GameHistory cleared(path());
    ASSERT_FALSE(cleared.load().failed());
    EXPECT_TRUE(cleared.games().empty());
}

// Something other than a history's file in its place is refused, not read
// or replaced.
TEST_F(GameHistoryFile, RefusesAFolderInItsPlace)
{
    GameHistory history(path());
    ASSERT_FALSE(history.add(gameOf(1797300000, 200)).failed());
    const std::string other = folder.file("elsewhere");
    ASSERT_EQ(::mkdir(other.c_str(), 0700), 0);
    GameHistory wrong(other);
    EXPECT_TRUE(wrong.load().failed());
    EXPECT_TRUE(wrong.add(gameOf(1797300100, 250)).failed());
}

TEST(GameHistoryTrend, AveragesTheLastGames)
{
    std::vector<PlayedGame> games;
    for (int i = 0; i < 12; ++i)
        games.push_back(gameOf(1797300000 + i, 100 + 10 * i, 0.1 * i));
    const HistoryTrend trend = trendOf(games);
    ASSERT_EQ(trend.games(), kTrendGames);
    EXPECT_EQ(trend.scores.front(), 120);
    EXPECT_EQ(trend.scores.back(), 210);
    EXPECT_DOUBLE_EQ(trend.averageScore, 165);
    EXPECT_NEAR(trend.averageGivenUp, 0.65, 1e-12);

    const HistoryTrend few = trendOf({games[0]});
    EXPECT_EQ(few.games(), 1);
    EXPECT_DOUBLE_EQ(few.averageScore, 100);
    EXPECT_EQ(trendOf({}).games(), 0);
}

// The running grade weighs every decision alike: a game of few decisions
// moves the mean less than one of many; games without a weighed decision
// change nothing.
TEST(GameHistoryGrade, CountsEveryDecisionOfEveryGame)
{
    PlayedGame careful = gameOf(1797300000, 250, 0.2); // 30 decisions: 20, 6, 3, 1
    PlayedGame short_ = gameOf(1797300100, 120, 4.0);
    short_.grade.decisions = 10;
    short_.grade.counts = {2, 2, 3, 3};
    PlayedGame unweighed = gameOf(1797300200, 90, 0);
    unweighed.grade.decisions = 0;
    unweighed.grade.counts = {0, 0, 0, 0};

    const SkillGrade grade = runningGrade({careful, short_, unweighed});
    EXPECT_EQ(grade.decisions, 40);
    EXPECT_NEAR(grade.meanGivenUp, (0.2 * 30 + 4.0 * 10) / 40, 1e-12);
    EXPECT_EQ(grade.count(DecisionClass::Best), 22);
    EXPECT_EQ(grade.count(DecisionClass::Inaccuracy), 8);
    EXPECT_EQ(grade.count(DecisionClass::Mistake), 6);
    EXPECT_EQ(grade.count(DecisionClass::Blunder), 4);

    const SkillGrade none = runningGrade({unweighed});
    EXPECT_EQ(none.decisions, 0);
    EXPECT_EQ(none.meanGivenUp, 0);
    EXPECT_EQ(runningGrade({}).decisions, 0);
}

// The chance to beat a score counts the games that score more, not as much.
TEST(GameHistoryChance, CountsOnlyTheHigherScores)
{
    const ScoreDistribution scores(std::vector<int>{100, 200, 200, 300});
    EXPECT_DOUBLE_EQ(chanceAbove(scores, 199), 0.75);
    EXPECT_DOUBLE_EQ(chanceAbove(scores, 200), 0.25);
    EXPECT_DOUBLE_EQ(chanceAbove(scores, 300), 0);
    EXPECT_DOUBLE_EQ(chanceAbove(scores, -5), 1);
}

} // namespace
} // namespace kwintessa::advisor
