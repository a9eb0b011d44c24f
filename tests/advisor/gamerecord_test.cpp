// The game's record: it notes the decisions of a game played through the
// model, looked at as the main window does after every handler; undo and a
// new game take decisions back out; weighed by the engine, each decision's
// best choice and cost are those the engine gives for the position as it
// stood, a game played by the best choices gives up nothing, and the review's
// figures add up to the game's own score.

#include "advisor.h"
#include "commalocale.h"
#include "commandline.h"
#include "decisioncsv.h"
#include "dicesets.h"
#include "gamerecord.h"
#include "gamereview.h"
#include "gametestsupport.h"
#include "scriptedgame.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace kwintessa::advisor {
namespace {

// With the second moments, so that ratings carry their deviations.
const ValueTable &table()
{
    static const ValueTable ours(Rules::Ours, [] {
        ValueTable::Options options;
        options.spread = true;
        return options;
    }());
    return ours;
}

// The position as the score sheet shows it, read from the live game.
Position livePosition(const Game &game)
{
    Position p;
    p.open = 0;
    for (Category c : kAllCategories)
        p.open |= game.category(c).open ? categoryBit(c) : 0;
    p.upper = game.fields().topsum;
    p.bonus50 = game.fields().quintakscored && !game.category(Category::Quintak).open;
    return p;
}

DiceValues facesOf(const std::string &digits)
{
    DiceValues d{};
    for (int i = 0; i < 5; ++i)
        d[i] = digits.at(i) - '0';
    return d;
}

unsigned maskOf(const std::string &bits)
{
    unsigned mask = 0;
    for (int i = 0; i < 5; ++i)
        mask |= bits.at(i) == '1' ? 1u << i : 0;
    return mask;
}

// A game and its record, driven like the main window drives them: the record
// looks after every handler and once the dice have settled, or, as the main
// window feeds the advisor, only when no die moves.
struct Table
{
    explicit Table(bool restOnly, std::uint64_t seed = 7) : game(seed), atRestOnly(restOnly) {}

    Game game;
    GameRecord record;
    bool atRestOnly;

    void look()
    {
        if (!atRestOnly || !game.anyDieMoving())
            record.observe(game);
    }
    void start()
    {
        ASSERT_TRUE(game.pressRoll());
        look();
    }
    void stop()
    {
        ASSERT_TRUE(game.pressRoll());
        look();
        test::settle(game);
        look();
    }
    // A finished roll that lands the dice not held on `faces`, as the cheat
    // box would; the held dice must already show theirs.
    void unseenRoll()
    {
        game.pressRoll();
        game.pressRoll();
        test::settle(game);
    }
    void roll(const DiceValues &faces, bool looking = true)
    {
        if (!looking) {
            unseenRoll();
        } else {
            start();
            stop();
        }
        for (int i = 0; i < 5; ++i) {
            if (game.hold(i).ticked)
                EXPECT_EQ(game.die(i).face(), faces[i]) << "held die " << i;
            else
                game.setDieFace(i, faces[i]);
        }
        look();
    }
    void hold(unsigned mask)
    {
        for (int i = 0; i < 5; ++i)
            game.setHold(i, (mask >> i) & 1u);
        look();
    }
    void enter(int category) // the id, 1..13
    {
        game.enterScore(static_cast<Category>(category));
        look();
    }

