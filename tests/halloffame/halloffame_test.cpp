// The hall of fame's store: rank search and insertion, recording, reset and
// the failure paths, with the file in a temporary folder.
#include "halloffame.h"
#include "halloffamedialogs.h"
#include "highscorefile.h"
#include "printers.h"
#include "smallmount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace kwintessa {
namespace {

// Drives a hall-of-fame store against real files and checks what it leaves on disk, on show and in
// its line buffer. A typical case writes the file's bytes, lets the store load them through
// create, ranks a score with findhighscore, which inserts it into a working copy, and saves that
// copy with record. A recording implementation of the dialogs interface answers the reset question
// and logs the calls as strings, so one list comparison checks both which messages came and their
// order. Parameterized suites run the same steps over tables of cases, with expected bytes spelled
// out as CRLF lines that alternate name and score.
const QString kPlaceholder = QStringLiteral("player's name");

// Records what the store asked for, in order.
class RecordingDialogs : public HallOfFameDialogs
{
public:
    // Null until the fixture's SetUp fills it in; print() dereferences it, so a test that builds
    // this class by hand must set it first.
    HallOfFame *store = nullptr;
    bool answer = true; // to the reset question
    QStringList events;
    QStringList printed; // the print at the time it was asked for

    void fileMissing() override { events << "fileMissing"; }
    bool confirmReset() override
    {
        events << "confirmReset";
        return answer;
    }
    void saveFailed(const files::FileError &why) override
    {
        events << "saveFailed";
        error = why;
    }
    void print() override
    {
        events << "print";
        // Taken inside the call, not after it, so a test can prove that the new entry had already
        // reached the line buffer when the print was asked for.
        printed = store->printLines("Title");
    }
    void notAnInteger(const QString &text) override { events << "notAnInteger:" + text; }
    void cannotCreate(const QString &path, const files::FileError &why) override
    {
        // The path becomes part of the event text, so comparing the event list checks it as well;
        // the reason is kept apart because tests look at its number and step separately.
        events << "cannotCreate:" + path;
        error = why;
    }
    void savedWithoutLock() override { events << "savedWithoutLock"; }
    void folderUnusable(const QString &folder, const files::FileError &why) override
    {
        events << "folderUnusable:" + folder;
        error = why;
    }

