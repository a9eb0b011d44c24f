// The byte form of highscore.txt: reading rules, Windows-1252, the atomic
// replace and the score texts.
#include "asplayer.h"
#include "highscorefile.h"
#include "inchild.h"
#include "printers.h"
#include "syscallhooks.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kwintessa {
namespace {

// A byte string that may hold NUL bytes.
template <std::size_t N> QByteArray raw(const char (&data)[N])
{
    return QByteArray(data, N - 1);
}

bool writeRaw(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray readRaw(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// ---------------------------------------------------------------------------
// Reading: line ends, NUL, missing and extra lines, code page.

struct DecodeCase
{
    const char *label;
    QByteArray input;
    QStringList lines;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(DecodeTest, LinesFollowTheTextFileRules)
{
    const DecodeCase &c = GetParam();
    EXPECT_EQ(HighScoreFile::decode(c.input), c.lines) << c.label;
}

const QString kEuroCurrencyY = QString::fromUtf8("\u20AC\u00A4\u00FF");

INSTANTIATE_TEST_SUITE_P(
    Bytes, DecodeTest,
    ::testing::Values(
        DecodeCase{"crlf", "Ann\r\n12\r\n", {"Ann", "12"}},
        DecodeCase{"lone cr", "Ann\r12\r", {"Ann", "12"}},
        DecodeCase{"lone lf", "Ann\n12\n", {"Ann", "12"}},
        DecodeCase{"lf cr ends two lines", "Ann\n\r12", {"Ann", "", "12"}},
        DecodeCase{"cr cr lf", "Ann\r\r\n12", {"Ann", "", "12"}},
        DecodeCase{"mixed", "a\r\nb\nc\rd\n\r\ne", {"a", "b", "c", "d", "", "e"}},
        DecodeCase{"last line without end", "Ann\r\n12", {"Ann", "12"}},
        DecodeCase{"nul ends the text", raw("Ann\r\n1\0x\r\n2\r\n"), {"Ann", "1"}},
        DecodeCase{"nul first", raw("\0Ann\r\n"), {}}, DecodeCase{"empty", "", {}},
        DecodeCase{"only line ends", "\r\n\r\n", {"", ""}},
        DecodeCase{"nothing trimmed", " Ann \t\r\n 7 \r\n", {" Ann \t", " 7 "}},
        DecodeCase{"twelve lines",
                   "n1\r\n1\r\nn2\r\n2\r\nn3\r\n3\r\nn4\r\n4\r\nn5\r\n5\r\nx\r\ny\r\n",
                   {"n1", "1", "n2", "2", "n3", "3", "n4", "4", "n5", "5", "x", "y"}},
        DecodeCase{
            "long name", "Maximilianus Augustinus\r\n9\r\n", {"Maximilianus Augustinus", "9"}},
        DecodeCase{"windows-1252",
                   "=\xA4=KO=\xA4=\r\n\x80\xA4\xFF\r\n",
                   {QString::fromUtf8("=\u00A4=KO=\u00A4="), kEuroCurrencyY}},
        DecodeCase{"markup is just text", "<b>x</b>\r\n", {"<b>x</b>"}}));

TEST(HighScoreFileCodePage, EveryByteDecodesAsWindows1252AndEncodesBack)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);

    // ICU's converter is the reference; its five undefined bytes become the
    // C1 controls of the same value, like ours.
    QStringDecoder reference("windows-1252");
    ASSERT_TRUE(reference.isValid());
    const QString expected = reference.decode(all);
    ASSERT_EQ(expected.size(), 256);

    const QString decoded = HighScoreFile::decodeText(all);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(decoded.at(b), expected.at(b)) << "byte " << b;
    EXPECT_EQ(HighScoreFile::encodeText(decoded), all);
}

struct EncodeCase
{
    const char *label;
    QStringList lines;
    QByteArray output;
};

class EncodeTest : public ::testing::TestWithParam<EncodeCase>
{
};

TEST_P(EncodeTest, EveryLineEndsWithCrLfInWindows1252)
{
    const EncodeCase &c = GetParam();
    EXPECT_EQ(HighScoreFile::encode(c.lines), c.output) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Lines, EncodeTest,
                         ::testing::Values(EncodeCase{"plain", {"Ann", "12"}, "Ann\r\n12\r\n"},
                                           EncodeCase{"empty name", {"", "0"}, "\r\n0\r\n"},
                                           EncodeCase{"currency sign",
                                                      {QString::fromUtf8("=\u00A4=KO=\u00A4=")},
                                                      "=\xA4=KO=\xA4=\r\n"},
                                           EncodeCase{"euro and quotes",
                                                      {QString::fromUtf8("\u20AC\u2018\u0178")},
                                                      "\x80\x91\x9F\r\n"},
                                           EncodeCase{"outside the code page",
                                                      {QString::fromUtf8("\u0142\u4E2D!")},
                                                      "\?\?!\r\n"}));

// ---------------------------------------------------------------------------
// Files on disk.

TEST(HighScoreFileDisk, WrittenBytesReadBackAsTheSameLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("highscore.txt");
    const QStringList lines = {QString::fromUtf8("Z\u00E9\u00A4\u20AC"), "254", "", "0"};
    ASSERT_TRUE(HighScoreFile::write(path, lines));
    EXPECT_EQ(readRaw(path), QByteArray("Z\xE9\xA4\x80\r\n254\r\n\r\n0\r\n"));

    QStringList read{"stale"};
    ASSERT_TRUE(HighScoreFile::read(path, &read));
    EXPECT_EQ(read, lines);
}

TEST(HighScoreFileDisk, NothingReadableLeavesTheLinesAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // A pipe would block an ordinary read for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
    // A link is read no more than it is written, even to a table.
    ASSERT_TRUE(writeRaw(dir.filePath("table"), "Ann\r\n100\r\n"));
    ASSERT_TRUE(QFile::link(dir.filePath("table"), dir.filePath("link")));

    for (const char *name : {"missing", "folder", "pipe", "link"}) {
        QStringList lines{"kept"};
        EXPECT_FALSE(HighScoreFile::read(dir.filePath(name), &lines)) << name;
        EXPECT_EQ(lines, QStringList{"kept"}) << name;
    }
}

TEST(HighScoreFileDisk, OversizedFilesAreReadWithinBounds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // Many lines: the first ones are there, the rest is not kept.
    QByteArray manyLines = "first\r\n";
    manyLines += QByteArray(3 * HighScoreFile::kMaxLines, '\n');
    ASSERT_TRUE(writeRaw(dir.filePath("many"), manyLines));
    QStringList lines;
    ASSERT_TRUE(HighScoreFile::read(dir.filePath("many"), &lines));
    ASSERT_EQ(lines.size(), HighScoreFile::kMaxLines);
    EXPECT_EQ(lines.first(), QStringLiteral("first"));

    // One line longer than the whole reading budget.
    const QByteArray hugeLine(HighScoreFile::kMaxBytes + 4096, 'W');
    ASSERT_TRUE(writeRaw(dir.filePath("huge"), hugeLine));
    ASSERT_TRUE(HighScoreFile::read(dir.filePath("huge"), &lines));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first().size(), HighScoreFile::kMaxBytes);
}

// What lies in the table's place may change between a look at it and its
// opening: a pipe put there just before the opening never makes the read
// wait (a game that read it so hung before any window showed); it reads as
// no file.
TEST(HighScoreFileDisk, APipeSwappedInBeforeTheOpeningNeverMakesTheReadWait)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("highscore.txt");
    ASSERT_TRUE(writeRaw(path, "Ann\r\n100\r\n"));
    const QByteArray name = QFile::encodeName(path);

