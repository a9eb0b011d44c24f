// Where the hall of fame is kept: beside the program when its folder or its
// file can be written, otherwise in the player's data folder, which a first
// start fills with the default table shipped beside the program; and the
// shared game whose folder takes no new file but whose table may be rewritten.
//
// Permissions mean nothing to root, so when the tests run as root each case
// runs in a child process that has become the unprivileged user "nobody".
#include "asplayer.h"
#include "halloffame.h"
#include "highscorefile.h"
#include "highscorelocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kwintessa {
namespace {

const QByteArray kShippedDefault = "Fizzbang\r\n1\r\n=\xA4=KO=\xA4=\r\n1\r\nGrumpus\r\n1\r\n"
                                   "Comet\r\n1\r\nTofu :)\r\n1\r\n";
const QByteArray kPlayed = "Ann\r\n100\r\nBob\r\n90\r\nCid\r\n80\r\nDee\r\n70\r\nEve\r\n60\r\n";

bool writeRaw(const QString &path, const QByteArray &data, int mode)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.flush() &&
           ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

QByteArray readRaw(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool makeFolder(const QString &path, int mode)
{
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// A scratch tree: the program's folder `program` and a home folder in which
// the player's data folder does not exist yet. Everything is opened up again
// before removal, so that read-only folders go too.
class LocationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
        ASSERT_TRUE(makeFolder(home(), 0777));
    }
    void TearDown() override
    {
        QDirIterator it(m_dir.path(), QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            ::chmod(QFile::encodeName(it.next()).constData(), 0777);
    }

    QString program() const { return m_dir.filePath(QStringLiteral("program")); }
    QString home() const { return m_dir.filePath(QStringLiteral("home")); }
    QString user() const { return home() + QStringLiteral("/data/Kwintessa"); }
    QString programTable() const { return program() + QStringLiteral("/highscore.txt"); }
    QString userTable() const { return user() + QStringLiteral("/highscore.txt"); }

    QTemporaryDir m_dir;
};

enum class Table
{
    None,
    ReadOnly,
    Writable,
    LinkToWritable, // a link to a table elsewhere that the player may write
};

struct ChoiceCase
{
    const char *label;
    bool folderWritable;
    Table table;
    bool userFolderKnown;
    bool besideProgram; // the table is kept beside the program
};

class ChoiceTest : public LocationTest, public ::testing::WithParamInterface<ChoiceCase>
{
};

TEST_P(ChoiceTest, BesideTheProgramWhereverItCanBeWritten)
{
    const ChoiceCase &c = GetParam();
    ASSERT_TRUE(makeFolder(program(), 0777));
    if (c.table == Table::LinkToWritable) {
        const QString elsewhere = m_dir.filePath(QStringLiteral("shared.txt"));
        ASSERT_TRUE(writeRaw(elsewhere, kShippedDefault, 0666));
        ASSERT_TRUE(QFile::link(elsewhere, programTable()));
    } else if (c.table != Table::None) {
        const int mode = c.table == Table::Writable ? 0666 : 0444;
        ASSERT_TRUE(writeRaw(programTable(), kShippedDefault, mode));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(program()).constData(), c.folderWritable ? 0777 : 0555), 0);

    const QString userFolder = c.userFolderKnown ? user() : QString();
    const int besideProgram = asPlayer(
        [&] { return HighScoreLocation::choose(program(), userFolder) == program() ? 1 : 0; });
    EXPECT_EQ(besideProgram, c.besideProgram ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ChoiceTest,
    ::testing::Values(
        ChoiceCase{"own_folder_without_table", true, Table::None, true, true},
        ChoiceCase{"own_folder_with_table", true, Table::Writable, true, true},
        ChoiceCase{"own_folder_with_read_only_table", true, Table::ReadOnly, true, true},
        ChoiceCase{"shared_game_with_writable_table", false, Table::Writable, true, true},
        // The store never writes through a link: the player's own table then.
        ChoiceCase{"shared_game_with_a_link_to_a_writable_table", false, Table::LinkToWritable,
                   true, false},
        ChoiceCase{"installed_game_with_shipped_default", false, Table::ReadOnly, true, false},
        ChoiceCase{"installed_game_without_default", false, Table::None, true, false},
        ChoiceCase{"no_data_folder_known", false, Table::ReadOnly, false, true}),
    [](const ::testing::TestParamInfo<ChoiceCase> &param) { return param.param.label; });

// An installed game: the first start copies the shipped default, byte for
// byte, into a data folder it creates; the folder beside the program is left
// alone.
TEST_F(LocationTest, FirstStartOfAnInstalledGameCopiesTheShippedDefault)
{
    ASSERT_TRUE(makeFolder(program(), 0755));
    ASSERT_TRUE(writeRaw(programTable(), kShippedDefault, 0444));
    ASSERT_EQ(::chmod(QFile::encodeName(program()).constData(), 0555), 0);

    const int inUserFolder =
        asPlayer([&] { return HighScoreLocation::prepare(program(), user()) == user() ? 1 : 0; });
    EXPECT_EQ(inUserFolder, 1);
    EXPECT_EQ(readRaw(userTable()), kShippedDefault);
    EXPECT_EQ(entries(user()), QStringList{"highscore.txt"});
    EXPECT_EQ(entries(program()), QStringList{"highscore.txt"});

    // The copy is the player's to rewrite.
    const int saved = asPlayer(
        [&] { return HighScoreFile::write(userTable(), HighScoreFile::decode(kPlayed)) ? 1 : 0; });
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(readRaw(userTable()), kPlayed);
}

// A table the player already has is theirs, even one that cannot be read;
// without a shipped default nothing is made up (the load step then reports
// the missing file and offers the reset).
TEST_F(LocationTest, LaterStartsKeepThePlayersTable)
{
    ASSERT_TRUE(makeFolder(program(), 0755));
    ASSERT_TRUE(writeRaw(programTable(), kShippedDefault, 0444));
    ASSERT_EQ(::chmod(QFile::encodeName(program()).constData(), 0555), 0);
    ASSERT_TRUE(makeFolder(user(), 0777));

    for (const int mode : {0666, 0000}) {
        ASSERT_TRUE(writeRaw(userTable(), kPlayed, 0666));
        ASSERT_EQ(::chmod(QFile::encodeName(userTable()).constData(), mode), 0);
        EXPECT_EQ(asPlayer([&] { return HighScoreLocation::prepare(program(), user()) == user(); }),
                  1);
        ASSERT_EQ(::chmod(QFile::encodeName(userTable()).constData(), 0666), 0);
        EXPECT_EQ(readRaw(userTable()), kPlayed) << "mode " << mode;
    }

    ASSERT_TRUE(QFile::remove(userTable()));
    ASSERT_EQ(::chmod(QFile::encodeName(program()).constData(), 0755), 0);
    ASSERT_TRUE(QFile::remove(programTable()));
    ASSERT_EQ(::chmod(QFile::encodeName(program()).constData(), 0555), 0);
    EXPECT_EQ(asPlayer([&] { return HighScoreLocation::prepare(program(), user()) == user(); }), 1);
    EXPECT_EQ(entries(user()), QStringList());
}

// A game unpacked into a folder of its own keeps everything beside it and
// never creates the data folder.
TEST_F(LocationTest, AGameInItsOwnFolderLeavesTheDataFolderAlone)
{
    ASSERT_TRUE(makeFolder(program(), 0777));
    EXPECT_EQ(asPlayer([&] { return HighScoreLocation::prepare(program(), user()) == program(); }),
              1);
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("/data")));
}

