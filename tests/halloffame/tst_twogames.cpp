// Two games open at once on one table, each in a process of its own
// (store_probe): neither drops the other's entry, and a save waits for the
// other game's save to finish, whatever the folder lets its players do.
#include "halloffame.h"
#include "highscorefile.h"
#include "tablefolder.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The user the games play as: "nobody" when the test runs as root, for
// whom a folder's permissions mean something; else the test's own user.
struct Player
{
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();

    static Player ordinary()
    {
        Player player;
        if (::geteuid() == 0) {
            if (const passwd *nobody = ::getpwnam("nobody")) {
                player.uid = nobody->pw_uid;
                player.gid = nobody->pw_gid;
            }
        }
        return player;
    }
};

// A temporary folder open to all, for what another user's game must read.
QTemporaryDir &openFolder()
{
    static QTemporaryDir folder;
    if (folder.isValid())
        ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    return folder;
}

// `path` copied into the open folder as `name`, readable by all.
QString openCopy(const QString &path, const QString &name, mode_t mode)
{
    const QString copy = openFolder().filePath(name);
    if (!QFile::exists(copy) && QFile::copy(path, copy))
        ::chmod(QFile::encodeName(copy).constData(), mode);
    return copy;
}

// The probe as `player` can start it. The build may lie where only its owner
// may go (a tree under /root, a clone in a private temporary folder):
// another user's game starts a copy in a folder open to all.
QString probeFor(const Player &player)
{
    const QString built = QStringLiteral(STORE_PROBE);
    if (player.uid == ::geteuid())
        return built;
    return openCopy(built, QStringLiteral("store_probe"), 0755);
}

// The environment of `player`'s game: the sanitizers' suppression files that
// the test's own options name lie in the tree, so another user reads copies.
QProcessEnvironment environmentFor(const Player &player)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (player.uid == ::geteuid())
        return environment;
    const QStringList sanitizers = {QStringLiteral("ASAN_OPTIONS"), QStringLiteral("LSAN_OPTIONS"),
                                    QStringLiteral("UBSAN_OPTIONS")};
    for (const QString &variable : sanitizers) {
        QStringList options = environment.value(variable).split(u':', Qt::SkipEmptyParts);
        for (QString &option : options) {
            const QString key = QStringLiteral("suppressions=");
            if (option.startsWith(key))
                option = key + openCopy(option.mid(key.size()),
                                        variable.toLower() + QStringLiteral(".supp"), 0644);
        }
        if (environment.contains(variable))
            environment.insert(variable, options.join(u':'));
    }
    return environment;
}

// One game: a store_probe process on the folder.
class Game
{
public:
    explicit Game(const QString &folder, const Player &player = Player())
    {
        if (player.uid != ::geteuid()) {
            m_process.setChildProcessModifier([player] {
                if (::setgid(player.gid) != 0 || ::setuid(player.uid) != 0)
                    ::_exit(3);
            });
        }
        m_process.setProgram(probeFor(player));
        m_process.setProcessEnvironment(environmentFor(player));
        m_process.setArguments({folder});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~Game()
    {
        if (m_process.state() == QProcess::Running) {
            m_process.write("quit\n");
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished();
        }
    }

    void send(const QByteArray &command) { m_process.write(command + '\n'); }
    // The answer to the command sent last; empty when none came in time.
    QString answer(int ms = 10000)
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(ms))
                return QString();
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    QString run(const QByteArray &command)
    {
        send(command);
        return answer();
    }
    bool answered(int ms) { return m_process.canReadLine() || m_process.waitForReadyRead(ms); }

private:
    QProcess m_process;
};

QString shown(const QByteArray &bytes)
{
    return QStringLiteral("ok|") +
           QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).join(u'|');
}

} // namespace

class TestTwoGames : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TableFolder> m_table;