    files::FileError error; // the reason last given
};

// Shared ground for the suites: a fresh folder, a dialogs recorder and a store per test. Nothing
// is loaded in SetUp, because tests first have to put their own file, link or folder in place.
class HallOfFameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        dialogs.store = &store;
    }

    QString path() const { return m_dir.filePath("highscore.txt"); }
    void writeFile(const QByteArray &bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray fileBytes() const
    {
        QFile f(path());
        // A file that cannot be opened yields a marker text instead of an empty array, so a
        // missing file is not mistaken for an existing empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList shown() const
    {
        QStringList texts;
        // Texts count from 1 and alternate name and score: the entry at place p has its name at
        // text 2p - 1 and its score at 2p, so place 2 is texts 3 and 4.
        for (int n = 1; n <= HallOfFame::kShownTexts; ++n)
            texts << store.shownText(n);
        return texts;
    }
    void create() { store.create(m_dir.path()); }
    // With the folder gone, later saves have nowhere to write. Unlike removed write permission,
    // this also stops a run as root.
    void removeFolder() { ASSERT_TRUE(m_dir.remove()); }

    // Declaration order matters for these members: the store is given the address of dialogs, so
    // it is built after it and destroyed before it, and the folder outlives both.
    QTemporaryDir m_dir;
    RecordingDialogs dialogs;
    HallOfFame store{&dialogs};
};

// The case's label as a test name.
template <typename Case> std::string caseName(const ::testing::TestParamInfo<Case> &param)
{
    // GoogleTest accepts letters, digits and underscores in these names, so other characters are
    // replaced: "default table, tie" becomes "default_table__tie". Labels within one suite must
    // still differ after that, since duplicate names are refused. The cast keeps isalnum defined
    // where char is signed.
    std::string name = param.param.label;
    for (char &ch : name)
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

// Sorted, with steps of ten, so the expected rank is easy to see: 254 takes place 1, 95 place 2,
// 85 place 3, while 80 ties with Cid and goes to place 4. In each of these Eve drops out.
const QByteArray kTable100 = "Ann\r\n100\r\nBob\r\n90\r\nCid\r\n80\r\nDee\r\n70\r\nEve\r\n60\r\n";

// ---------------------------------------------------------------------------
// Rank search and insertion.

struct RankCase
{
    const char *label;
    std::array<int, 5> table;
    int finalScore;
    // 1 is the best place; 0 means that the score gained no place and the working copy equals the
    // table.
    int rank;
    std::array<int, 5> scores;         // working copy after the insertion
    std::array<const char *, 5> names; // "*" = the name field's text
};

// Adds nothing but the parameter. GoogleTest wants one fixture class per suite, and TEST_F and
// TEST_P must not share one, so the parameterized tests each derive their own from HallOfFameTest.
class RankSearchTest : public HallOfFameTest, public ::testing::WithParamInterface<RankCase>
{
};

TEST_P(RankSearchTest, PassesLowerPlacesAndStopsUnderAnEqualOrHigherOne)
{
    const RankCase &c = GetParam();
    const char *const names[5] = {"A", "B", "C", "D", "E"};
    QStringList lines;
    for (int i = 0; i < 5; ++i)
        lines << names[i] << QString::number(c.table[i]);
    writeFile(HighScoreFile::encode(lines));
    create();
    // Taken after create, so the comparison at the end covers the search alone.
    const QByteArray before = fileBytes();

    // True means that the texts involved were integers, not that a place was won: the cases with
    // rank 0 expect true here as well.
    ASSERT_TRUE(store.findhighscore(QString::number(c.finalScore), kPlaceholder));
    EXPECT_EQ(store.fields().rank, c.rank);
    EXPECT_EQ(store.fields().playerscore, c.finalScore);
    for (int place = 1; place <= 5; ++place) {
        EXPECT_EQ(store.score(place), c.scores[place - 1]) << "place " << place;
        const QString expectedName =
            qstrcmp(c.names[place - 1], "*") == 0 ? kPlaceholder : c.names[place - 1];
        EXPECT_EQ(store.name(place), expectedName) << "place " << place;
    }
    EXPECT_EQ(store.panelVisible(), c.rank > 0);
    // Only the working copy changes.
    EXPECT_EQ(shown(), lines);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(dialogs.events.isEmpty()) << dialogs.events.join(',').toStdString();
}

// The search climbs from place 5 and stops at the first score that is equal or higher. In
// "unsorted", 40 passes 5, 30 and 20 and stops under 50, giving rank 3; 20 and 30 move down and 5
// drops out. In the other unsorted case 50 at place 5 stops 45 at once, though all the places
// above it are lower. The signed case needs 0 to beat -1, which an unsigned comparison would treat
// as the largest value.
INSTANTIATE_TEST_SUITE_P(Tables, RankSearchTest,
                         ::testing::Values(RankCase{"tie goes below",
                                                    {100, 90, 80, 70, 60},
                                                    80,
                                                    4,
                                                    {100, 90, 80, 80, 70},
                                                    {"A", "B", "C", "*", "D"}},
                                           RankCase{"equal to last",
                                                    {100, 90, 80, 70, 60},
                                                    60,
                                                    0,
                                                    {100, 90, 80, 70, 60},
                                                    {"A", "B", "C", "D", "E"}},
                                           RankCase{"just above last",
                                                    {100, 90, 80, 70, 60},
                                                    61,
                                                    5,
                                                    {100, 90, 80, 70, 61},
                                                    {"A", "B", "C", "D", "*"}},
                                           RankCase{"new best",
                                                    {100, 90, 80, 70, 60},
                                                    101,
                                                    1,
                                                    {101, 100, 90, 80, 70},
                                                    {"*", "A", "B", "C", "D"}},
                                           RankCase{"tie with best",
                                                    {100, 90, 80, 70, 60},
                                                    100,
                                                    2,
                                                    {100, 100, 90, 80, 70},
                                                    {"A", "*", "B", "C", "D"}},
                                           RankCase{"default table, tie",
                                                    {1, 1, 1, 1, 1},
                                                    1,
                                                    0,
                                                    {1, 1, 1, 1, 1},
                                                    {"A", "B", "C", "D", "E"}},
                                           RankCase{"default table, above",
                                                    {1, 1, 1, 1, 1},
                                                    2,
                                                    1,
                                                    {2, 1, 1, 1, 1},
                                                    {"*", "A", "B", "C", "D"}},
                                           RankCase{"unsorted",
                                                    {10, 50, 20, 30, 5},
                                                    40,
                                                    3,
                                                    {10, 50, 40, 20, 30},
                                                    {"A", "B", "*", "C", "D"}},
                                           RankCase{"unsorted, stops at a higher place 5",
                                                    {10, 20, 30, 40, 50},
                                                    45,
                                                    0,
                                                    {10, 20, 30, 40, 50},
                                                    {"A", "B", "C", "D", "E"}},
                                           RankCase{"signed comparison",
                                                    {100, 90, 80, 70, -1},
                                                    0,
                                                    5,
                                                    {100, 90, 80, 70, 0},
                                                    {"A", "B", "C", "D", "*"}}),
                         caseName<RankCase>);

struct BadScoreCase
{
    const char *label;
    QByteArray file;
    const char *finalScore;
    // The text handed to notAnInteger, exactly as it stood in the file or in the final score.
    const char *reported;
};

class BadScoreTest : public HallOfFameTest, public ::testing::WithParamInterface<BadScoreCase>
{
};

// On a bad text findhighscore returns false, reports one text and leaves rank 0 and the panel
// hidden, so no half-finished insertion is offered to the player.
TEST_P(BadScoreTest, FirstTextThatIsNoIntegerStopsTheSearch)
{
    const BadScoreCase &c = GetParam();
    writeFile(c.file);
    create();
    dialogs.events.clear();

    EXPECT_FALSE(store.findhighscore(c.finalScore, kPlaceholder));
    EXPECT_EQ(dialogs.events, QStringList{QStringLiteral("notAnInteger:") + c.reported});
    EXPECT_EQ(store.fields().rank, 0);
    EXPECT_FALSE(store.panelVisible());
}

// Checking goes down from place 1, although ranking goes up from place 5: with 9, x8 and an empty
// text, x8 is reported and the empty one after it is not. An empty file has no score line at all
// and reports an empty text. Markup must arrive unchanged, not stripped or interpreted.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadScoreTest,
    ::testing::Values(BadScoreCase{"empty file", "", "254", ""},
                      BadScoreCase{"scores in file order", "A\r\n9\r\nB\r\nx8\r\nC\r\n\r\n", "254",
                                   "x8"},
                      BadScoreCase{"markup", "A\r\n<b>1</b>\r\n", "254", "<b>1</b>"},
                      BadScoreCase{"final score", kTable100, "12a", "12a"}),
    caseName<BadScoreCase>);

TEST_F(HallOfFameTest, RecordedScoreOpensNoPanelAgain)
{
    writeFile(kTable100);
    create();
    // The flag stands for a score that is already recorded. The rank is still worked out, but the
    // panel stays closed, so the same game cannot be entered twice.
    store.setScoresaved(true);
    ASSERT_TRUE(store.findhighscore("254", kPlaceholder));
    EXPECT_EQ(store.fields().rank, 1);
    EXPECT_FALSE(store.panelVisible());
}

// ---------------------------------------------------------------------------
// Loading, recording and reset.

class MissingFileTest : public HallOfFameTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(MissingFileTest, CreationSaysSoThenAsksToReset)
{
    dialogs.answer = GetParam();
    create();
    EXPECT_EQ(dialogs.events, (QStringList{"fileMissing", "confirmReset"}));
    EXPECT_FALSE(store.fields().scoresaved);
    if (dialogs.answer) {
        // \xA4 is the currency sign as a single Windows-1252 byte; UTF-8 would take two bytes, so
        // this also pins the encoding of the written file.
        EXPECT_EQ(fileBytes(), QByteArray("Fizzbang\r\n1\r\n=\xA4=KO=\xA4=\r\n1\r\nGrumpus\r\n1\r\n"
                                          "Comet\r\n1\r\nTofu :)\r\n1\r\n"));
        EXPECT_EQ(shown(), HallOfFame::defaultTable());
        EXPECT_EQ(store.lineBuffer(), HallOfFame::defaultTable());
    } else {
        EXPECT_FALSE(QFile::exists(path()));
        // Without a reset the shown texts keep what a new store starts with, while the line buffer
        // is empty. The print therefore has eight lines: the title, a blank, five blank places and
        // a closing blank.
        EXPECT_EQ(store.shownText(1), QStringLiteral("WWWWWWWWWWW"));
        EXPECT_EQ(store.shownText(2), QStringLiteral("0"));
        EXPECT_TRUE(store.lineBuffer().isEmpty());
        EXPECT_EQ(store.printLines("T"), (QStringList{"T", " ", " ", " ", " ", " ", " ", " "}));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, MissingFileTest, ::testing::Bool());

// An empty file counts as read, unlike a missing one: no message comes, and the shown texts are
// blanked instead of keeping their starting values.
TEST_F(HallOfFameTest, EmptyFileShowsTenEmptyTextsWithoutMessage)
{
    writeFile("");
    create();
    EXPECT_TRUE(dialogs.events.isEmpty());
    EXPECT_EQ(shown(), QStringList(10, QString()));
}

// The buffer holds all twelve lines as read, but saving writes five name and score pairs and the
// buffer then matches them. 95 lands at place 2, so Bob, Cid and Dee move down and Eve is dropped.
// An empty name is a legal entry and must keep its empty line, or the scores below would slip into
// the names' positions.
TEST_F(HallOfFameTest, OkWritesTenLinesEvenAfterTwelveAndAnEmptyName)
{
    writeFile(kTable100 + "extra\r\nlines\r\n");
    create();
    EXPECT_EQ(store.lineBuffer().size(), 12);
    ASSERT_TRUE(store.findhighscore("95", kPlaceholder));
    ASSERT_TRUE(store.panelVisible());

    store.record(QString());
    EXPECT_EQ(fileBytes(), QByteArray("Ann\r\n100\r\n\r\n95\r\nBob\r\n90\r\nCid\r\n80\r\n"
                                      "Dee\r\n70\r\n"));
    EXPECT_EQ(store.lineBuffer(), shown());
    EXPECT_EQ(store.shownText(3), QString());
    EXPECT_EQ(store.shownText(4), QStringLiteral("95"));
    EXPECT_TRUE(store.fields().scoresaved);
    EXPECT_FALSE(store.panelVisible());
    EXPECT_TRUE(dialogs.events.isEmpty());
}

class OneLineNameTest : public HallOfFameTest, public ::testing::WithParamInterface<const char *>
{
};

// Whatever reaches the store as a name, the file keeps its ten lines: the
// characters that would end a line or the file's text are left out.
TEST_P(OneLineNameTest, NameThatWouldBreakTheLineIsWrittenAsOneLine)
{
    writeFile(kTable100);
    create();
    ASSERT_TRUE(store.findhighscore("95", kPlaceholder));

    store.record(QString::fromUtf8(GetParam()));
    EXPECT_EQ(fileBytes(), QByteArray("Ann\r\n100\r\nEvil\r\n95\r\nBob\r\n90\r\nCid\r\n80\r\n"
                                      "Dee\r\n70\r\n"));
    EXPECT_EQ(store.lineBuffer(), shown());
}

INSTANTIATE_TEST_SUITE_P(LineBreaks, OneLineNameTest,
                         ::testing::Values("Ev\r\nil", "Ev\nil", "Ev\ril", "\nEvil\r"));

// Kept apart from the parameterized cases because their const char * names end at the first NUL
// and could not carry one.
TEST(OneLineNameNul, NulIsLeftOut)
{
    // The explicit length lets the conversion run past the inner NUL. The 6 units are the five
    // written ones and the literal's own terminator, so both an inner and a trailing NUL have to
    // go.
    EXPECT_EQ(HighScoreFile::oneLine(QString::fromUtf16(u"Ev\0il", 6)), QStringLiteral("Evil"));
}

TEST_F(HallOfFameTest, ResetWhilePanelIsShownThenOkWritesTheTableBeforeTheReset)
{
    writeFile(kTable100);
    create();
    ASSERT_TRUE(store.findhighscore("80", kPlaceholder));
    ASSERT_TRUE(store.panelVisible());

    // The reset replaces the file and the shown table but not the working copy made by
    // findhighscore. Rank 4 stays valid, because 80 ties with Cid at place 3, and OK then writes
    // the older table with Zoe in it over the defaults.
    store.reset();
    EXPECT_EQ(shown(), HallOfFame::defaultTable());
    EXPECT_TRUE(store.panelVisible());
    EXPECT_EQ(store.fields().rank, 4);

    store.record("Zoe");
    EXPECT_EQ(fileBytes(), QByteArray("Ann\r\n100\r\nBob\r\n90\r\nCid\r\n80\r\nZoe\r\n80\r\n"
                                      "Dee\r\n70\r\n"));
    EXPECT_EQ(dialogs.events, QStringList{"confirmReset"});
}

// Another game on the same table saved after this one read it: OK puts the
// entry into the table as it is on disk now, by the same rank rule, and shows
// that. When the file is as this game read it, or cannot be ranked, OK writes
// its own table as always.
struct OtherGameCase
{
    const char *label;
    bool beforeReread;  // the other game saved before the end-of-game showing re-read the file
    QByteArray onDisk;  // what it left; null: it removed the file
    QByteArray written; // the file after OK
    int rank;
};

// GoogleTest finds this by argument lookup and prints the label for a failing case; without it the
// struct would appear as a dump of raw bytes.
void PrintTo(const OtherGameCase &c, std::ostream *os)
{
    *os << c.label;
}

class OtherGameSavedTest : public HallOfFameTest,
                           public ::testing::WithParamInterface<OtherGameCase>
{
};

TEST_P(OtherGameSavedTest, OkRanksIntoTheTableAsItIsOnDisk)
{
    const OtherGameCase &c = GetParam();
    writeFile(kTable100);
    create();
    // An ASSERT inside a lambda leaves the lambda alone, not the test. The check is isNull, not
    // isEmpty, so that an empty but non-null array would still be written as an empty file.
    const auto otherGame = [&] {
        if (c.onDisk.isNull())
            ASSERT_TRUE(QFile::remove(path()));
        else
            writeFile(c.onDisk);
    };
    if (c.beforeReread)
        otherGame();
    // The showing at the end of the game: the rank search on the table shown
    // so far, then the file read again.
    ASSERT_TRUE(store.findhighscore("85", kPlaceholder));
    // The rank is 3 in all cases, even when the other game has already saved, because the search
    // uses the table loaded by create and not the file.
    ASSERT_EQ(store.fields().rank, 3);
    // When the other game saved before this, the file now equals what was last read, yet the
    // working copy was made from an older table. Comparing the file with the last read alone would
    // miss that, and OK would wipe out Max.
    store.loadStep();
    if (!c.beforeReread)
        otherGame();

    store.record("Zoe");
    EXPECT_EQ(fileBytes(), c.written);
    EXPECT_EQ(shown(), HighScoreFile::decode(c.written));
    EXPECT_EQ(store.lineBuffer(), shown());
    EXPECT_EQ(store.fields().rank, c.rank);
    EXPECT_TRUE(store.fields().scoresaved);
    EXPECT_TRUE(dialogs.events.isEmpty()) << dialogs.events.join(',').toStdString();
    // Hidden entries are listed too, so a lock or temporary file left behind by the save would
    // show up here.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"highscore.txt"});
}

const QByteArray kWithMax = "Max\r\n300\r\nAnn\r\n100\r\nBob\r\n90\r\nCid\r\n80\r\nDee\r\n70\r\n";
const QByteArray kWithZoe = "Ann\r\n100\r\nBob\r\n90\r\nZoe\r\n85\r\nCid\r\n80\r\nDee\r\n70\r\n";

// With Max on top, 85 passes 70 and 80 and stops under 90, so Zoe gets place 4 and Dee drops out.
// An equal 85 already on disk keeps its higher place. When 85 meets an equal score at place 5
// there is no room: the file stays as the other game left it, the rank becomes 0 and the score
// still counts as saved.
INSTANTIATE_TEST_SUITE_P(
    Files, OtherGameSavedTest,
    ::testing::Values(
        OtherGameCase{"unchanged", false, kTable100, kWithZoe, 3},
        OtherGameCase{"a higher score, saved before the showing", true, kWithMax,
                      "Max\r\n300\r\nAnn\r\n100\r\nBob\r\n90\r\nZoe\r\n85\r\nCid\r\n80\r\n", 4},
        OtherGameCase{"a higher score, saved while the panel was open", false, kWithMax,
                      "Max\r\n300\r\nAnn\r\n100\r\nBob\r\n90\r\nZoe\r\n85\r\nCid\r\n80\r\n", 4},
        OtherGameCase{"the same score saved first stays above", false,
                      "Ann\r\n100\r\nBob\r\n90\r\nAl\r\n85\r\nCid\r\n80\r\nDee\r\n70\r\n",
                      "Ann\r\n100\r\nBob\r\n90\r\nAl\r\n85\r\nZoe\r\n85\r\nCid\r\n80\r\n", 4},
        OtherGameCase{"no place left", false,
                      "A\r\n200\r\nB\r\n200\r\nC\r\n200\r\nD\r\n200\r\nE\r\n85\r\n",
                      "A\r\n200\r\nB\r\n200\r\nC\r\n200\r\nD\r\n200\r\nE\r\n85\r\n", 0},
        OtherGameCase{"a table that cannot be ranked is replaced", false, "A\r\nx\r\n", kWithZoe,
                      3},
        OtherGameCase{"a removed file is written anew", false, QByteArray(), kWithZoe, 3}),
    caseName<OtherGameCase>);

// The answer has to come before any change: a refusal must leave the file, the shown texts and the
// line buffer as they were.
TEST_F(HallOfFameTest, RefusedResetChangesNothing)
{
    writeFile(kTable100);
    create();
    dialogs.answer = false;
    store.reset();
    EXPECT_EQ(fileBytes(), kTable100);
    EXPECT_EQ(store.shownText(1), QStringLiteral("Ann"));
    EXPECT_EQ(store.line(1), QStringLiteral("Ann"));
}

TEST_F(HallOfFameTest, FailedSaveIsReportedThenPrintsTheNewTable)
{
    writeFile(kTable100);
    create();
    ASSERT_TRUE(store.findhighscore("254", kPlaceholder));
    removeFolder();

    store.record("Zoe");
    // The order matters: the player first learns that the save failed and is then offered the
    // print as a way to keep the result. The new entry is already in the buffer and on show, and
    // the score counts as saved although nothing reached the disk.
    EXPECT_EQ(dialogs.events, (QStringList{"saveFailed", "print"}));
    EXPECT_EQ(dialogs.printed,
              (QStringList{"Title", " ", "Zoe 254", "Ann 100", "Bob 90", "Cid 80", "Dee 70", " "}));
    EXPECT_TRUE(store.fields().scoresaved);
    EXPECT_EQ(store.shownText(1), QStringLiteral("Zoe"));
}

TEST_F(HallOfFameTest, FailedResetWriteIsReportedAndLeavesTheShownTable)
{
    writeFile(kTable100);
    create();
    const QStringList before = shown();
    removeFolder();

    store.reset();
    EXPECT_EQ(dialogs.events, (QStringList{"confirmReset", "cannotCreate:" + path()}));
    // After a failed reset the two copies differ on purpose: the line buffer already holds the
    // defaults, while the shown table changes after a successful write. A print at this point
    // would give the defaults.
    EXPECT_EQ(store.lineBuffer(), HallOfFame::defaultTable());
    EXPECT_EQ(shown(), before);
}

TEST_F(HallOfFameTest, UnreadableFileAtShowingAsksForTheResetWithTheTableShownUnchanged)
{
    writeFile(kTable100);
    create();
    QFile::remove(path());
    // A folder of the same name makes the read fail for root as well, which removed read
    // permission would not.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("highscore.txt"));
    dialogs.answer = false;

    store.loadStep();
    EXPECT_EQ(dialogs.events, (QStringList{"fileMissing", "confirmReset"}));
    EXPECT_EQ(store.shownText(1), QStringLiteral("Ann"));
    EXPECT_EQ(store.line(10), QStringLiteral("60"));
}

// highscore.txt a link: the table is neither read nor written through it.
// Reading finds no file there (the message and the reset question), and
// neither the reset nor OK writes; each says so with its own failure message.
TEST_F(HallOfFameTest, ALinkInThePlaceOfTheFileIsNeitherReadNorWrittenThrough)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString outside = elsewhere.filePath("shared.txt");
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(kTable100), kTable100.size());
    }
    ASSERT_TRUE(QFile::link(outside, path()));
    create();
    // The recorder answers yes by default, so the reset is really attempted here and must be
    // refused by the check before writing, which reports ELOOP.
    EXPECT_EQ(dialogs.events,
              (QStringList{"fileMissing", "confirmReset", "cannotCreate:" + path()}));
    EXPECT_EQ(dialogs.error.step, files::FileError::Step::Check);
    EXPECT_EQ(dialogs.error.number, ELOOP);
    EXPECT_EQ(store.shownText(1), QStringLiteral("WWWWWWWWWWW"));

    // A table read before the link took its place is not saved through it.
    ASSERT_TRUE(QFile::remove(path()));
    writeFile(kTable100);
    dialogs.events.clear();
    store.loadStep();
    ASSERT_TRUE(store.findhighscore("254", kPlaceholder));
    // Removing acts on the directory entry, so both here and further down it deletes what lies at
    // the path and not what a link points at.
    ASSERT_TRUE(QFile::remove(path()));
    ASSERT_TRUE(QFile::link(outside, path()));
    store.record("Zoe");
    EXPECT_EQ(dialogs.events, (QStringList{"saveFailed", "print"}));
    EXPECT_EQ(store.shownText(1), QStringLiteral("Zoe"));

    // A link to a device is no file: the reset is offered, and refused by
    // the file system's rules, not carried out on the device.
    const QString device = elsewhere.filePath("zero");
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, ::makedev(1, 5)) != 0) {
        GTEST_SKIP() << "making a device node needs root";
    }
    ASSERT_TRUE(QFile::remove(path()));
    ASSERT_TRUE(QFile::link(device, path()));
    dialogs.events.clear();
    store.loadStep();
    EXPECT_EQ(dialogs.events,
              (QStringList{"fileMissing", "confirmReset", "cannotCreate:" + path()}));

    QFile check(outside);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), kTable100);
    // lstat looks at the node itself without following links, so a regular file put in the
    // device's place would be noticed. The last check matters as well: a save that renamed a new
    // file over the path would have replaced the link.
    struct stat st = {};
    ASSERT_EQ(::lstat(QFile::encodeName(device).constData(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
}

// A folder that cannot hold the table (gone, a file in its place, a disk
// that takes nothing) is told once per run, with its path and the reason,
// in place of the missing file's message and a reset that could not help;
// the showings after it say nothing more.
enum class BrokenFolder
{
    Missing,
    AFile,
    ReadOnlyDisk,
};

struct BrokenFolderCase
{
    const char *label;
    BrokenFolder what;
    int error;
};

class BrokenFolderTest : public HallOfFameTest,
                         public ::testing::WithParamInterface<BrokenFolderCase>
{
};

TEST_P(BrokenFolderTest, IsToldOncePerRunWithItsPath)
{
    const BrokenFolderCase &c = GetParam();
    SmallMount disk;
    // Two levels deep, and neither exists yet, so the missing case needs no preparation.
    QString folder = m_dir.filePath("data/Kwintessa");
    switch (c.what) {
    case BrokenFolder::Missing:
        break;
    case BrokenFolder::AFile:
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("data"));
        {
            // The block closes the file before the store looks at it, and lets f be declared
            // inside the switch without later case labels jumping over its initialization.
            QFile f(folder);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        break;
    case BrokenFolder::ReadOnlyDisk:
        if (!disk.isMounted())
            GTEST_SKIP() << disk.reason();
        ASSERT_TRUE(disk.makeReadOnly());
        folder = QString::fromStdString(disk.path());
        break;
    }

    store.create(folder);
    // Together with create this makes four attempts on the same broken folder, and the expected
    // list still holds a single message. Its path ends in a slash, which the store adds to the
    // folder it was given.
    for (int showing = 0; showing < 3; ++showing)
        store.loadStep();
    EXPECT_EQ(dialogs.events, QStringList{"folderUnusable:" + folder + "/"});
    EXPECT_EQ(dialogs.error.number, c.error);
    EXPECT_EQ(store.shownText(1), QStringLiteral("WWWWWWWWWWW"));
}

// The number tells the cases apart: ENOENT for a path that does not exist, ENOTDIR for a regular
// file used as a folder, EROFS for a disk mounted read-only, where looking things up works and
// just writing fails.
INSTANTIATE_TEST_SUITE_P(
    Folders, BrokenFolderTest,
    ::testing::Values(BrokenFolderCase{"missing", BrokenFolder::Missing, ENOENT},
                      BrokenFolderCase{"a file", BrokenFolder::AFile, ENOTDIR},
                      BrokenFolderCase{"read-only disk", BrokenFolder::ReadOnlyDisk, EROFS}),
    caseName<BrokenFolderCase>);

// When another game keeps the table's lock past the wait, OK and the reset
// save all the same, and say that they did it without the lock.
class UnlockedSaveTest : public HallOfFameTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(UnlockedSaveTest, IsToldToThePlayer)
{
    const bool reset = GetParam();
    writeFile(kTable100);
    create();
    ASSERT_TRUE(store.findhighscore("254", kPlaceholder));
    // Plays the other game within the same process. It lives to the end of the test, so the save
    // below cannot get the lock and has to go ahead after its wait; the 0 means that this one does
    // not wait itself.
    const HighScoreFile::Lock other(path(), 0);
    ASSERT_TRUE(other.isLocked());

    if (reset)
        store.reset();
    else
        store.record("Zoe");
    // The notice follows the reset question, since the lock matters only once the player has
    // agreed and the table is being written.
    const QStringList told =
        reset ? QStringList{"confirmReset", "savedWithoutLock"} : QStringList{"savedWithoutLock"};
    EXPECT_EQ(dialogs.events, told);
    EXPECT_EQ(
        fileBytes(),
        reset ? HighScoreFile::encode(HallOfFame::defaultTable())
              : QByteArray("Zoe\r\n254\r\nAnn\r\n100\r\nBob\r\n90\r\nCid\r\n80\r\nDee\r\n70\r\n"));
}

// A bool has no label for caseName to use, so the names are made here.
INSTANTIATE_TEST_SUITE_P(Writers, UnlockedSaveTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &param) {
                             return std::string(param.param ? "reset" : "record");
                         });

// Four lines in the file fill two places; the other three print as a single space each, so the
// print keeps its eight lines however short the buffer is.
TEST_F(HallOfFameTest, PrintTakesTheLineBufferNotTheShownTable)
{
    writeFile("Ann\r\n100\r\nBob\r\n90\r\n");
    create();
    EXPECT_EQ(store.printLines("Quintak Hall Of Fame"),
              (QStringList{"Quintak Hall Of Fame", " ", "Ann 100", "Bob 90", " ", " ", " ", " "}));
}

} // namespace
} // namespace kwintessa