    bool readAsNoFile = false;
    const bool ended = endsWithin(
        30,
        [&] {
            syscallhooks::beforeOpening(name.toStdString(), [&] {
                ::unlink(name.constData());
                ::mkfifo(name.constData(), 0666);
            });
            QStringList lines{"kept"};
            const bool read = HighScoreFile::read(path, &lines);
            return !read && lines == QStringList{"kept"};
        },
        &readAsNoFile);
    ASSERT_TRUE(ended) << "the read was still waiting for the pipe after 30 s";
    EXPECT_TRUE(readAsNoFile);
}

// A save killed at any step, whether it replaces the file from a new one
// beside it (a folder of its own) or rewrites it where it lies (a shared
// game's folder that takes no new file): the table reads back whole, the old
// one or the new one, never empty or mixed. A harness process of a player's
// is killed before each of the save's calls that change the disk in turn,
// until one save runs to its end; that one leaves nothing behind.
struct KilledSaveCase
{
    const char *label;
    bool sharedFolder;
    bool longerTable; // the new table is longer than the old one
};

void PrintTo(const KilledSaveCase &c, std::ostream *os)
{
    *os << c.label;
}

class KilledSaveTest : public ::testing::TestWithParam<KilledSaveCase>
{
};

TEST_P(KilledSaveTest, LeavesTheOldTableOrTheNewOne)
{
    const KilledSaveCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    const QString path = dir.filePath("highscore.txt");
    const QStringList shortTable = {"Al", "9", "Bo", "8", "Cy", "7", "Di", "6", "Ed", "5"};
    const QStringList longTable = {"Maximilianus", "254", "Bartholomew", "231", "Cornelius", "220",
                                   "Desdemona",    "198", "Evangeline",  "187"};
    const QStringList oldTable = c.longerTable ? shortTable : longTable;
    const QStringList newTable = c.longerTable ? longTable : shortTable;
    const auto putOld = [&] {
        return writeRaw(path, HighScoreFile::encode(oldTable)) &&
               ::chmod(QFile::encodeName(path).constData(), 0666) == 0;
    };
    ASSERT_EQ(::chmod(folder.constData(), c.sharedFolder ? 0555 : 0777), 0);

    int cuts = 0;
    for (int n = 1;; ++n) {
        ASSERT_LT(n, 100) << "the save never ran to its end";
        ASSERT_TRUE(putOld());
        const bool killed = syscallhooks::runKilledAt(
            n, [&] { HighScoreFile::write(path, newTable); },
            [] {
                if (!becomePlayer())
                    ::_exit(3);
            });
        QStringList lines;
        ASSERT_TRUE(HighScoreFile::read(path, &lines)) << "killed at step " << n;
        EXPECT_TRUE(lines == oldTable || lines == newTable)
            << "killed at step " << n << ", the table reads " << lines.join(u'|').toStdString();
        if (!killed) {
            EXPECT_EQ(lines, newTable);
            break;
        }
        ++cuts;
    }
    EXPECT_GE(cuts, 3) << "a save of fewer steps than it takes";
    const QDir::Filters all = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
    EXPECT_EQ(QDir(dir.path()).entryList(all), QStringList{"highscore.txt"});
    ::chmod(folder.constData(), 0700);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, KilledSaveTest,
    ::testing::Values(KilledSaveCase{"own_folder_longer_table", false, true},
                      KilledSaveCase{"own_folder_shorter_table", false, false},
                      KilledSaveCase{"shared_folder_longer_table", true, true},
                      KilledSaveCase{"shared_folder_shorter_table", true, false}),
    [](const ::testing::TestParamInfo<KilledSaveCase> &param) { return param.param.label; });

