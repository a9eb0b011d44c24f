// The main window played with the keyboard alone: Space and Enter on the
// table, the digit keys on the dice, the score sheet's path of Tab and
// arrows, the cheat box, and a whole game.

#include "holdbox.h"
#include "imagebutton.h"
#include "mainwindowfixture.h"
#include "roundedbutton.h"
#include "tform1.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

using namespace kwintessa;

namespace {

const char *const kCategoryButtons[13] = {
    "ScoreAce",       "Scoretwo",      "Scorethree",  "scorefour",  "scorefive",
    "Scoresix",       "scorebrelanr",  "scorecarrer", "Scorefullr", "Scoresmallsuiter",
    "Scorebigsuiter", "scorequintakr", "scoreluckr"};

} // namespace

class KeyboardTest : public MainWindowFixture
{
    Q_OBJECT

private:
    // One whole roll from the keyboard: start and stop.
    static void roll(TForm1 &w)
    {
        press(w, Qt::Key_Space);
        press(w, Qt::Key_Space);
        settle(w);
    }

private slots:
    void initTestCase()
    {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        QApplication::setFont(font);
    }

    // The window opens with Roll holding the keyboard, and no focus mark.
    void rollHasTheKeyboardAtStart()
    {
        auto w = makeActiveWindow();
        QTRY_COMPARE(focusName(), QStringLiteral("Roll"));
        QVERIFY(!w->testAttribute(Qt::WA_KeyboardFocusChange));
    }

