// Two games open at once on one table, each in a process of its own
// (store_probe): neither drops the other's entry, and a save waits for the
// other game's save to finish.
#include "halloffame.h"
#include "highscorefile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QByteArray kTable100 = "Ann\r\n100\r\nBob\r\n90\r\nCid\r\n80\r\nDee\r\n70\r\nEve\r\n60\r\n";

// One game: a store_probe process on the folder.
class Game
{
public:
    explicit Game(const QString &folder)
    {
        m_process.setProgram(QStringLiteral(STORE_PROBE));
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
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path() const { return m_dir->filePath(kwintessa::HallOfFame::kFileName); }
    void writeFile(const QByteArray &bytes)
    {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    QByteArray fileBytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList entries() const
    {
        return QDir(m_dir->path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        writeFile(kTable100);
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
        Game a(m_dir->path()), b(m_dir->path());
        QCOMPARE(a.run("create"), shown(kTable100));
        QCOMPARE(b.run("create"), shown(kTable100));

        QCOMPARE(a.run("end 295"), shown(kTable100));
        QVERIFY(a.run("record Alice").startsWith(QLatin1String("ok|Alice|295|")));
        b.run("end " + bertScore);
        QCOMPARE(b.run("record Bert"), shown(file));
        QCOMPARE(fileBytes(), file);
        QCOMPARE(entries(), QStringList{"highscore.txt"});
    }

    // While another game holds the lock, a save waits; then it ranks its
    // entry into what the other game wrote.
    void aSaveWaitsForTheOtherGamesSave()
    {
        Game b(m_dir->path());
        QCOMPARE(b.run("create"), shown(kTable100));
        QCOMPARE(b.run("end 95"), shown(kTable100));

        const QByteArray other =
            "Max\r\n300\r\nAnn\r\n100\r\nBob\r\n90\r\nCid\r\n80\r\nDee\r\n70\r\n";
        {
            const kwintessa::HighScoreFile::Lock lock(path(), 0);
            QVERIFY(lock.isLocked());
            b.send("record Bert");
            QVERIFY(!b.answered(1000));
            writeFile(other);
        }
        const QByteArray file =
            "Max\r\n300\r\nAnn\r\n100\r\nBert\r\n95\r\nBob\r\n90\r\nCid\r\n80\r\n";
        QCOMPARE(b.answer(), shown(file));
        QCOMPARE(fileBytes(), file);
        QCOMPARE(entries(), QStringList{"highscore.txt"});
    }
};

QTEST_GUILESS_MAIN(TestTwoGames)
#include "tst_twogames.moc"