private slots:
    void init()
    {
        m_table = std::make_unique<TableFolder>();
        QVERIFY(m_table->isValid());
        m_table->writeFile(kTable100);
    }

    // Both games read the table when they start; A records first, then B,
    // ranked against the table as A left it.
    void bothEntriesStay_data()
    {
        QTest::addColumn<QByteArray>("bertScore");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("same score: the first saved stays above")
            << QByteArray("295")
            << QByteArray(
                   "Alice\r\n295\r\nBert\r\n295\r\nAnn\r\n100\r\nBob\r\n90\r\nCid\r\n80\r\n");
        QTest::newRow("higher")
            << QByteArray("300")
            << QByteArray(
                   "Bert\r\n300\r\nAlice\r\n295\r\nAnn\r\n100\r\nBob\r\n90\r\nCid\r\n80\r\n");
        QTest::newRow("lower")
            << QByteArray("95")
            << QByteArray("Alice\r\n295\r\nAnn\r\n100\r\nBert\r\n95\r\nBob\r\n90\r\nCid\r\n80\r\n");
    }

    void bothEntriesStay()
    {
        QFETCH(QByteArray, bertScore);
        QFETCH(QByteArray, file);
        Game a(m_table->folder()), b(m_table->folder());
        QCOMPARE(a.run("create"), shown(kTable100));
        QCOMPARE(b.run("create"), shown(kTable100));

        QCOMPARE(a.run("end 295"), shown(kTable100));
        QVERIFY(a.run("record Alice").startsWith(QLatin1String("ok|Alice|295|")));
        b.run("end " + bertScore);
        QCOMPARE(b.run("record Bert"), shown(file));
        QCOMPARE(m_table->fileBytes(), file);
        QCOMPARE(m_table->entries(), QStringList{"highscore.txt"});
    }

    // While another game holds the lock, a save waits; then it ranks its
    // entry into what the other game wrote.
    void aSaveWaitsForTheOtherGamesSave()
    {
        Game b(m_table->folder());
        QCOMPARE(b.run("create"), shown(kTable100));
        QCOMPARE(b.run("end 95"), shown(kTable100));

        const QByteArray other =
            "Max\r\n300\r\nAnn\r\n100\r\nBob\r\n90\r\nCid\r\n80\r\nDee\r\n70\r\n";
        {
            const kwintessa::HighScoreFile::Lock lock(m_table->path(), 0);
            QVERIFY(lock.isLocked());
            b.send("record Bert");
            QVERIFY(!b.answered(1000));
            m_table->writeFile(other);
        }
        const QByteArray file =
            "Max\r\n300\r\nAnn\r\n100\r\nBert\r\n95\r\nBob\r\n90\r\nCid\r\n80\r\n";
        QCOMPARE(b.answer(), shown(file));
        QCOMPARE(m_table->fileBytes(), file);
        QCOMPARE(m_table->entries(), QStringList{"highscore.txt"});
    }

    void aSaveWaitsWhateverTheFolder_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<QString>("lockFile"); // what lies in the lock file's place
        // A shared game: its players may rewrite the table but add nothing
        // to its folder, so no lock file can be made there.
        QTest::newRow("folder that takes no new file") << 0555 << "";
        // Someone else's lock file that the players cannot open.
        QTest::newRow("sticky folder, another user's lock file") << 01777 << "foreign";
        // A pipe, whose ordinary opening would wait for ever.
        QTest::newRow("pipe for a lock file") << 0777 << "pipe";
    }
    // Wherever no lock file can be had, the games lock the table itself: a
    // save still waits for the other game's, then ranks its entry into what
    // that game wrote.
    void aSaveWaitsWhateverTheFolder()
    {
        QFETCH(int, folderMode);
        QFETCH(QString, lockFile);
        const Player player = Player::ordinary();
        const QByteArray table = QFile::encodeName(m_table->path());
        const QByteArray lock =
            QFile::encodeName(kwintessa::HighScoreFile::lockPath(m_table->path()));
        QCOMPARE(::chmod(table.constData(), 0666), 0);
        if (lockFile == QLatin1String("foreign")) {
            if (::geteuid() != 0)
                QSKIP("another user's lock file needs root to make");
            QCOMPARE(::chown(table.constData(), player.uid, player.gid), 0);
            const int fd = ::open(lock.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            QVERIFY(fd >= 0);
            ::close(fd);
        } else if (lockFile == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(lock.constData(), 0666), 0);
        }
        QCOMPARE(::chmod(QFile::encodeName(m_table->folder()).constData(), mode_t(folderMode)), 0);

        Game a(m_table->folder(), player), b(m_table->folder(), player);
        QCOMPARE(b.run("create"), shown(kTable100));
        QCOMPARE(b.run("end 95"), shown(kTable100));
        QVERIFY(a.run("lock").startsWith(QLatin1String("ok|locked|")));
        b.send("record Bert");
        QVERIFY2(!b.answered(1000), "the save did not wait for the other game's lock");
        const QByteArray other =
            "Max\r\n300\r\nAnn\r\n100\r\nBob\r\n90\r\nCid\r\n80\r\nDee\r\n70\r\n";
        m_table->writeFile(other);
        QVERIFY(a.run("unlock").startsWith(QLatin1String("ok|")));

        const QByteArray file =
            "Max\r\n300\r\nAnn\r\n100\r\nBert\r\n95\r\nBob\r\n90\r\nCid\r\n80\r\n";
        QCOMPARE(b.answer(), shown(file));
        QCOMPARE(m_table->fileBytes(), file);
    }

    void cleanup()
    {
        if (m_table)
            ::chmod(QFile::encodeName(m_table->folder()).constData(), 0700);
    }
};

QTEST_GUILESS_MAIN(TestTwoGames)
#include "tst_twogames.moc"