    void spaceAndEnterPressRoll_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("focusOnRoll");
        QTest::addColumn<bool>("presses");
        QTest::newRow("Space on Roll") << int(Qt::Key_Space) << true << true;
        QTest::newRow("Return on Roll") << int(Qt::Key_Return) << true << true;
        QTest::newRow("keypad Enter on Roll") << int(Qt::Key_Enter) << true << true;
        QTest::newRow("Space, no control focused") << int(Qt::Key_Space) << false << true;
        // Enter presses a focused button, or the cheat box's default button
        // while the box is shown; nothing else.
        QTest::newRow("Return, no control focused") << int(Qt::Key_Return) << false << false;
    }
    // Space or Enter on the table presses Roll: the first press starts the
    // dice, the second stops them and counts the roll.
    void spaceAndEnterPressRoll()
    {
        QFETCH(int, key);
        QFETCH(bool, focusOnRoll);
        QFETCH(bool, presses);
        auto w = makeActiveWindow();
        QTRY_COMPARE(focusName(), QStringLiteral("Roll"));
        if (!focusOnRoll)
            QApplication::focusWidget()->clearFocus();
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        press(*w, key, modifiers);
        if (!presses) {
            QCOMPARE(w->game().rollState(), RollState::Ready);
            return;
        }
        QCOMPARE(w->game().rollState(), RollState::Turning);
        QCOMPARE(child<RoundedButton>(*w, "Roll")->text(), QStringLiteral("Stop Dice"));
        press(*w, key, modifiers);
        QCOMPARE(w->game().rollState(), RollState::Ready);
        QCOMPARE(w->game().fields().rollcounter, 1);
    }

    // A key held down: its press, the presses the keyboard repeats while it
    // is held, and its release, each sent to the control with the focus.
    static void hold(QWidget &w, int key, int repeats = 4)
    {
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ")
                             : key >= Qt::Key_1 && key <= Qt::Key_5
                                 ? QString(QChar('1' + (key - Qt::Key_1)))
                                 : QStringLiteral("\r");
        const auto send = [&](QEvent::Type type, bool repeated) {
            QWidget *focus = QApplication::focusWidget();
            QKeyEvent event(type, key, Qt::NoModifier, text, repeated);
            QApplication::sendEvent(focus ? focus : &w, &event);
        };
        send(QEvent::KeyPress, false);
        for (int i = 0; i < repeats; ++i)
            send(QEvent::KeyPress, true);
        send(QEvent::KeyRelease, false);
    }

    void aHeldKeyActsOnce_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("focusOnRoll");
        QTest::newRow("Space on Roll") << int(Qt::Key_Space) << true;
        QTest::newRow("Return on Roll") << int(Qt::Key_Return) << true;
        QTest::newRow("Space, no control focused") << int(Qt::Key_Space) << false;
    }
    // A key held a moment too long presses Roll once: the dice start and
    // keep turning; it takes a second press to stop them.
    void aHeldKeyActsOnce()
    {
        QFETCH(int, key);
        QFETCH(bool, focusOnRoll);
        auto w = makeActiveWindow();
        QTRY_COMPARE(focusName(), QStringLiteral("Roll"));
        if (!focusOnRoll)
            QApplication::focusWidget()->clearFocus();
        hold(*w, key);
        QCOMPARE(w->game().rollState(), RollState::Turning);
        QCOMPARE(w->game().fields().rollcounter, 0);
        hold(*w, key);
        QCOMPARE(w->game().rollState(), RollState::Ready);
        QCOMPARE(w->game().fields().rollcounter, 1);
    }

    // A digit held between rolls toggles its die's hold once; Space held on
    // a hold box or a category is no press of Roll.
    void aHeldKeyOnTheDiceAndTheSheet()
    {
        auto w = makeActiveWindow();
        roll(*w);
        hold(*w, Qt::Key_2);
        QVERIFY(w->game().hold(1).ticked);
        hold(*w, Qt::Key_2, 5);
        QVERIFY(!w->game().hold(1).ticked);

        child<HoldBox>(*w, "Box3")->setFocus();
        hold(*w, Qt::Key_Space);
        QVERIFY(w->game().hold(2).ticked);
        QCOMPARE(w->game().rollState(), RollState::Ready);

        child<QAbstractButton>(*w, kCategoryButtons[12])->setFocus();
        hold(*w, Qt::Key_Return);
        QVERIFY(!w->game().category(Category::Chance).open);
        QCOMPARE(w->game().rollState(), RollState::Ready);
        QCOMPARE(w->game().fields().rollcounter, 0);

        roll(*w);
        child<QAbstractButton>(*w, kCategoryButtons[0])->setFocus();
        hold(*w, Qt::Key_Space);
        QVERIFY(!w->game().category(Category::Ace).open);
        QCOMPARE(w->game().rollState(), RollState::Ready);
        QCOMPARE(w->game().fields().rollcounter, 0);
    }

    void digitsHoldOrStopADie_data()
    {
        QTest::addColumn<int>("die");
        QTest::addColumn<bool>("keypad");
        for (int die = 0; die < 5; ++die)
            QTest::newRow(qPrintable(QStringLiteral("key %1").arg(die + 1))) << die << false;
        QTest::newRow("keypad 4") << 3 << true;
    }
    // Between rolls a digit 1..5 toggles the hold of that die; while the dice
    // turn it stops that die alone.
    void digitsHoldOrStopADie()
    {
        QFETCH(int, die);
        QFETCH(bool, keypad);
        const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
        const int key = Qt::Key_1 + die;
        auto w = makeActiveWindow();
        press(*w, key, modifiers); // before the first roll the holds are disabled
        QVERIFY(!w->game().hold(die).ticked);

        roll(*w);
        press(*w, key, modifiers);
        QVERIFY(w->game().hold(die).ticked);
        QVERIFY(child<HoldBox>(*w, qPrintable(QStringLiteral("Box%1").arg(die + 1)))->isChecked());
        press(*w, key, modifiers);
        QVERIFY(!w->game().hold(die).ticked);

        press(*w, Qt::Key_Space); // the dice turn
        press(*w, key, modifiers);
        QVERIFY(!w->game().die(die).turning());
        for (int other = 0; other < 5; ++other) {
            if (other != die)
                QVERIFY(w->game().die(other).turning());
        }
        QVERIFY(!w->game().hold(die).ticked); // stopping holds nothing
    }

    // The digit keys with Ctrl or Alt are not the dice's.
    void digitsWithModifiersAreLeftAlone()
    {
        auto w = makeActiveWindow();
        roll(*w);
        press(*w, Qt::Key_2, Qt::ControlModifier);
        press(*w, Qt::Key_2, Qt::AltModifier);
        QVERIFY(!w->game().hold(1).ticked);
    }

    void scoreSheetPath_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("focus");
        const int tab = Qt::Key_Tab, down = Qt::Key_Down, up = Qt::Key_Up;
        QTest::newRow("Tab from Roll enters at the first category")
            << QList<int>{tab} << "ScoreAce";
        QTest::newRow("Down to the next category") << QList<int>{tab, down} << "Scoretwo";
        QTest::newRow("Right to the lower half, same row")
            << QList<int>{tab, down, Qt::Key_Right} << "scorecarrer";
        QTest::newRow("Left back to the upper half")
            << QList<int>{tab, down, Qt::Key_Right, Qt::Key_Left} << "Scoretwo";
        QTest::newRow("Down from Six into the lower half")
            << QList<int>{tab, down, down, down, down, down, down} << "scorebrelanr";
        QTest::newRow("End to the last category") << QList<int>{tab, Qt::Key_End} << "scoreluckr";
        QTest::newRow("Home back to the first")
            << QList<int>{tab, Qt::Key_End, Qt::Key_Home} << "ScoreAce";
        QTest::newRow("Down at the last stays")
            << QList<int>{tab, Qt::Key_End, down} << "scoreluckr";
        QTest::newRow("Up from the first to the title") << QList<int>{tab, up} << "RxLabel1";
        QTest::newRow("Down from the title") << QList<int>{tab, up, down} << "ScoreAce";
        QTest::newRow("Tab leaves the sheet") << QList<int>{tab, down, down, tab} << "Box1";
        QTest::newRow("Shift+Tab leaves it backwards")
            << QList<int>{tab, Qt::Key_End, Qt::Key_Backtab} << "Roll";
        QTest::newRow("Shift+Tab from the holds") << QList<int>{Qt::Key_Backtab} << "Box5";
    }
    // The score sheet is one stop of Tab; inside it the arrows walk the open
    // categories (Home and End to the first and last, Up from the top to the
    // title), and Tab or Shift+Tab leave it.
    void scoreSheetPath()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, focus);
        auto w = makeActiveWindow();
        roll(*w);
        QTRY_COMPARE(focusName(), QStringLiteral("Roll"));
        for (int key : keys)
            press(*w, key);
        QCOMPARE(focusName(), focus);
        QVERIFY(w->testAttribute(Qt::WA_KeyboardFocusChange)); // the focus mark shows
    }

    // Used categories are not on the path.
    void usedCategoriesAreSkipped()
    {
        auto w = makeActiveWindow();
        for (const char *used : {"ScoreAce", "Scorethree"}) {
            roll(*w);
            child<ImageButton>(*w, used)->click();
        }
        roll(*w);
        press(*w, Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Scoretwo"));
        press(*w, Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("scorefour"));
        press(*w, Qt::Key_Up);
        press(*w, Qt::Key_Up);
        QCOMPARE(focusName(), QStringLiteral("RxLabel1"));
    }

    void enterOrSpaceOnACategoryEnters_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    // Enter or Space on a category enters the dice there; the keyboard goes
    // back to Roll for the next turn.
    void enterOrSpaceOnACategoryEnters()
    {
        QFETCH(int, key);
        auto w = makeActiveWindow();
        roll(*w);
        press(*w, Qt::Key_Tab);
        press(*w, Qt::Key_Down);
        press(*w, key);
        QVERIFY(!w->game().category(Category::Two).open);
        QCOMPARE(w->game().fields().turncounter, 1);
        QCOMPARE(focusName(), QStringLiteral("Roll"));
    }

    // After the third roll Roll is gone and the keyboard is in the sheet.
    void thirdRollLeavesTheKeyboardInTheSheet()
    {
        auto w = makeActiveWindow();
        roll(*w);
        roll(*w);
        roll(*w);
        QVERIFY(!w->game().rollShown());
        QCOMPARE(focusName(), QStringLiteral("ScoreAce"));
        press(*w, Qt::Key_Space); // enters Ace: nothing else is pressed
        QVERIFY(!w->game().category(Category::Ace).open);
        QCOMPARE(focusName(), QStringLiteral("Roll"));
    }

    // Enter on the sheet's title opens the cheat box, whose controls Tab
    // walks as they are laid out; Enter presses its OK and Escape its Close.
    // Either gives the keyboard to Roll, not back to the title: a second
    // Enter does not open the box again.
    void cheatBoxByKeyboard()
    {
        auto w = makeActiveWindow();
        auto *cheatBox = child<QGroupBox>(*w, "Cheatbox");
        press(*w, Qt::Key_Tab);
        press(*w, Qt::Key_Up);
        QCOMPARE(focusName(), QStringLiteral("RxLabel1"));
        press(*w, Qt::Key_Return);
        QVERIFY(cheatBox->isVisible());
        QStringList walked{focusName()};
        for (int i = 0; i < 7; ++i) {
            press(*w, Qt::Key_Tab);
            walked << focusName();
        }
        QCOMPARE(walked, QStringList({"BitBtn1", "Slider1", "Slider2", "Slider3", "Slider4",
                                      "Slider5", "BitBtn3", "BitBtn2"}));
        // A slider moved with the arrows and OK pressed with Enter put the
        // face on the first die.
        for (int i = 0; i < 6; ++i)
            press(*w, Qt::Key_Backtab);
        QCOMPARE(focusName(), QStringLiteral("Slider1"));
        press(*w, Qt::Key_Right);
        press(*w, Qt::Key_Right);
        press(*w, Qt::Key_Return); // OK, the box's default button
        QVERIFY(!cheatBox->isVisible());
        QCOMPARE(w->game().die(0).face(), 3);
        QCOMPARE(focusName(), QStringLiteral("Roll"));
        press(*w, Qt::Key_Return); // Roll, not the box again
        QVERIFY(!cheatBox->isVisible());
        QCOMPARE(w->game().rollState(), RollState::Turning);
        press(*w, Qt::Key_Return);
        settle(*w);

        press(*w, Qt::Key_Tab);
        press(*w, Qt::Key_Home);
        press(*w, Qt::Key_Up);
        QCOMPARE(focusName(), QStringLiteral("RxLabel1"));
        press(*w, Qt::Key_Space);
        QVERIFY(cheatBox->isVisible());
        press(*w, Qt::Key_Escape);
        QVERIFY(!cheatBox->isVisible());
        QCOMPARE(focusName(), QStringLiteral("Roll"));
        press(*w, Qt::Key_Escape); // nothing to close
        QVERIFY(!cheatBox->isVisible());
    }

    void keyboardAfterTheCheatBox_data()
    {
        QTest::addColumn<int>("rolls");        // rolls before the box opens
        QTest::addColumn<bool>("fromTitle");   // opened by Enter on the title, or
                                               // by a double click from a category
        QTest::addColumn<int>("closingKey");   // Enter: OK; Escape: Close
        QTest::addColumn<QString>("keyboard"); // where the keyboard goes
        QTest::newRow("title, OK") << 0 << true << int(Qt::Key_Return) << "Roll";
        QTest::newRow("title, Close") << 0 << true << int(Qt::Key_Escape) << "Roll";
        QTest::newRow("category, OK") << 1 << false << int(Qt::Key_Return) << "Scoretwo";
        QTest::newRow("category, Close") << 1 << false << int(Qt::Key_Escape) << "Scoretwo";
        // No Roll after the third roll: the first open category.
        QTest::newRow("title after the last roll, OK")
            << 3 << true << int(Qt::Key_Return) << "ScoreAce";
    }
    // When the cheat box hides, the keyboard goes back where it was before
    // the box opened, or to Roll; never to the title, where Enter would open
    // the box again.
    void keyboardAfterTheCheatBox()
    {
        QFETCH(int, rolls);
        QFETCH(bool, fromTitle);
        QFETCH(int, closingKey);
        QFETCH(QString, keyboard);
        auto w = makeActiveWindow();
        auto *cheatBox = child<QGroupBox>(*w, "Cheatbox");
        for (int i = 0; i < rolls; ++i)
            roll(*w);
        if (w->game().rollShown())
            press(*w, Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("ScoreAce"));
        if (fromTitle) {
            press(*w, Qt::Key_Up);
            QCOMPARE(focusName(), QStringLiteral("RxLabel1"));
            press(*w, Qt::Key_Return);
        } else {
            press(*w, Qt::Key_Down);
            QCOMPARE(focusName(), QStringLiteral("Scoretwo"));
            QTest::mouseDClick(child(*w, "RxLabel1"), Qt::LeftButton);
        }
        QVERIFY(cheatBox->isVisible());
        QVERIFY(cheatBox->isAncestorOf(QApplication::focusWidget()));
        press(*w, Qt::Key_Tab); // onto a slider, which leaves Enter to OK
        press(*w, closingKey);
        QVERIFY(!cheatBox->isVisible());
        QCOMPARE(focusName(), keyboard);
    }

    // A whole game from the keyboard: each turn one roll and the first open
    // category; at the end Enter presses New Game and the keyboard is back
    // on Roll.
    void aWholeGame()
    {
        auto w = makeActiveWindow(5);
        for (int turn = 1; turn <= 13; ++turn) {
            roll(*w);
            press(*w, Qt::Key_Tab);
            QCOMPARE(focusName(), QLatin1String(kCategoryButtons[turn - 1]));
            press(*w, Qt::Key_Return);
            QCOMPARE(w->game().fields().turncounter, turn);
        }
        QVERIFY(w->game().newgameShown());
        QCOMPARE(focusName(), QStringLiteral("newgame"));
        press(*w, Qt::Key_Return);
        QCOMPARE(w->game().fields().turncounter, 0);
        QCOMPARE(focusName(), QStringLiteral("Roll"));
    }

    // A mouse click on Roll or on a category takes no focus, as before.
    void mouseClicksTakeNoFocus()
    {
        auto w = makeActiveWindow();
        QTRY_COMPARE(focusName(), QStringLiteral("Roll"));
        auto *roll = child<RoundedButton>(*w, "Roll");
        QTest::mouseClick(roll, Qt::LeftButton);
        QTest::mouseClick(roll, Qt::LeftButton);
        settle(*w);
        QTest::mouseClick(child<ImageButton>(*w, "Scoresix"), Qt::LeftButton);
        QCOMPARE(focusName(), QStringLiteral("Roll"));
        QVERIFY(!w->testAttribute(Qt::WA_KeyboardFocusChange));
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
