// The program's windows wired as the game wires them, offscreen: what the
// main window tells the others and what the high-score window reads of it, a
// whole game played through the real windows down to the bytes of the table
// on disk, and the end of the program when the main window closes.

#include "aboutbox.h"
#include "advisorwindow.h"
#include "boxanswerer.h"
#include "dieview.h"
#include "imagebutton.h"
#include "mainwindowfixture.h"
#include "programwindows.h"
#include "splashscreen.h"
#include "tform1.h"
#include "tform2.h"
#include "tickslider.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kwintessa;

namespace {

// One score entry: the category's button and the faces it takes.
struct Entry
{
    const char *button;
    DiceValues faces;
};

// A game whose final score holds everything TOT4 adds up: Quintak first, so
// that the five sixes that follow count as an extra (+100); the upper half as
// four of a kind each, 84 points and the bonus of 35. After the eighth entry
// the sheet reads TOT3 80 and TOT4 299; after the thirteenth TOT3 205 and
// TOT4 424. Whoever reads TOT3, TOT2 or forgets the extra or the bonus in
// place of TOT4 gets another number.
const Entry kGame[13] = {
    {"scorequintakr", {6, 6, 6, 6, 6}},    {"scorebrelanr", {6, 6, 6, 6, 6}},
    {"ScoreAce", {1, 1, 1, 1, 2}},         {"Scoretwo", {2, 2, 2, 2, 1}},
    {"Scorethree", {3, 3, 3, 3, 1}},       {"scorefour", {4, 4, 4, 4, 1}},
    {"scorefive", {5, 5, 5, 5, 1}},        {"Scoresix", {6, 6, 6, 6, 1}},
    {"scorecarrer", {5, 5, 5, 5, 1}},      {"Scorefullr", {3, 3, 3, 2, 2}},
    {"Scoresmallsuiter", {1, 2, 3, 4, 6}}, {"Scorebigsuiter", {1, 2, 3, 4, 5}},
    {"scoreluckr", {1, 1, 2, 2, 3}},
};

const QByteArray kTable = "Max\r\n500\r\nAnn\r\n300\r\nBob\r\n250\r\nCid\r\n200\r\nDee\r\n150\r\n";

} // namespace