    // Runs a script of moves separated by spaces: rDDDDD a finished roll to
    // those faces, RDDDDD the same unseen but for its end, N a finished roll
    // left as it landed, c the first die set by hand to another face, X a
    // roll never looked at, S a press of the roll button not looked at, s a
    // press that starts the dice, t a press that stops them, hBBBBB the holds
    // (1 held), eN an entry in category N, u undo, n a new game.
    void play(const std::string &script)
    {
        std::istringstream moves(script);
        std::string m;
        while (moves >> m) {
            const std::string arg = m.substr(1);
            switch (m[0]) {
            case 'r':
                roll(facesOf(arg));
                break;
            case 'R':
                roll(facesOf(arg), false);
                break;
            case 'N':
                start();
                stop();
                break;
            case 'c':
                game.setDieFace(0, game.die(0).face() % 6 + 1);
                look();
                break;
            case 'X':
                unseenRoll();
                break;
            case 'S':
                game.pressRoll();
                break;
            case 's':
                start();
                break;
            case 't':
                stop();
                break;
            case 'h':
                hold(maskOf(arg));
                break;
            case 'e':
                enter(std::stoi(arg));
                break;
            case 'u':
                ASSERT_TRUE(game.undoLastEntry());
                look();
                break;
            case 'n':
                game.newGame();
                look();
                break;
            default:
                FAIL() << "unknown move " << m;
            }
        }
    }
};

// The record in short: H<rolls left> for a hold, E<rolls left>:<category>
// for an entry, with ~ when entered while the dice turned and ? when its
// dice were not seen.
std::string summary(const GameRecord &record)
{
    std::string out;
    for (const Decision &d : record.decisions()) {
        out += out.empty() ? "" : " ";
        if (d.kind == Decision::Hold)
            out += "H" + std::to_string(d.rollsLeft);
        else
            out += "E" + std::to_string(d.rollsLeft) + ":" + std::to_string(d.category) +
                   (d.whileRolling ? "~" : "") + (d.diceSeen ? "" : "?");
    }
    return out;
}

struct ScriptCase
{
    std::string name;
    std::string script;
    std::string recorded; // looked at after every handler
    bool complete;
    std::string recordedAtRest; // looked at only when no die moves
    bool completeAtRest;
};

void PrintTo(const ScriptCase &c, std::ostream *out)
{
    *out << c.script;
}

class RecordScript : public ::testing::TestWithParam<ScriptCase>
{
};

// Which decisions the record keeps through holds, undo, rolls it did not see
// start and new games, whether it looks after every handler or only at rest;
// each one kept with its dice is found among the engine's choices for its
// position.
TEST_P(RecordScript, KeepsTheDecisionsThatStand)
{
    const ScriptCase &c = GetParam();
    for (bool atRest : {false, true}) {
        SCOPED_TRACE(atRest ? "looking at rest only" : "looking after every handler");
        Table t(atRest);
        t.look();
        t.play(c.script);
        EXPECT_EQ(summary(t.record), atRest ? c.recordedAtRest : c.recorded);
        EXPECT_EQ(t.record.complete(), atRest ? c.completeAtRest : c.complete);
        Advisor advisor(table());
        t.record.rate(advisor);
        for (std::size_t i = 0; i < t.record.decisions().size(); ++i)
            EXPECT_EQ(t.record.ratings()[i].rated, t.record.decisions()[i].diceSeen) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, RecordScript,
    ::testing::Values(
        ScriptCase{"HoldsWithEachRollLeft", "r62616 h10101 r62656 h10101 r66626 e6", "H2 H1 E0:6",
                   true, "H2 H1 E0:6", true},
        // Undo returns to the moment of the entry: the holds that led there stand.
        ScriptCase{"UndoTakesOnlyTheEntryBack", "r62616 h10101 r62656 h10101 r66626 e6 u", "H2 H1",
                   true, "H2 H1", true},
        ScriptCase{"AnUndoneEntryMadeAgain", "r62616 h10101 r62656 h10101 r66626 e6 u e12",
                   "H2 H1 E0:12", true, "H2 H1 E0:12", true},
        ScriptCase{"RollingOnAfterAnUndo", "r11256 e13 u h11000 r11134 e1", "H2 E1:1", true,
                   "H2 E1:1", true},
        ScriptCase{"HoldingAllFive", "r55555 h11111 r55555 e12", "H2 E1:12", true, "H2 E1:12",
                   true},
        // Dice held before the first roll of a turn are no choice of the engine's.
        ScriptCase{"TicksBeforeTheFirstRollAreNoDecision", "r11256 e13 h11000 r11345", "E2:13",
                   true, "E2:13", true},
        // The faces shown while the dice turn are the roll that was started;
        // looked at only once the dice rest, they are gone.
        ScriptCase{"AnEntryWhileTheDiceTurn", "r62616 h10101 s e13 t", "H2 E1:13~", true,
                   "H2 E1:13~?", false},
        ScriptCase{"UndoWhileTheDiceStillTurn", "r62616 h10101 s e13 u t e6", "H2 E1:6", true,
                   "H2 E1:6", true},
        ScriptCase{"ANewGameEmptiesTheRecord", "r62616 h10101 r66626 e6 n", "", true, "", true},
        ScriptCase{"ANewGameInTheMiddleOfATurn", "r62616 h10101 s n t", "", true, "", true},
        ScriptCase{"ARollSeenOnlyAtItsEnd", "r12345 h11110 R12346 e10", "H2 E1:10", true,
                   "H2 E1:10", true},
        ScriptCase{"ARollNeverSeenLosesItsHold", "r12345 h11110 X r12346 e10", "H2 E0:10", false,
                   "H2 E0:10", false},
        ScriptCase{"AHoldOnDiceNeverSeen", "r62616 h10101 s S S t e6", "H2 E0:6", false, "H2 E0:6",
                   false},
        ScriptCase{"ANewGameStartsComplete", "r12345 h11110 X r12346 e10 n r12345 e13", "E2:13",
                   true, "E2:13", true}),
    test::CaseName{});

struct HandCase
{
    std::string name;
    std::string script;
    std::string marks; // per decision: y made on dice set by hand, . on dice as they landed
};

void PrintTo(const HandCase &c, std::ostream *out)
{
    *out << c.script;
}

class DiceSetByHand : public ::testing::TestWithParam<HandCase>
{
};

// A decision made on dice the cheat box set is noted as such: a hold from
// the dice seen at rest before the roll it started, an entry from the dice
// it entered; a die held through a roll keeps the face set by hand.
TEST_P(DiceSetByHand, MarksTheDecisionsMadeOnThem)
{
    const HandCase &c = GetParam();
    for (bool atRest : {false, true}) {
        SCOPED_TRACE(atRest ? "looking at rest only" : "looking after every handler");
        Table t(atRest, 31);
        t.look();
        t.play(c.script);
        std::string marks;
        for (const Decision &d : t.record.decisions())
            marks += d.setByHand ? 'y' : '.';
        EXPECT_EQ(marks, c.marks);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, DiceSetByHand,
    ::testing::Values(HandCase{"AsTheyLanded", "N h11000 N e13", ".."},
                      HandCase{"AHoldOnSetDice", "N c h01100 N e13", "y."},
                      HandCase{"ASetDieHeldThroughARoll", "N c h10000 N e13", "yy"},
                      HandCase{"AnEntryOnSetDice", "N h00110 N c e13", ".y"},
                      HandCase{"SetBeforeTheNextTurnsRoll", "N e13 c N e12", ".."}),
    test::CaseName{});

// An entry made while the dice turn, looked at only once they rest, cannot
// be weighed: its dice are gone. Where it led is known all the same: the
// expected final score after it is the one the same entry gets when looked
// at at once, and the review's course, and so its expectation now, reach it.
TEST(GameRecord, AnEntryOnUnseenDiceStillLeadsSomewhere)
{
    for (const char *script : {"r62616 h10101 s e13 t", "r62616 h10101 s e6 t",
                               "r33333 e12 r62616 s e4 t", "r12345 e12 r62616 s e6 t"}) {
        SCOPED_TRACE(script);
        Table seen(false);
        Table late(true);
        for (Table *t : {&seen, &late}) {
            t->look();
            t->play(script);
        }
        Advisor advisor(table());
        seen.record.rate(advisor);
        late.record.rate(advisor);
        ASSERT_EQ(summary(seen.record),
                  summary(late.record).substr(0, summary(seen.record).size()));
        const Rating &known = seen.record.ratings().back();
        const Rating &unseen = late.record.ratings().back();
        ASSERT_FALSE(late.record.decisions().back().diceSeen);
        ASSERT_TRUE(known.rated);
        EXPECT_FALSE(unseen.rated);
        EXPECT_TRUE(unseen.reached);
        EXPECT_NEAR(unseen.chosenExpected, known.chosenExpected, 1e-9);
        EXPECT_TRUE(known.chosenDeviation > 0);
        EXPECT_NEAR(unseen.chosenDeviation, known.chosenDeviation, 1e-9);
        EXPECT_TRUE(std::isnan(unseen.bestDeviation));

        const GameReview review(late.record.decisions(), late.record.ratings(),
                                table().startValue());
        EXPECT_FALSE(review.rated);
        EXPECT_NEAR(review.expectedNow(), known.chosenExpected, 1e-9);
        EXPECT_EQ(review.course.back().decision,
                  static_cast<int>(late.record.decisions().size()) - 1);
    }
}

// The number after "label: " at the start of a line of `text`, or NaN.
double figureAfter(const std::string &text, const std::string &label)
{
    std::smatch m;
    const std::regex re("(^|\n)" + label + ": ([-+]?[0-9.]+)");
    return std::regex_search(text, m, re) ? std::stod(m[2]) : std::nan("");
}

// The fields of each line of a CSV text without quoted fields.
std::vector<std::vector<std::string>> csvFields(const std::string &csv)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields(1);
        for (char c : line) {
            if (c == ',')
                fields.emplace_back();
            else
                fields.back() += c;
        }
        rows.push_back(fields);
    }
    return rows;
}

// The CSV text as files were written before the deviations' columns.
std::string withoutDeviations(const std::string &csv)
{
    std::string text;
    for (std::vector<std::string> fields : csvFields(csv)) {
        fields.erase(fields.begin() + 13, fields.begin() + 15);
        for (std::size_t i = 0; i < fields.size(); ++i)
            text += (i == 0 ? "" : ",") + fields[i];
        text += "\r\n";
    }
    return text;
}

std::string reviewed(const std::string &path)
{
    std::ostringstream out, err;
    EXPECT_EQ(CommandLine::run({"review", path}, out, err), 0) << err.str();
    return out.str();
}

class CsvRoundTrip : public ::testing::TestWithParam<std::string>
{
};

// A game saved as CSV, the same in a French locale as in C, and weighed again
// by `kwintessa-advisor review`: the
// file gives back every decision as recorded, with the deviations of both
// choices where they are known, and the command prints the review's own
// totals, for a whole game and for one cut short by an entry on dice that
// went unseen; the same file as written before the deviations' columns reads
// as the same decisions and reviews the same.
TEST_P(CsvRoundTrip, TheCommandLineGivesTheReviewsTotals)
{
    Table t(true);
    t.look();
    t.play(GetParam());
    GameRecord rated = t.record;
    Advisor advisor(table());
    rated.rate(advisor);
    const GameReview review(rated.decisions(), rated.ratings(), table().startValue());
    const std::string csv = decisionsCsv(rated.decisions(), rated.ratings());
    {
        // The window runs in the player's locale: the file stays the same.
        const CommaLocale french;
        ASSERT_TRUE(french.taken()) << "no French locale: localedef and package locales needed";
        EXPECT_EQ(decisionsCsv(rated.decisions(), rated.ratings()), csv);
    }

    std::vector<Decision> read;
    CsvProblem problem;
    ASSERT_TRUE(readDecisionsCsv(csv, &read, &problem))
        << "line " << problem.line << " " << problem.column << ": " << problem.problem;
    ASSERT_EQ(read.size(), rated.decisions().size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE("decision " + std::to_string(i));
        const Decision &a = rated.decisions()[i];
        const Decision &b = read[i];
        EXPECT_EQ(b.kind, a.kind);
        EXPECT_EQ(b.turn, a.turn);
        EXPECT_EQ(b.rollsLeft, a.rollsLeft);
        EXPECT_EQ(b.position.open, a.position.open);
        EXPECT_EQ(b.position.upper, a.position.upper);
        EXPECT_EQ(b.position.bonus50, a.position.bonus50);
        EXPECT_EQ(b.sheetPoints, a.sheetPoints);
        EXPECT_EQ(b.diceSeen, a.diceSeen);
        if (a.diceSeen) {
            EXPECT_EQ(b.dice, a.dice);
        }
        EXPECT_EQ(b.held, a.held);
        EXPECT_EQ(b.category, a.category);
        EXPECT_EQ(b.points(), a.points());
        EXPECT_EQ(b.setByHand, a.setByHand);
    }

    const std::vector<std::vector<std::string>> rows = csvFields(csv);
    ASSERT_EQ(rows.size(), read.size() + 1);
    ASSERT_GE(rows[0].size(), 15u);
    EXPECT_EQ(rows[0][12], "given_up");
    EXPECT_EQ(rows[0][13], "deviation_choice");
    EXPECT_EQ(rows[0][14], "deviation_best");
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const Rating &r = rated.ratings()[i];
        const std::string &chosen = rows[i + 1][13];
        const std::string &best = rows[i + 1][14];
        ASSERT_EQ(chosen.empty(), !r.reached);
        ASSERT_EQ(best.empty(), !r.rated);
        if (r.reached) {
            EXPECT_NEAR(std::stod(chosen), r.chosenDeviation, 5e-5);
        }
        if (r.rated) {
            EXPECT_NEAR(std::stod(best), r.bestDeviation, 5e-5);
        }
    }
    std::vector<Decision> older;
    const std::string olderCsv = withoutDeviations(csv);
    ASSERT_TRUE(readDecisionsCsv(olderCsv, &older, &problem))
        << "line " << problem.line << " " << problem.column << ": " << problem.problem;
    EXPECT_EQ(decisionsCsv(older, {}), decisionsCsv(read, {}));

