// The game keeps no settings between runs: the custom colours a player
// defines in the colour dialog are offered again while the program runs, and
// never written to the user's configuration for the next run. Two runs of a
// probe program in fresh processes under a temporary home.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class NoSettingsTest : public QObject
{
    Q_OBJECT

private:
    QProcessEnvironment m_env;

    // The "offered" lines of one run of the probe.
    QStringList run(const QString &argument)
    {
        QProcess probe;
        probe.setProcessEnvironment(m_env);
        probe.start(QStringLiteral(COLOUR_PROBE), {argument});
        if (!probe.waitForFinished(60000)) {
            probe.kill();
            probe.waitForFinished();
            return {QStringLiteral("<probe did not finish>")};
        }
        if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            return {QStringLiteral("<probe failed: %1>")
                        .arg(QString::fromLocal8Bit(probe.readAllStandardError()))};
        QStringList offered;
        for (const QByteArray &line : probe.readAllStandardOutput().split('\n')) {
            if (line.startsWith("offered "))
                offered << QString::fromLatin1(line.mid(8));
        }
        return offered;
    }

private slots:
    void customColoursLastOnlyOneRun()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString runtime = home.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("HOME"), home.path());
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        const QString config = home.filePath(QStringLiteral(".config"));
        auto configIsEmpty = [&config] {
            return !QFileInfo::exists(config) ||
                   QDir(config)
                       .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                       .isEmpty();
        };
        const QString empty = QStringList(16, QStringLiteral("#ffffff")).join(QLatin1Char(' '));

        // The first run starts empty, and offers the colour the player added
        // at its next opening.
        const QStringList first = run(QStringLiteral("add"));
        QCOMPARE(first.size(), 2);
        QCOMPARE(first.at(0), empty);
        QCOMPARE(first.at(1), QStringLiteral("#c8285a") + empty.mid(7));
        QVERIFY2(configIsEmpty(), qPrintable(QDir(config).entryList().join(u' ')));

        // The next run starts empty again.
        QCOMPARE(run(QStringLiteral("look")), QStringList{empty});
        QVERIFY(configIsEmpty());
    }
};

QTEST_GUILESS_MAIN(NoSettingsTest)
#include "tst_nosettings.moc"