class ProgramWindowsTest : public MainWindowFixture
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

    QString tablePath() const { return m_dir->filePath(QStringLiteral("highscore.txt")); }
    QByteArray tableBytes() const
    {
        QFile f(tablePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QStringList lines(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   : QStringList();
    }
    // The windows over this test's own table; the player's data folder is
    // one of the test's too: it takes the history of games.
    std::unique_ptr<ProgramWindows> makeWindows() const
    {
        return std::make_unique<ProgramWindows>(m_dir->path(),
                                                m_dir->filePath(QStringLiteral("user")));
    }

    // Puts `faces` on the dice as the player does: the cheat box opened by a
    // double click on the sheet's title, five sliders, OK.
    static void putFaces(TForm1 &w, const DiceValues &faces)
    {
        auto *title = child<ShadowLabel>(w, QStringLiteral("RxLabel1"));
        QTest::mouseDClick(title, Qt::LeftButton, Qt::NoModifier, title->rect().center());
        for (int i = 0; i < 5; ++i)
            child<TickSlider>(w, QStringLiteral("Slider%1").arg(i + 1))->setValue(faces[i]);
        click(child<QPushButton>(w, QStringLiteral("BitBtn2")));
    }
    // The next turn of kGame: a roll, its faces, a click on its category.
    static void playTurn(TForm1 &w, const Entry &entry)
    {
        rollOnce(w);
        putFaces(w, entry.faces);
        click(child<ImageButton>(w, QLatin1String(entry.button)));
    }
    static void play(TForm1 &w, int entries)
    {
        for (int i = 0; i < entries && !QTest::currentTestFailed(); ++i)
            playTurn(w, kGame[i]);
    }
    // The main window's first activation brings the splash screen, which the
    // offscreen platform makes the active window although it asks to take no
    // keyboard. Its timer's handler lets it go, as five seconds later, and the
    // main window takes the keyboard back.
    static void waitOutTheGreeting(ProgramWindows &windows)
    {
        TForm1 &form1 = windows.form1();
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        QTRY_VERIFY(windows.splashScreen().isVisible());
        windows.splashScreen().Timer1Timer();
        QVERIFY(!windows.splashScreen().isVisible());
        form1.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &form1);
    }
    static bool panelShown(const TForm2 &form)
    {
        return child(form, QStringLiteral("Edit1"))->isVisible();
    }

private slots:
    void initTestCase()
    {
        // As the program does: only the main window's closing ends it.
        QApplication::setQuitOnLastWindowClosed(false);
        useTheProgramFont();
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QFile f(tablePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(kTable), kTable.size());
    }

    void cleanup() { m_dir.reset(); }

    // What the high-score window reads of the main window: the turn counter,
    // the final score as TOT4 shows it, and the language; and what it makes
    // of them at its showing, at the end of a game or from the menu.
    void handsTheHighScoreWindowTheGame_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("panel");
        QTest::newRow("game over") << int(Language::English) << 13 << "424"
                                   << "Your final score is : 424 points" << true;
        QTest::newRow("game over, French") << int(Language::French) << 13 << "424"
                                           << "Votre score final est de : 424 points" << true;
        QTest::newRow("during the game, French")
            << int(Language::French) << 8 << "299"
            << "Votre score pour l'instant est de : 299 points" << false;
        QTest::newRow("before the first entry") << int(Language::English) << 0 << "0"
                                                << "Your current score is : 0 point" << false;
    }
    void handsTheHighScoreWindowTheGame()
    {
        QFETCH(int, language);
        QFETCH(int, entries);
        QFETCH(QString, total);
        QFETCH(QString, line);
        QFETCH(bool, panel);
        BoxAnswerer boxes;
        auto windows = makeWindows();
        TForm1 &form1 = windows->form1();
        TForm2 &form2 = windows->form2();
        form1.show();
        waitOutTheGreeting(*windows);
        if (QTest::currentTestFailed())
            return;
        if (language == int(Language::French))
            QTest::keyClick(&form1, Qt::Key_F, Qt::ControlModifier);
        play(form1, entries);
        if (entries < 13) {
            QTRY_COMPARE(QApplication::activeWindow(), &form1);
            QTest::keyClick(&form1, Qt::Key_F5); // Show highest score
        }

        const HallOfFameHost &host = form1;
        QCOMPARE(host.turncounter(), entries);
        QCOMPARE(host.finalScoreText(), total);
        QCOMPARE(text(form1, QStringLiteral("TOT4")), total);
        if (entries > 0)
            QVERIFY(text(form1, QStringLiteral("TOT3")) != total);
        QCOMPARE(host.language(), Language(language));

        QVERIFY(form2.isVisible());
        QVERIFY(!form1.isVisible());
        QCOMPARE(form2.language(), Language(language));
        QCOMPARE(text(form2, QStringLiteral("RxLabel12")), line);
        QCOMPARE(panelShown(form2), panel);
        if (entries == 13) {
            QCOMPARE(form2.store().fields().playerscore, total.toInt());
            QCOMPARE(form2.store().fields().rank, 2);
        }
        QCOMPARE(boxes.texts(), QStringList());
    }

    // A whole game through the real windows: the thirteenth entry opens the
    // hall of fame over this game's final score, the name typed there is
    // written to the table on disk in its own bytes, and the next game can
    // be recorded again.
    void aWholeGameEndsInTheTableOnDisk()
    {
        BoxAnswerer boxes;
        auto windows = makeWindows();
        TForm1 &form1 = windows->form1();
        TForm2 &form2 = windows->form2();
        windows->start();
        waitOutTheGreeting(*windows);
        if (QTest::currentTestFailed())
            return;
        play(form1, 13);
        QVERIFY(form2.isVisible());
        QVERIFY(!form1.isVisible());
        QVERIFY(panelShown(form2));

        auto *edit = child<QLineEdit>(form2, QStringLiteral("Edit1"));
        QVERIFY(QTest::qWaitForWindowActive(&form2));
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        // The placeholder is selected: typing replaces it.
        for (const QChar ch : QString::fromUtf8("Zo\u00E9"))
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(tableBytes(), QByteArray("Max\r\n500\r\nZo\xE9\r\n424\r\nAnn\r\n300\r\n"
                                          "Bob\r\n250\r\nCid\r\n200\r\n"));
        QVERIFY(form2.scoresaved());
        // The table stays beside the program; the player's folder holds the
        // history of games, this one in it.
        const QDir user(m_dir->filePath(QStringLiteral("user")));
        QCOMPARE(user.entryList(QDir::Files), QStringList{QStringLiteral("history.txt")});
        const QStringList history = lines(user.filePath(QStringLiteral("history.txt")));
        QCOMPARE(history.size(), 3);
        QVERIFY2(history[2].contains(QStringLiteral("\t424\t")), qPrintable(history.join('\n')));

        // Closing the hall of fame brings the game back; a new game may be
        // recorded again, and the table shows this one's entry.
        click(child<QPushButton>(form2, QStringLiteral("BitBtn2")));
        QVERIFY(!form2.isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), &form1);
        QTest::keyClick(&form1, Qt::Key_F2);
        QVERIFY(!form2.scoresaved());
        QCOMPARE(text(form1, QStringLiteral("TOT4")), QStringLiteral("0"));
        QTest::keyClick(&form1, Qt::Key_F5);
        QCOMPARE(text(form2, QStringLiteral("RxLabel3")), QString::fromUtf8("Zo\u00E9"));
        QCOMPARE(text(form2, QStringLiteral("RxLabel4")), QStringLiteral("424"));
        QVERIFY(!panelShown(form2));
        QCOMPARE(boxes.texts(), QStringList());
    }

    // Started, the main window shows and the splash screen greets the player
    // (waitOutTheGreeting() sees it); the menu opens the about box and the
    // advisor, and once the advisor's table is ready its hold advice reaches
    // the dice.
    void startedWindowsKnowEachOther()
    {
        auto windows = makeWindows();
        TForm1 &form1 = windows->form1();
        windows->start();
        waitOutTheGreeting(*windows);
        if (QTest::currentTestFailed())
            return;

        QTest::keyClick(&form1, Qt::Key_F1);
        QVERIFY(windows->aboutBox().isVisible());
        windows->aboutBox().hide();

        QTest::keyClick(&form1, Qt::Key_F6);
        QVERIFY(windows->advisor().isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(windows->advisor().isReady(), 60000);
        // Four sixes after the first roll: the advisor would keep them, and
        // the main window marks those four dice.
        rollOnce(form1);
        putFaces(form1, {6, 6, 6, 6, 1});
        for (int i = 1; i <= 5; ++i)
            QTRY_COMPARE(child<DieView>(form1, QStringLiteral("Dice%1").arg(i))->adviceMark(),
                         i < 5);
    }

    // Closing the main window ends the program's event loop, whatever other
    // window of the program is shown.
    void closingTheMainWindowEndsTheProgram_data()
    {
        QTest::addColumn<QString>("shown"); // besides the main window
        QTest::newRow("nothing else") << QString();
        QTest::newRow("about box") << "AboutBox";
        QTest::newRow("advisor") << "AdvisorWindow";
        QTest::newRow("splash screen") << "SplashScreen";
    }
    void closingTheMainWindowEndsTheProgram()
    {
        QFETCH(QString, shown);
        auto windows = makeWindows();
        TForm1 &form1 = windows->form1();
        form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        if (!shown.isEmpty()) {
            QWidget *other = child(form1, shown);
            other->show();
            QVERIFY(QTest::qWaitForWindowExposed(other));
        }

        QTimer::singleShot(0, &form1, &QWidget::close);
        // Should the loop go on, it is ended from here, with a code of its own.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(77); });
        guard.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!form1.isVisible());
    }
};

QTEST_MAIN(ProgramWindowsTest)
#include "tst_programwindows.moc"