    // As a spreadsheet may save it again: with a byte-order mark first.
    std::vector<Decision> marked;
    ASSERT_TRUE(readDecisionsCsv("\xEF\xBB\xBF" + csv, &marked, &problem)) << problem.problem;
    EXPECT_EQ(marked.size(), read.size());

    TempFolder folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.file("game.csv");
    const std::string olderPath = folder.file("older.csv");
    for (const auto &[at, bytes] : {std::pair(path, csv), std::pair(olderPath, olderCsv)}) {
        std::ofstream file(at, std::ios::binary);
        file << bytes;
        ASSERT_TRUE(file.good());
    }
    const std::string text = reviewed(path);
    EXPECT_EQ(reviewed(olderPath), text);
    if (review.over)
        EXPECT_EQ(figureAfter(text, "final score"), review.finalScore) << text;
    else
        EXPECT_NE(text.find("final score: the game is not over"), std::string::npos) << text;
    const struct
    {
        const char *label;
        double value;
    } totals[] = {
        {"expected final score", review.expectedNow()},
        {"optimal expectation", review.optimalStart},
        {"points given up", review.givenUp},
        {"luck", review.luck()},
        {"grade", review.grade.meanGivenUp},
    };
    for (const auto &total : totals)
        EXPECT_NEAR(figureAfter(text, total.label), total.value, 0.005) << total.label << text;
    const std::string counts =
        "best " + std::to_string(review.grade.count(DecisionClass::Best)) + ", inaccuracies " +
        std::to_string(review.grade.count(DecisionClass::Inaccuracy)) + ", mistakes " +
        std::to_string(review.grade.count(DecisionClass::Mistake)) + ", blunders " +
        std::to_string(review.grade.count(DecisionClass::Blunder));
    EXPECT_NE(text.find(counts), std::string::npos) << text;
    EXPECT_GT(review.givenUp, 0.0);
}