// A write that cannot complete must leave the old file exactly as it was and
// no stray temporary file beside it.
enum class Obstacle
{
    FileSizeLimit, // the write fails half way, as on a full disk
    TargetIsFolder,
    FolderMissing,
};

class AtomicWriteTest : public ::testing::TestWithParam<Obstacle>
{
};

TEST_P(AtomicWriteTest, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString path = dir.filePath("highscore.txt");
    const QByteArray old = "Old\r\n5\r\n";
    const QStringList table = {
        "A much longer name", "100", "B", "90", "C", "80", "D", "70", "E", "60"};

    if (GetParam() == Obstacle::TargetIsFolder)
        ASSERT_TRUE(QDir(dir.path()).mkdir("highscore.txt"));
    else
        ASSERT_TRUE(writeRaw(path, old));
    if (GetParam() == Obstacle::FolderMissing)
        path = dir.filePath("gone/highscore.txt");

    bool written = true;
    if (GetParam() == Obstacle::FileSizeLimit) {
        // Holds for root too, unlike permissions.
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = old.size() + 4;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        written = HighScoreFile::write(path, table);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    } else {
        written = HighScoreFile::write(path, table);
    }
    EXPECT_FALSE(written);

    const QString target = dir.filePath("highscore.txt");
    if (GetParam() == Obstacle::TargetIsFolder)
        EXPECT_TRUE(QFileInfo(target).isDir());
    else
        EXPECT_EQ(readRaw(target), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"highscore.txt"});
}

INSTANTIATE_TEST_SUITE_P(Obstacles, AtomicWriteTest,
                         ::testing::Values(Obstacle::FileSizeLimit, Obstacle::TargetIsFolder,
                                           Obstacle::FolderMissing));

// Something other than a regular file in the table's place: the write
// refuses it, changes nothing there and nothing a link points at, and leaves
// nothing beside it.
enum class InPlace
{
    LinkToDevice, // a device node of the test's own, outside the folder
    LinkToFileOutside,
    DanglingLink, // its target would be created elsewhere
    Pipe,
};

struct InPlaceCase
{
    const char *label;
    InPlace what;
};

void PrintTo(const InPlaceCase &c, std::ostream *os)
{
    *os << c.label;
}

class NotARegularFileTest : public ::testing::TestWithParam<InPlaceCase>
{
};