// A shared game: the folder takes no new file, so the table cannot be
// replaced through a temporary file beside it; it is rewritten in place, and
// nothing else appears in the folder.
TEST_F(LocationTest, ASharedTableIsRewrittenInPlaceWhenItsFolderTakesNoNewFile)
{
    ASSERT_TRUE(makeFolder(program(), 0755));
    ASSERT_TRUE(writeRaw(programTable(), kShippedDefault, 0666));
    ASSERT_EQ(::chmod(QFile::encodeName(program()).constData(), 0555), 0);

    const int saved = asPlayer([&] {
        return HighScoreFile::write(programTable(), HighScoreFile::decode(kPlayed)) ? 1 : 0;
    });
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(readRaw(programTable()), kPlayed);
    EXPECT_EQ(entries(program()), QStringList{"highscore.txt"});
}

// Without a home folder in HOME (unset, empty, relative), the data folder is
// under the home folder of the user database, never one made up under "/"
// ("//.local/share/..."); with one, it is the usual one.
TEST(UserDataFolder, IsUnderTheHomeFolderEvenWithoutHome)
{
    const QByteArray home = qgetenv("HOME");
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    QCoreApplication::setApplicationName(QStringLiteral("Kwintessa"));
    qunsetenv("XDG_DATA_HOME");
    const passwd *user = ::getpwuid(::geteuid());
    ASSERT_TRUE(user && user->pw_dir);
    const QString fromUsers = QFile::decodeName(user->pw_dir);
    const QString expected =
        fromUsers == QLatin1String("/") ? QString() : fromUsers + "/.local/share/Kwintessa";

    for (const char *value : {"", "relative/home", "unset"}) {
        if (qstrcmp(value, "unset") == 0)
            qunsetenv("HOME");
        else
            qputenv("HOME", value);
        EXPECT_EQ(HighScoreLocation::userDataFolder(), expected) << "HOME " << value;
    }
    qputenv("HOME", "/home/somebody");
    EXPECT_EQ(HighScoreLocation::userDataFolder(),
              QStringLiteral("/home/somebody/.local/share/Kwintessa"));

    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", dataHome);
}

// The default table shipped with the game is the one the reset writes.
TEST(ShippedDefault, IsTheResetTableByteForByte)
{
    EXPECT_EQ(readRaw(QStringLiteral(KWINTESSA_SHIPPED_DEFAULT)), kShippedDefault);
    EXPECT_EQ(HighScoreFile::encode(HallOfFame::defaultTable()), kShippedDefault);
}

} // namespace
} // namespace kwintessa