std::string wholeScriptedGame()
{
    std::string script;
    for (const char *turn : test::kScriptedGame)
        script += std::string(turn) + " ";
    return script;
}

INSTANTIATE_TEST_SUITE_P(Games, CsvRoundTrip,
                         ::testing::Values(wholeScriptedGame(),
                                           "r62616 h10101 r62656 h10101 r66626 e6 r33333 e12 "
                                           "r62616 h11000 s e13 t"));

// What the player saw and did at one decision, taken from the live game
// before the move.
struct Seen
{
    Position position;
    int sheetPoints = 0;
    int rollsLeft = 0;
    DiceValues dice{};
};

Seen seeNow(const Game &game)
{
    const GameFields &f = game.fields();
    return {livePosition(game), f.finalscore - f.topbonus, 3 - f.rollcounter, game.diceValues()};
}

// A scripted game of thirteen turns with good and poor choices, an upper
// bonus and an extra five-of-a-kind: every decision's best choice and cost
// are those the engine gives for the position the live game showed.
TEST(GameRecord, RatesEachDecisionAsTheEngineDoesForThePositionShown)
{
    Table t(true);
    t.look();
    std::vector<Seen> seen;
    for (const char *turn : test::kScriptedGame) {
        std::istringstream moves(turn);
        std::string m;
        while (moves >> m) {
            // A hold is decided at the press that follows it; an entry at once.
            if (m[0] == 'e' || (m[0] == 'r' && t.game.fields().rollcounter > 0))
                seen.push_back(seeNow(t.game));
            t.play(m);
        }
    }
    ASSERT_EQ(t.game.fields().turncounter, 13);
    ASSERT_EQ(t.game.extraCount(), 1);
    ASSERT_EQ(t.game.fields().topbonus, kUpperBonus);

    const GameRecord &record = t.record;
    ASSERT_EQ(record.decisions().size(), seen.size());
    EXPECT_EQ(record.entries(), 13);
    EXPECT_TRUE(record.complete());

    // A late table: the record was made without one.
    GameRecord rated = record;
    Advisor advisor(table());
    rated.rate(advisor);
    ASSERT_TRUE(rated.fullyRated());

    Advisor engine(table());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("decision " + std::to_string(i));
        const Decision &d = record.decisions()[i];
        const Rating &r = rated.ratings()[i];
        const Seen &s = seen[i];
        EXPECT_EQ(d.position.open, s.position.open);
        EXPECT_EQ(d.position.upper, s.position.upper);
        EXPECT_EQ(d.position.bonus50, s.position.bonus50);
        EXPECT_EQ(d.sheetPoints, s.sheetPoints);
        EXPECT_EQ(d.dice, s.dice);

        const std::vector<Choice> choices = engine.choices(s.position, s.rollsLeft, s.dice);
        ASSERT_FALSE(choices.empty());
        const auto made = std::find_if(choices.begin(), choices.end(), [&](const Choice &c) {
            if (d.kind == Decision::Enter)
                return c.kind == Choice::Enter && c.category == d.category;
            return c.kind == Choice::Hold &&
                   c.keep == DiceSets::instance().indexOfDice(d.heldValues());
        });
        ASSERT_NE(made, choices.end());
        EXPECT_EQ(r.best.kind, choices.front().kind);
        EXPECT_EQ(r.best.keep, choices.front().keep);
        EXPECT_EQ(r.best.category, choices.front().category);
        EXPECT_NEAR(r.bestExpected, s.sheetPoints + choices.front().value, 1e-9);
        EXPECT_NEAR(r.chosenExpected, s.sheetPoints + made->value, 1e-9);
        EXPECT_NEAR(r.givenUp, choices.front().value - made->value, 1e-9);
        ASSERT_TRUE(choices.front().deviationKnown() && made->deviationKnown());
        EXPECT_EQ(r.bestDeviation, choices.front().deviation);
        EXPECT_EQ(r.chosenDeviation, made->deviation);
        if (d.kind == Decision::Enter) {
            EXPECT_EQ(d.points(), made->points) << "the engine and the model score apart";
        }
    }

    // The poor choices cost something, and the game's end is known for sure.
    EXPECT_GT(rated.pointsGivenUp(Decision::Enter), 1.0);
    EXPECT_GT(rated.pointsGivenUp(Decision::Hold), 0.0);
    EXPECT_NEAR(rated.ratings().back().chosenExpected, t.game.fields().finalscore, 1e-9);
    EXPECT_EQ(rated.ratings().back().chosenDeviation, 0.0);

    const GameReview review(rated.decisions(), rated.ratings(), table().startValue());
    EXPECT_TRUE(review.over);
    EXPECT_EQ(review.finalScore, t.game.fields().finalscore);
    EXPECT_NEAR(review.optimalStart + review.luck() - review.givenUp, review.finalScore, 1e-9);
    double perTurn = 0;
    for (const TurnLoss &turn : review.turns)
        perTurn += turn.total();
    EXPECT_NEAR(perTurn, rated.pointsGivenUp(), 1e-9);
    ASSERT_EQ(review.costliest.size(), 3u);
    EXPECT_GE(rated.ratings()[review.costliest[0]].givenUp,
              rated.ratings()[review.costliest[1]].givenUp);
    EXPECT_GE(rated.ratings()[review.costliest[1]].givenUp,
              rated.ratings()[review.costliest[2]].givenUp);
    // The grade: the mean over every decision of the game, each in its class.
    const int decisions = static_cast<int>(rated.decisions().size());
    EXPECT_EQ(review.grade.decisions, decisions);
    EXPECT_NEAR(review.grade.meanGivenUp, rated.pointsGivenUp() / decisions, 1e-12);
    EXPECT_GT(review.grade.count(DecisionClass::Best), 0);
    EXPECT_GT(
        review.grade.count(DecisionClass::Mistake) + review.grade.count(DecisionClass::Blunder), 0);
    for (std::size_t i = 0; i < rated.ratings().size(); ++i) {
        if (std::find(review.costliest.begin(), review.costliest.end(), int(i)) ==
            review.costliest.end()) {
            EXPECT_LE(rated.ratings()[i].givenUp, rated.ratings()[review.costliest[2]].givenUp);
        }
    }
}