TEST_P(NotARegularFileTest, IsNeverWrittenThrough)
{
    QTemporaryDir dir, elsewhere;
    ASSERT_TRUE(dir.isValid() && elsewhere.isValid());
    const QString path = dir.filePath("highscore.txt");
    const QByteArray name = QFile::encodeName(path);
    const QString target = elsewhere.filePath("target");
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray outside = "Ann\r\n100\r\n";

    switch (GetParam().what) {
    case InPlace::LinkToDevice:
        // Like /dev/zero.
        if (::mknod(targetName.constData(), S_IFCHR | 0666, ::makedev(1, 5)) != 0) {
            GTEST_SKIP() << "making a device node needs root";
        }
        break;
    case InPlace::LinkToFileOutside:
        ASSERT_TRUE(writeRaw(target, outside));
        break;
    case InPlace::DanglingLink:
        break;
    case InPlace::Pipe:
        ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
        break;
    }
    if (GetParam().what != InPlace::Pipe) {
        ASSERT_EQ(::symlink(targetName.constData(), name.constData()), 0);
    }
    struct stat before = {};
    ASSERT_EQ(::lstat(name.constData(), &before), 0);

    EXPECT_FALSE(HighScoreFile::write(path, {"Zoe", "254"}));

    struct stat after = {};
    ASSERT_EQ(::lstat(name.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    struct stat targetAfter = {};
    const bool targetExists = ::lstat(targetName.constData(), &targetAfter) == 0;
    switch (GetParam().what) {
    case InPlace::LinkToDevice:
        ASSERT_TRUE(targetExists);
        EXPECT_TRUE(S_ISCHR(targetAfter.st_mode));
        EXPECT_EQ(targetAfter.st_rdev, ::makedev(1, 5));
        break;
    case InPlace::LinkToFileOutside:
        EXPECT_EQ(readRaw(target), outside);
        break;
    case InPlace::DanglingLink:
        EXPECT_FALSE(targetExists);
        break;
    case InPlace::Pipe:
        EXPECT_TRUE(S_ISFIFO(after.st_mode));
        break;
    }
    const QDir::Filters all = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
    EXPECT_EQ(QDir(dir.path()).entryList(all), QStringList{"highscore.txt"});
    EXPECT_EQ(QDir(elsewhere.path()).entryList(all).size(), targetExists ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Places, NotARegularFileTest,
    ::testing::Values(InPlaceCase{"link_to_device", InPlace::LinkToDevice},
                      InPlaceCase{"link_to_file_outside", InPlace::LinkToFileOutside},
                      InPlaceCase{"dangling_link", InPlace::DanglingLink},
                      InPlaceCase{"pipe", InPlace::Pipe}),
    [](const ::testing::TestParamInfo<InPlaceCase> &param) { return param.param.label; });

// A save killed half way leaves its temporary file behind; the next save
// removes such leftovers of its own, and nothing else: not a temporary file
// that another save is writing now, not a link, a folder or a file of
// another name.
TEST(HighScoreFileDisk, NextSaveRemovesOnlyOurOwnStaleTemporaries)
{
    QTemporaryDir dir, elsewhere;
    ASSERT_TRUE(dir.isValid() && elsewhere.isValid());
    const QString path = dir.filePath("highscore.txt");
    ASSERT_TRUE(writeRaw(path, "Old\r\n5\r\n"));
    const QStringList stale = {"highscore.txt.Ab3dE9", "highscore.txt.q7Rz0k"};
    for (const QString &name : stale)
        ASSERT_TRUE(writeRaw(dir.filePath(name), "Half\r\n"));
    // A player's own copies look like no temporary file of ours: no capital
    // letter and digit among six letters.
    const QStringList others = {"highscore.txt.backup7", "highscore.txt.ab-d.f",
                                "highscore.txt.lock",    "other.txt.Ab3dE9",
                                "highscore.txt.Busy01",  "xhighscore.txt.Ab3dE9",
                                "highscore.txt.backup",  "highscore.txt.Backup",
                                "highscore.txt.202612",  "highscore.txt.zzzzzz"};
    for (const QString &name : others)
        ASSERT_TRUE(writeRaw(dir.filePath(name), "Mine\r\n"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("highscore.txt.Dir001"));
    const QString outside = elsewhere.filePath("kept");
    ASSERT_TRUE(writeRaw(outside, "Kept\r\n"));
    ASSERT_TRUE(QFile::link(outside, dir.filePath("highscore.txt.Link01")));
    // Another save at work: its temporary file is open and locked.
    QFile busy(dir.filePath("highscore.txt.Busy01"));
    ASSERT_TRUE(busy.open(QIODevice::ReadWrite));
    ASSERT_EQ(::flock(busy.handle(), LOCK_EX | LOCK_NB), 0);

    ASSERT_TRUE(HighScoreFile::write(path, {"New", "7"}));

    QStringList expected = others;
    expected << "highscore.txt"
             << "highscore.txt.Dir001"
             << "highscore.txt.Link01";
    expected.sort();
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDir::Name),
              expected);
    EXPECT_EQ(readRaw(outside), QByteArray("Kept\r\n"));
    EXPECT_EQ(readRaw(path), QByteArray("New\r\n7\r\n"));
}

// The lock beside the file: whatever a killed save left there is taken at
// once and removed afterwards; a lock another game holds, or a link in its
// place, is not taken, and left as it is.
enum class LockFile
{
    None,
    LeftEmpty, // killed between making the file and taking the lock
    LeftWhole,
    HeldByAnotherGame,
    DanglingLink,
};

struct LockCase
{
    const char *label;
    LockFile there;
    bool taken;
};

void PrintTo(const LockCase &c, std::ostream *os)
{
    *os << c.label;
}

class SaveLockTest : public ::testing::TestWithParam<LockCase>
{
};

TEST_P(SaveLockTest, TakesWhatAKilledSaveLeftButNotAnotherGamesLock)
{
    const LockCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("highscore.txt");
    const QString lockPath = HighScoreFile::lockPath(path);
    const QString target = dir.filePath("elsewhere");
    std::unique_ptr<HighScoreFile::Lock> other;
    switch (c.there) {
    case LockFile::None:
        break;
    case LockFile::LeftEmpty:
        ASSERT_TRUE(writeRaw(lockPath, ""));
        break;
    case LockFile::LeftWhole:
        ASSERT_TRUE(writeRaw(lockPath, "4242\nkwintessa\nsomewhere\n"));
        break;
    case LockFile::HeldByAnotherGame:
        other = std::make_unique<HighScoreFile::Lock>(path, 0);
        ASSERT_TRUE(other->isLocked());
        break;
    case LockFile::DanglingLink:
        ASSERT_TRUE(QFile::link(target, lockPath));
        break;
    }

    {
        const HighScoreFile::Lock lock(path, 200);
        EXPECT_EQ(lock.isLocked(), c.taken);
    }
    const QFileInfo after(lockPath);
    EXPECT_EQ(after.exists() || after.isSymLink(), !c.taken);
    EXPECT_FALSE(QFileInfo::exists(target));
}

INSTANTIATE_TEST_SUITE_P(
    LockFiles, SaveLockTest,
    ::testing::Values(LockCase{"none", LockFile::None, true},
                      LockCase{"left_empty_by_a_killed_save", LockFile::LeftEmpty, true},
                      LockCase{"left_by_a_killed_save", LockFile::LeftWhole, true},
                      LockCase{"held_by_another_game", LockFile::HeldByAnotherGame, false},
                      LockCase{"dangling_link", LockFile::DanglingLink, false}),
    [](const ::testing::TestParamInfo<LockCase> &param) { return param.param.label; });

// ---------------------------------------------------------------------------
// Score texts.

struct ScoreCase
{
    const char *text;
    bool valid;
    std::int32_t value;
};

class ScoreTextTest : public ::testing::TestWithParam<ScoreCase>
{
};

TEST_P(ScoreTextTest, OnlySignedDecimal32BitTextsAreScores)
{
    const ScoreCase &c = GetParam();
    std::int32_t value = -77;
    EXPECT_EQ(HighScoreFile::toScore(QString::fromUtf8(c.text), &value), c.valid) << c.text;
    EXPECT_EQ(value, c.valid ? c.value : -77) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ScoreTextTest,
    ::testing::Values(ScoreCase{"0", true, 0}, ScoreCase{"254", true, 254},
                      ScoreCase{"007", true, 7}, ScoreCase{"+12", true, 12},
                      ScoreCase{"-35", true, -35}, ScoreCase{"2147483647", true, 2147483647},
                      ScoreCase{"-2147483648", true, -2147483647 - 1}, ScoreCase{"", false, 0},
                      ScoreCase{"-", false, 0}, ScoreCase{" 1", false, 0},
                      ScoreCase{"1 ", false, 0}, ScoreCase{"1a", false, 0},
                      ScoreCase{"0x10", false, 0}, ScoreCase{"2147483648", false, 0},
                      ScoreCase{"-2147483649", false, 0},
                      ScoreCase{"99999999999999999999999", false, 0},
                      ScoreCase{"\u0661\u0662", false, 0}, ScoreCase{"WWWWWWWWWWW", false, 0}));

} // namespace
} // namespace kwintessa
