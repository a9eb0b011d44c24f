// The main window driven by its control names: a turn, the refusal, undo,
// the end of a game, the layout and the dice clock.

#include "boxanswerer.h"
#include "dieview.h"
#include "holdbox.h"
#include "imagebutton.h"
#include "imageprobe.h"
#include "mainwindowfixture.h"
#include "roundedbutton.h"
#include "shadowlabel.h"
#include "tform1.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

using namespace kwintessa;

class MainWindowTest : public MainWindowFixture
{
    Q_OBJECT

private:
    static QRect clientGeometry(TForm1 &w, QWidget *c)
    {
        return QRect(c->mapTo(w.centralWidget(), QPoint(0, 0)), c->size());
    }
    // What the window shows of `c` right now: the window's last painting,
    // read back from the screen, not a fresh rendering of the control.
    static QImage onScreen(TForm1 &w, QWidget *c)
    {
        const QPoint at = c->mapTo(&w, QPoint(0, 0));
        return w.screen()
            ->grabWindow(w.winId(), at.x(), at.y(), c->width(), c->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // Puts five equal faces on the dice through the cheat box, after a roll,
    // and enters them in the category of `button`.
    static void enterFiveEqual(TForm1 &w, const char *button)
    {
        rollOnce(w);
        w.RxLabel1DblClick();
        click(child<QPushButton>(w, "BitBtn3")); // Do It: five 1s
        click(child<ImageButton>(w, button));
    }
    // The pixels along the middle of a bar, inside its one-pixel frame.
    static QList<QColor> middleRow(const QImage &bar)
    {
        QList<QColor> row;
        for (int x = 1; x < bar.width() - 1; ++x)
            row.append(bar.pixelColor(x, bar.height() / 2));
        return row;
    }
    // The extra bonus bar as the player sees it shows `count` of its twelve
    // steps: the screen shows the bar's own painting of that count, and its
    // fill covers count twelfths of the inside of its frame.
    static void verifyExtraBar(TForm1 &w, int count)
    {
        auto *bar = child<QProgressBar>(w, "Quintakextra");
        QCOMPARE(w.game().extraCount(), count); // the fixture reached the count
        const QList<QColor> painted = middleRow(bar->grab().toImage());
        QTRY_COMPARE(middleRow(onScreen(w, bar)), painted);
        const QColor fill = bar->palette().color(QPalette::Highlight);
        const int inside = int(painted.size());
        const int filled = int(std::count(painted.begin(), painted.end(), fill));
        QVERIFY2(qAbs(filled - count * inside / 12.0) < 1.0,
                 qPrintable(QStringLiteral("%1 extras fill %2 of %3 pixels")
                                .arg(count)
                                .arg(filled)
                                .arg(inside)));
    }

private slots:
    void initTestCase() { useTheProgramFont(); }

    void startsAsLaidOut()
    {
        auto w = makeWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Kwintessa"));
        QCOMPARE(w->centralWidget()->size(), QSize(402, 525));
        QVERIFY(!child<QStatusBar>(*w, "StatusBar1")->isVisible());
        QVERIFY(!child<QGroupBox>(*w, "Cheatbox")->isVisible());
        QVERIFY(!child<RoundedButton>(*w, "newgame")->isVisible());
        QCOMPARE(child<RoundedButton>(*w, "Roll")->text(), QStringLiteral("Roll Dice"));
        QCOMPARE(text(*w, "Rolllabel"), QStringLiteral("Roll the dice"));
        QCOMPARE(text(*w, "Label1"), QStringLiteral("0"));
        QCOMPARE(text(*w, "Label4"), QStringLiteral("0"));
        for (int i = 1; i <= 5; ++i) {
            auto *box = w->findChild<HoldBox *>(QStringLiteral("Box%1").arg(i));
            QVERIFY(!box->isEnabled());
            QVERIFY(!box->isChecked());
            QCOMPARE(box->text(), QStringLiteral("Hold"));
            QCOMPARE(w->findChild<DieView *>(QStringLiteral("Dice%1").arg(i))->face(), 1);
        }
        QVERIFY(!child<QAction>(*w, "Undo2")->isEnabled());
        QVERIFY(!child<QAction>(*w, "English1")->isEnabled());
        QVERIFY(child<QAction>(*w, "French1")->isEnabled());
        QVERIFY(child<QAction>(*w, "Showhints")->isChecked());
        QVERIFY(!child<QAction>(*w, "Status")->isChecked());
        QVERIFY(!child<QAction>(*w, "resetbc")->isVisible());
        QVERIFY(!child<QAction>(*w, "resetbc")->isEnabled());
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry"); // in the area below the menu bar

        QTest::newRow("Bevel1") << "Bevel1" << QRect(8, 8, 385, 153);
        QTest::newRow("Dice1") << "Dice1" << QRect(24, 16, 66, 66);
        QTest::newRow("Dice5") << "Dice5" << QRect(312, 16, 66, 66);
        QTest::newRow("Box3") << "Box3" << QRect(176, 88, 65, 22);
        QTest::newRow("Box5") << "Box5" << QRect(312, 88, 57, 22);
        QTest::newRow("Roll") << "Roll" << QRect(144, 120, 137, 33);
        QTest::newRow("newgame") << "newgame" << QRect(88, 120, 233, 33);
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(8, 168, 385, 345);
        QTest::newRow("Cheatbox") << "Cheatbox" << QRect(128, 128, 161, 385);
        QTest::newRow("ScoreAce") << "ScoreAce" << QRect(8 + 56, 168 + 48, 23, 22);
        QTest::newRow("Scoresix") << "Scoresix" << QRect(8 + 56, 168 + 48 + 160, 23, 22);
        QTest::newRow("scorebrelanr") << "scorebrelanr" << QRect(8 + 224, 168 + 48, 97, 22);
        QTest::newRow("scoreluckr") << "scoreluckr" << QRect(8 + 224, 168 + 48 + 192, 97, 22);
        QTest::newRow("Quintakextra") << "Quintakextra" << QRect(8 + 8, 168 + 320, 97, 13);
        QTest::newRow("Bevel3") << "Bevel3" << QRect(8 + 144, 168 + 40, 233, 289);
        QTest::newRow("Dice3C") << "Dice3C" << QRect(128 + 8, 128 + 24 + 128, 66, 66);
        QTest::newRow("Slider5") << "Slider5" << QRect(128 + 80, 128 + 288, 65, 40);
        QTest::newRow("BitBtn2") << "BitBtn2" << QRect(128 + 88, 128 + 352, 67, 25);
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        auto w = makeWindow();
        auto *c = w->findChild<QWidget *>(name);
        QVERIFY2(c, qPrintable(name));
        QCOMPARE(clientGeometry(*w, c), geometry);
    }

    void labelsStartWhereTheyAreLaidOut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("Rolllabel") << "Rolllabel" << QPoint(16, 128);
        QTest::newRow("Label4") << "Label4" << QPoint(368, 144);
        QTest::newRow("RxLabel1") << "RxLabel1" << QPoint(16, 168);
        QTest::newRow("two") << "two" << QPoint(8 + 16, 168 + 88);
        QTest::newRow("RxLabel23") << "RxLabel23" << QPoint(8 + 216, 168 + 312);
    }
    void labelsStartWhereTheyAreLaidOut()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, topLeft);
        auto w = makeWindow();
        auto *c = w->findChild<QWidget *>(name);
        QVERIFY(c);
        QCOMPARE(clientGeometry(*w, c).topLeft(), topLeft);
    }

    // A counter's caption ends before its number begins, with at least the
    // width of a space between the ink of the two, so the number reads apart
    // from it, in every language: measured on the drawn pixels.
    void counterCaptionsLeaveAGap_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("number");
        for (int language = 0; language < kLanguageCount; ++language) {
            QTest::addRow("turn, language %d", language) << language << "Label2"
                                                         << "Label1";
            QTest::addRow("roll, language %d", language) << language << "Label3"
                                                         << "Label4";
        }
    }
    void counterCaptionsLeaveAGap()
    {
        QFETCH(int, language);
        QFETCH(QString, caption);
        QFETCH(QString, number);
        auto w = makeWindow();
        w->switchLanguage(Language(language));
        auto *captionLabel = child<ShadowLabel>(*w, qPrintable(caption));
        auto *numberLabel = child<ShadowLabel>(*w, qPrintable(number));
        // The caption's label stays clear of the number's.
        QVERIFY(clientGeometry(*w, captionLabel).right() < clientGeometry(*w, numberLabel).left());

        // The columns of the client area where a label draws ink.
        auto inkColumns = [&w](ShadowLabel *label) {
            const QImage drawn = label->grab().toImage();
            const int left = clientGeometry(*w, label).left();
            QList<int> columns;
            for (int x = 0; x < drawn.width(); ++x) {
                for (int y = 0; y < drawn.height(); ++y) {
                    if (probe::distance(drawn.pixel(x, y), label->color()) > 24) {
                        columns.append(left + x);
                        break;
                    }
                }
            }
            return columns;
        };
        const QList<int> captionInk = inkColumns(captionLabel);
        const QList<int> numberInk = inkColumns(numberLabel);
        QVERIFY(!captionInk.isEmpty() && !numberInk.isEmpty());
        const int gap = numberInk.first() - captionInk.last() - 1;
        const int space = int(QFontMetricsF(numberLabel->font()).horizontalAdvance(u' '));
        QVERIFY2(gap >= space,
                 qPrintable(QStringLiteral("\"%1\" %2 blank columns before \"%3\", a space is %4")
                                .arg(captionLabel->text())
                                .arg(gap)
                                .arg(numberLabel->text())
                                .arg(space)));
    }

    // Tab walks the controls that take the keyboard in the order they are
    // laid out: the hold boxes, the roll and new-game buttons, the thirteen
    // categories (the sheet's own path), then the cheat box from its Close
    // at the top down its sliders to Do It and OK.
    void tabOrder()
    {
        auto w = makeWindow();
        QStringList order;
        for (QWidget *x = w->nextInFocusChain(); x != w.get(); x = x->nextInFocusChain()) {
            if (x->focusPolicy() & Qt::TabFocus)
                order << x->objectName();
        }
        QCOMPARE(order, QStringList({"Box1",
                                     "Box2",
                                     "Box3",
                                     "Box4",
                                     "Box5",
                                     "Roll",
                                     "newgame",
                                     "ScoreAce",
                                     "Scoretwo",
                                     "Scorethree",
                                     "scorefour",
                                     "scorefive",
                                     "Scoresix",
                                     "scorebrelanr",
                                     "scorecarrer",
                                     "Scorefullr",
                                     "Scoresmallsuiter",
                                     "Scorebigsuiter",
                                     "scorequintakr",
                                     "scoreluckr",
                                     "BitBtn1",
                                     "Slider1",
                                     "Slider2",
                                     "Slider3",
                                     "Slider4",
                                     "Slider5",
                                     "BitBtn3",
                                     "BitBtn2"}));
    }

    // A screen reader names a control by what it shows, in the language in
    // use: a caption by its text, a value with its caption, a die by its
    // face, a category by its caption and state.
    void screenReaderNames_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        const int en = int(Language::English);
        const int fr = int(Language::French);
        QTest::newRow("final score caption") << en << "RxLabel23"
                                             << "FINAL SCORE :";
        QTest::newRow("final score caption, French") << fr << "RxLabel23"
                                                     << "SCORE FINAL :";
        QTest::newRow("hold box") << en << "Box3"
                                  << "Hold die 3: one";
        QTest::newRow("hold box, French")
            << fr << "Box3" << QString::fromUtf8("Tenir le dé 3 : un");
        QTest::newRow("roll button") << en << "Roll"
                                     << "Roll Dice";
        QTest::newRow("roll button, French") << fr << "Roll" << QString::fromUtf8("Lancer les dés");
        QTest::newRow("score sheet") << en << "GroupBox1"
                                     << "Score Board";
        QTest::newRow("dice tray, French") << fr << "DiceTray" << QString::fromUtf8("Dés");
        QTest::newRow("cheat box") << fr << "Cheatbox" << QString::fromUtf8("Boîte à triche");
        QTest::newRow("category button") << en << "Scorefullr"
                                         << "Full House, open";
        QTest::newRow("category button, French") << fr << "ScoreAce"
                                                 << "As, libre";
        QTest::newRow("die") << en << "Dice3"
                             << "Die 3: one";
        QTest::newRow("die, French") << fr << "Dice5" << QString::fromUtf8("Dé 5 : un");
        QTest::newRow("cheat die") << en << "Dice2C"
                                   << "Cheat die 2: one";
        QTest::newRow("cheat slider") << fr << "Slider4" << QString::fromUtf8("Dé de triche 4");
        QTest::newRow("extra bar") << en << "Quintakextra"
                                   << "EXTRA QUINTAK: 0";
        QTest::newRow("final score") << en << "TOT4"
                                     << "FINAL SCORE: 0";
        QTest::newRow("upper sum, French") << fr << "TOT1"
                                           << "TOTAL Sup. : 0";
        QTest::newRow("a result") << en << "ACEr"
                                  << "Ace: 0";
        QTest::newRow("turn counter") << en << "Label1" << QString::fromUtf8("Turn N°: 0");
        QTest::newRow("roll counter, French")
            << fr << "Label4" << QString::fromUtf8("Lancé N° : 0");
    }
    void screenReaderNames()
    {
        QFETCH(int, language);
        QFETCH(QString, control);
        QFETCH(QString, name);
        auto w = makeWindow();
        w->switchLanguage(Language(language));
        QAccessibleInterface *iface =
            QAccessible::queryAccessibleInterface(child<QWidget>(*w, qPrintable(control)));
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
    }

    // What a screen reader adds to a name: the keys of a die and a hold, the
    // dice that Roll and the categories would take, the way into the cheat
    // box.
    void screenReaderDescriptions_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("description");
        const int en = int(Language::English);
        const int fr = int(Language::French);
        QTest::newRow("die") << en << "Dice1"
                             << "Key 1 stops this die while the dice turn";
        QTest::newRow("hold box, French")
            << fr << "Box2" << QString::fromUtf8("La touche 2 garde ce dé hors du prochain lancer");
        QTest::newRow("roll button") << en << "Roll"
                                     << "Dice: 1, 1, 1, 1, 1";
        QTest::newRow("category, French")
            << fr << "Scoresix" << QString::fromUtf8("Dés : 1, 1, 1, 1, 1");
        // The title reads the sheet: nothing entered yet, the totals.
        QTest::newRow("title") << en << "RxLabel1"
                               << "TOP TOTAL: 0, BONUS: 0, TOTAL: 0, BOTTOM TOTAL: 0, FINAL "
                                  "SCORE: 0. Double click or Enter: the cheat box";
        QTest::newRow("cheat box's Close") << en << "BitBtn1"
                                           << "Close the Cheat box";
    }
    void screenReaderDescriptions()
    {
        QFETCH(int, language);
        QFETCH(QString, control);
        QFETCH(QString, description);
        auto w = makeWindow();
        w->switchLanguage(Language(language));
        QAccessibleInterface *iface =
            QAccessible::queryAccessibleInterface(child<QWidget>(*w, qPrintable(control)));
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Description), description);
    }

    // The names follow the game: the dice of a roll, an entry's score and
    // totals, the news on Roll, and both through a language switch.
    void screenReaderNamesFollowThePlay()
    {
        auto w = makeWindow();
        auto name = [&w](const char *control) {
            return QAccessible::queryAccessibleInterface(child<QWidget>(*w, control))
                ->text(QAccessible::Name);
        };
        auto description = [&w](const char *control) {
            return QAccessible::queryAccessibleInterface(child<QWidget>(*w, control))
                ->text(QAccessible::Description);
        };
        rollOnce(*w);
        w->RxLabel1DblClick();
        const int faces[5] = {3, 5, 3, 5, 3};
        for (int i = 0; i < 5; ++i)
            child<QSlider>(*w, qPrintable(QStringLiteral("Slider%1").arg(i + 1)))
                ->setValue(faces[i]);
        click(child<QPushButton>(*w, "BitBtn2")); // OK: the faces on the dice
        QCOMPARE(name("Dice2"), QStringLiteral("Die 2: five"));
        QCOMPARE(name("Dice3C"), QStringLiteral("Cheat die 3: three"));
        QCOMPARE(description("Roll"), QStringLiteral("Dice: 3, 5, 3, 5, 3"));
        QCOMPARE(description("Scorefullr"), QStringLiteral("Dice: 3, 5, 3, 5, 3"));
        click(child<HoldBox>(*w, "Box4"), child<HoldBox>(*w, "Box4")->tickSquare().center());
        QCOMPARE(name("Dice4"), QStringLiteral("Die 4: five, held"));

        click(child<ImageButton>(*w, "Scorefullr"));
        QCOMPARE(name("Scorefullr"), QStringLiteral("Full House: 25"));
        QCOMPARE(name("fullr"), QStringLiteral("Full House: 25"));
        QCOMPARE(name("TOT3"), QStringLiteral("BOTTOM TOTAL: 25"));
        QCOMPARE(name("TOT4"), QStringLiteral("FINAL SCORE: 25"));
        QCOMPARE(name("Label1"), QString::fromUtf8("Turn N°: 1"));
        QCOMPARE(description("Roll"), QStringLiteral("Full House: 25. FINAL SCORE: 25"));

        w->French1Click();
        QCOMPARE(name("Scorefullr"), QStringLiteral("Full : 25"));
        QCOMPARE(name("Dice2"), QString::fromUtf8("Dé 2 : cinq"));
        QCOMPARE(description("Roll"), QStringLiteral("Full : 25. SCORE FINAL : 25"));
        click(child<RoundedButton>(*w, "Roll"));
        QCOMPARE(name("Roll"), QString::fromUtf8("Arrêter les dés"));
        QCOMPARE(name("Dice2"), QString::fromUtf8("Dé 2 : roule"));
    }

    // A value is read with the caption beside it, which labels it.
    void valuesAreLabelledByTheirCaptions_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("caption");
        QTest::newRow("turn counter") << "Label1"
                                      << "Label2";
        QTest::newRow("roll counter") << "Label4"
                                      << "Label3";
        QTest::newRow("aces") << "ACEr"
                              << "ace";
        QTest::newRow("chance") << "luckr"
                                << "chance";
        QTest::newRow("upper bonus") << "BONUS"
                                     << "RxLabel9";
        QTest::newRow("final score") << "TOT4"
                                     << "RxLabel23";
        QTest::newRow("extra bar") << "Quintakextra"
                                   << "RxLabel24";
    }
    void valuesAreLabelledByTheirCaptions()
    {
        QFETCH(QString, value);
        QFETCH(QString, caption);
        auto w = makeWindow();
        QAccessibleInterface *iface =
            QAccessible::queryAccessibleInterface(child<QWidget>(*w, qPrintable(value)));
        QVERIFY(iface);
        const auto labels = iface->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object()->objectName(), caption);
    }

    // A result grows to the left: its right edge stays where it was laid out.
    void resultLabelKeepsItsRightEdge()
    {
        Game *raw = nullptr;
        auto game = std::make_unique<Game>(7);
        raw = game.get();
        TForm1 w(std::move(game));
        w.show();
        auto *fullr = child<ShadowLabel>(w, "fullr");
        const int right = fullr->geometry().right();
        QCOMPARE(fullr->geometry().x() + fullr->width(), 352);
        rollOnce(w);
        raw->setDiceFaces({3, 3, 3, 5, 5});
        click(child<ImageButton>(w, "Scorefullr"));
        QCOMPARE(fullr->text(), QStringLiteral("25"));
        QCOMPARE(fullr->geometry().right(), right);
        QVERIFY(fullr->width() > 8);
    }

    // Every extra five of a kind moves the bar one step at once, and an undo
    // moves it back at once: each count 0 .. 12 shows a fill of its own.
    void extraBarShowsEveryCount_data()
    {
        QTest::addColumn<int>("count");
        for (int count = 0; count <= 12; ++count)
            QTest::addRow("%d extras", count) << count;
    }
    void extraBarShowsEveryCount()
    {
        QFETCH(int, count);
        // Five of a kind first fills the Quintak category; every further one,
        // entered anywhere else, is an extra.
        static const char *const others[] = {"ScoreAce",         "Scoretwo",       "Scorethree",
                                             "scorefour",        "scorefive",      "Scoresix",
                                             "scorebrelanr",     "scorecarrer",    "Scorefullr",
                                             "Scoresmallsuiter", "Scorebigsuiter", "scoreluckr"};
        auto w = makeWindow();
        enterFiveEqual(*w, "scorequintakr");
        for (int i = 0; i < count; ++i)
            enterFiveEqual(*w, others[i]);
        verifyExtraBar(*w, count);
        if (QTest::currentTestFailed())
            return;

        if (count < 12) {
            // One step up and back down by undo.
            enterFiveEqual(*w, others[count]);
            verifyExtraBar(*w, count + 1);
            if (QTest::currentTestFailed())
                return;
            QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
            verifyExtraBar(*w, count);
        } else {
            // The last entry taken back and entered again.
            QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
            verifyExtraBar(*w, count - 1);
            if (QTest::currentTestFailed())
                return;
            click(child<ImageButton>(*w, others[count - 1]));
            verifyExtraBar(*w, count);
        }
    }

    void aFullTurn()
    {
        auto w = makeWindow();
        auto *roll = child<RoundedButton>(w.operator*(), "Roll");
        auto *label4 = child<ShadowLabel>(*w, "Label4");
        auto *box2 = child<HoldBox>(*w, "Box2");

        click(roll); // start: nothing counted yet
        QCOMPARE(roll->text(), QStringLiteral("Stop Dice"));
        QCOMPARE(label4->text(), QStringLiteral("0"));
        QVERIFY(w->game().anyDieMoving());
        QVERIFY(!box2->isEnabled());

        click(roll); // stop: one roll
        QCOMPARE(roll->text(), QStringLiteral("Roll Dice"));
        QCOMPARE(label4->text(), QStringLiteral("1"));
        QCOMPARE(text(*w, "Rolllabel"), QStringLiteral("Roll the dice or Score"));
        QTRY_VERIFY(!w->game().anyDieMoving());
        QVERIFY(box2->isEnabled());

        // Hold the second die through the next two rolls.
        click(box2, box2->tickSquare().center());
        QVERIFY(box2->isChecked());
        const int held = child<DieView>(*w, "Dice2")->face();
        rollOnce(*w);
        QVERIFY(box2->isChecked());
        rollOnce(*w);
        QCOMPARE(child<DieView>(*w, "Dice2")->face(), held);

        // The third roll hides the button and clears the holds.
        QVERIFY(!roll->isVisible());
        QCOMPARE(label4->text(), QStringLiteral("3"));
        QCOMPARE(text(*w, "Rolllabel"), QStringLiteral("Enter your score"));
        QVERIFY(!box2->isChecked());
        QVERIFY(!box2->isEnabled());

        const DiceValues dice = w->game().diceValues();
        const int expected = static_cast<int>(std::count(dice.begin(), dice.end(), 6)) * 6;
        click(child<ImageButton>(*w, "Scoresix"));
        QCOMPARE(text(*w, "SIXr"), QString::number(expected));
        QCOMPARE(text(*w, "TOT1"), QString::number(expected));
        QCOMPARE(text(*w, "TOT4"), QString::number(expected));
        QCOMPARE(text(*w, "Label1"), QStringLiteral("1"));
        QCOMPARE(label4->text(), QStringLiteral("0"));
        QVERIFY(roll->isVisible());
        QVERIFY(!child<ImageButton>(*w, "Scoresix")->isEnabled());
        QVERIFY(child<QAction>(*w, "Undo2")->isEnabled());
    }

    // The refusal speaks the language in use; its caption is the program's.
    void entryBeforeTheFirstRollIsRefused_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("English") << int(Language::English) << QStringLiteral("Roll dice first!");
        QTest::newRow("French") << int(Language::French)
                                << QStringLiteral("Lancez les dés d'abord !");
    }
    void entryBeforeTheFirstRollIsRefused()
    {
        QFETCH(int, language);
        QFETCH(QString, message);
        auto w = makeWindow();
        w->switchLanguage(Language(language));
        BoxAnswerer boxes;
        click(child<ImageButton>(*w, "scoreluckr"));
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().title, QStringLiteral("Kwintessa"));
        QCOMPARE(boxes.seen.first().text, message);
        QVERIFY(child<ImageButton>(*w, "scoreluckr")->isEnabled());
        QCOMPARE(text(*w, "Label1"), QStringLiteral("0"));
        QVERIFY(!child<QAction>(*w, "Undo2")->isEnabled());
    }

    // Undo brings back the roll count of the entry and the prompt for it,
    // in the language in use.
    void undoFromTheMenu_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("rolls");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("first roll")
            << int(Language::English) << 1 << QStringLiteral("Roll the dice or Score");
        QTest::newRow("third roll")
            << int(Language::English) << 3 << QStringLiteral("Enter your score");
        QTest::newRow("first roll, French")
            << int(Language::French) << 1 << QStringLiteral("Lancer les dés ou inscrire");
        QTest::newRow("third roll, French")
            << int(Language::French) << 3 << QStringLiteral("Entrer vos points");
    }
    void undoFromTheMenu()
    {
        QFETCH(int, language);
        QFETCH(int, rolls);
        QFETCH(QString, prompt);
        auto w = makeWindow();
        w->switchLanguage(Language(language));
        for (int i = 0; i < rolls; ++i)
            rollOnce(*w);
        click(child<ImageButton>(*w, "scoreluckr"));
        const QString chance = text(*w, "luckr");
        QVERIFY(chance.toInt() >= 5);
        QCOMPARE(text(*w, "TOT3"), chance);

        // Ctrl+Z is the shortcut of "Undo last score entry".
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(*w, "luckr"), QStringLiteral("0"));
        QCOMPARE(text(*w, "TOT3"), QStringLiteral("0"));
        QCOMPARE(text(*w, "TOT4"), QStringLiteral("0"));
        QCOMPARE(text(*w, "Label1"), QStringLiteral("0"));
        QCOMPARE(text(*w, "Label4"), QString::number(rolls));
        QCOMPARE(text(*w, "Rolllabel"), prompt);
        QCOMPARE(child<RoundedButton>(*w, "Roll")->isVisible(), rolls < 3);
        QVERIFY(child<ImageButton>(*w, "scoreluckr")->isEnabled());
        QVERIFY(!child<QAction>(*w, "Undo2")->isEnabled());

        // A disabled item's shortcut does nothing: a second Ctrl+Z changes nothing.
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(*w, "Label1"), QStringLiteral("0"));
        QCOMPARE(text(*w, "Label4"), QString::number(rolls));
    }

    // The splash screen greets the player at the window's first activation
    // only: neither a later activation nor a new game brings it back.
    void splashGreetsAtTheFirstActivationOnly()
    {
        TForm1 w(std::make_unique<Game>(1));
        QWidget splash;
        w.setSplashScreen(&splash);
        w.show();
        w.activateWindow();
        QTRY_VERIFY(splash.isVisible());
        splash.hide();

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w.NewGame1Click();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QApplication::processEvents();
        QVERIFY(!splash.isVisible());
    }

    void theThirteenthEntryEndsTheGame()
    {
        auto w = makeWindow(3);
        QSignalSpy opened(child<QAction>(*w, "Showhighestscore1"), &QAction::triggered);
        static const char *const buttons[] = {
            "ScoreAce",       "Scoretwo",      "Scorethree",  "scorefour",  "scorefive",
            "Scoresix",       "scorebrelanr",  "scorecarrer", "Scorefullr", "Scoresmallsuiter",
            "Scorebigsuiter", "scorequintakr", "scoreluckr"};
        for (const char *name : buttons) {
            rollOnce(*w);
            click(child<ImageButton>(*w, name));
        }
        QCOMPARE(text(*w, "Label1"), QStringLiteral("13"));
        QVERIFY(!child<RoundedButton>(*w, "Roll")->isVisible());
        QVERIFY(child<RoundedButton>(*w, "newgame")->isVisible());
        QCOMPARE(opened.count(), 1);
        // Undo stays available after the last entry.
        QVERIFY(child<QAction>(*w, "Undo2")->isEnabled());

        // New game, by its button.
        click(child<RoundedButton>(*w, "newgame"));
        QVERIFY(child<RoundedButton>(*w, "Roll")->isVisible());
        QVERIFY(!child<RoundedButton>(*w, "newgame")->isVisible());
        QCOMPARE(text(*w, "Label1"), QStringLiteral("0"));
        QCOMPARE(text(*w, "TOT4"), QStringLiteral("0"));
        QVERIFY(!child<QAction>(*w, "Undo2")->isEnabled());
    }

    // The advisor is told about the game after handlers, follows the switch,
    // opens with F6, and its hold marks show only while its window is shown.
    void advisorIsWiredIn()
    {
        auto w = makeWindow();
        QWidget advisorWindow;
        int observed = 0;
        Language followed = Language(99);
        w->setAdvisor(&advisorWindow, [&](const Game &) { ++observed; });
        w->interfaceLanguage().follow(&advisorWindow, [&](Language l) { followed = l; });
        QCOMPARE(followed, Language::English);
        const int before = observed;
        rollOnce(*w);
        QVERIFY(observed > before);
        w->French1Click();
        QCOMPARE(followed, Language::French);

        auto *dice2 = child<DieView>(*w, "Dice2");
        w->setHoldAdvice(0b00010);
        QVERIFY(!dice2->adviceMark()); // the advisor's window is closed
        QTest::keyClick(w.get(), Qt::Key_F6);
        QVERIFY(advisorWindow.isVisible());
        QTRY_VERIFY(dice2->adviceMark());
        QVERIFY(!child<DieView>(*w, "Dice1")->adviceMark());
        QVERIFY(!child<HoldBox>(*w, "Box2")->isChecked()); // advice never holds a die
        advisorWindow.hide();
        QTRY_VERIFY(!dice2->adviceMark());
    }

    // While a die turns, the window's clock gives it a new face about every
    // 60 ms, never the same face twice in a row; a click stops that die alone.
    void diceTurnOnTheClock()
    {
        auto w = makeWindow(11);
        auto *clock = child<QTimer>(*w, "DiceClock");
        QCOMPARE(clock->interval(), 60);
        QVERIFY(!clock->isActive());

        auto *dice1 = child<DieView>(*w, "Dice1");
        QList<int> faces{dice1->face()};
        connect(clock, &QTimer::timeout, this, [&] { faces.append(dice1->face()); });
        click(child<RoundedButton>(*w, "Roll"));
        QVERIFY(clock->isActive());
        QTRY_VERIFY(faces.size() > 12);
        for (int i = 1; i < faces.size(); ++i)
            QVERIFY2(faces[i] != faces[i - 1], "a turning die showed the same face twice");

        click(dice1); // stops at its next tick, the others turn on
        QTRY_VERIFY(!w->game().die(0).moving());
        QVERIFY(w->game().die(1).moving());
        const int settled = dice1->face();
        QTest::qWait(200);
        QCOMPARE(dice1->face(), settled);

        click(child<RoundedButton>(*w, "Roll"));
        QTRY_VERIFY(!clock->isActive());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