struct PerfectCase
{
    std::uint64_t seed;
    bool atRestOnly;
};

void PrintTo(const PerfectCase &c, std::ostream *out)
{
    *out << "seed " << c.seed << (c.atRestOnly ? ", looking at rest only" : "");
}

class PerfectGame : public ::testing::TestWithParam<PerfectCase>
{
};

// Played with fair dice by the engine's best choice every time, a game gives
// up nothing, and its course ends on the final score.
TEST_P(PerfectGame, GivesUpNothing)
{
    Table t(GetParam().atRestOnly, GetParam().seed);
    Advisor advisor(table());
    t.look();
    int holds = 0;
    while (t.game.fields().turncounter < 13) {
        t.start();
        t.stop();
        for (;;) {
            const Game &g = t.game;
            const std::vector<Choice> choices =
                advisor.choices(livePosition(g), 3 - g.fields().rollcounter, g.diceValues());
            ASSERT_FALSE(choices.empty());
            const Choice &best = choices.front();
            if (best.kind == Choice::Enter) {
                t.enter(best.category);
                break;
            }
            t.hold(Advisor::holdMask(best.keep, g.diceValues()));
            ++holds;
            t.start();
            t.stop();
        }
    }
    GameRecord record = t.record;
    record.rate(advisor);
    ASSERT_TRUE(record.fullyRated());
    EXPECT_EQ(record.entries(), 13);
    EXPECT_EQ(static_cast<int>(record.decisions().size()), 13 + holds);
    EXPECT_EQ(record.pointsGivenUp(), 0.0);
    const GameReview review(record.decisions(), record.ratings(), table().startValue());
    EXPECT_TRUE(review.costliest.empty());
    EXPECT_EQ(review.grade.count(DecisionClass::Best), 13 + holds);
    EXPECT_EQ(review.grade.meanGivenUp, 0.0);
    EXPECT_EQ(review.finalScore, t.game.fields().finalscore);
    EXPECT_NEAR(review.expectedNow(), review.finalScore, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PerfectGame,
                         ::testing::Values(PerfectCase{1, false}, PerfectCase{2, true},
                                           PerfectCase{3, true}));

} // namespace
} // namespace kwintessa::advisor
