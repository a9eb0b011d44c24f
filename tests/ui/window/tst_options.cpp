// The language switch, the display options and the cheat box of the main
// window, driven by control names under the offscreen platform.

#include "controltexts.h"
#include "dieview.h"
#include "hintrouter.h"
#include "holdbox.h"
#include "imagebutton.h"
#include "mainwindowfixture.h"
#include "roundedbutton.h"
#include "shadowlabel.h"
#include "texts.h"
#include "tform1.h"
#include "tform2.h"
#include "tickslider.h"
#include "usersettings.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QGroupBox>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

using namespace kwintessa;

class OptionsTest : public MainWindowFixture
{
    Q_OBJECT

private:
    // A hall of fame of five places, the last at 50, in `folder`.
    static bool writeTable(const QTemporaryDir &folder)
    {
        QFile file(folder.filePath(QStringLiteral("highscore.txt")));
        return file.open(QIODevice::WriteOnly) &&
               file.write(
                   "Ada\r\n250\r\nBob\r\n200\r\nCleo\r\n150\r\nDan\r\n100\r\nEve\r\n50\r\n") > 0;
    }

    // The caption or hint that a control of the window's text table shows.
    static QString shown(TForm1 &w, const ControlTexts &row, bool hint)
    {
        const QLatin1String name(row.control);
        if (auto *action = w.findChild<QAction *>(name, Qt::FindDirectChildrenOnly))
            return action->text();
        QWidget *widget = w.findChild<QWidget *>(name);
        if (!widget)
            return QStringLiteral("<missing %1>").arg(name);
        if (hint)
            return HintRouter::hint(widget);
        if (auto *menu = qobject_cast<QMenu *>(widget))
            return menu->title();
        if (auto *label = qobject_cast<QLabel *>(widget))
            return label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            return button->text();
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            return group->title();
        return QStringLiteral("<unknown kind>");
    }
    static void verifyTable(TForm1 &w, Language language)
    {
        for (const ControlTexts &row : controlTexts()) {
            if (row.caption != ControlTexts::kNone)
                QCOMPARE(shown(w, row, false), row.captionText(language));
            if (row.hint != ControlTexts::kNone)
                QCOMPARE(shown(w, row, true), row.hintText(language));
        }
    }
    static QColor pixel(QWidget *widget, QPoint at)
    {
        return widget->grab().toImage().pixelColor(at * widget->devicePixelRatioF());
    }

private slots:
    void initTestCase()
    {
        // As in the game: the colour dialog writes nothing into the
        // configuration of the user who runs the tests.
        keepNoUserSettings();
        useTheProgramFont();
    }

    void everyTextSwitchesAndSwitchesBack()
    {
        auto w = makeWindow();
        verifyTable(*w, Language::English);
        QTest::keyClick(w.get(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(w->language(), Language::French);
        verifyTable(*w, Language::French);
        // A new game keeps the language; a language the catalogue does not
        // know is refused and changes nothing.
        QTest::keyClick(w.get(), Qt::Key_F2);
        w->switchLanguage(Language(kLanguageCount));
        QCOMPARE(w->language(), Language::French);
        verifyTable(*w, Language::French);
        QCOMPARE(child<ShadowLabel>(*w, QStringLiteral("Rolllabel"))->text(),
                 QStringLiteral("Lancer les dés"));
        QVERIFY(child<QAction>(*w, QStringLiteral("English1"))->isEnabled());
        QVERIFY(!child<QAction>(*w, QStringLiteral("French1"))->isEnabled());
        QCOMPARE(child<QAction>(*w, QStringLiteral("Showhighestscore1"))->text(),
                 QStringLiteral("&Affiche les meilleurs résultats"));
        // Texts the switch never touches.
        QCOMPARE(child<ShadowLabel>(*w, QStringLiteral("quintak"))->text(),
                 QStringLiteral("QUINTAK"));
        QCOMPARE(child<ShadowLabel>(*w, QStringLiteral("RxLabel24"))->text(),
                 QStringLiteral("EXTRA QUINTAK"));
        QCOMPARE(child<QPushButton>(*w, QStringLiteral("BitBtn2"))->text(), QStringLiteral("OK"));

        // The item of the language in use is disabled: its shortcut does nothing.
        QTest::keyClick(w.get(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(w->language(), Language::French);

        QTest::keyClick(w.get(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(w->language(), Language::English);
        verifyTable(*w, Language::English);
        QCOMPARE(child<QAction>(*w, QStringLiteral("Showhighestscore1"))->text(),
                 QStringLiteral("&Show highest score"));
    }

    // Alt+O and a letter open one item of the Options menu: the advisor's
    // item has an access key that no other item of that menu uses, in every
    // language.
    void advisorItemHasAnAccessKeyOfItsOwn_data()
    {
        QTest::addColumn<int>("language");
        for (int language = 0; language < kLanguageCount; ++language)
            QTest::addRow("language %d", language) << language;
    }
    void advisorItemHasAnAccessKeyOfItsOwn()
    {
        QFETCH(int, language);
        auto w = makeWindow();
        w->switchLanguage(Language(language));
        auto accessKey = [](const QString &text) {
            for (int i = 0; i + 1 < text.size(); ++i) {
                if (text.at(i) == QLatin1Char('&')) {
                    if (text.at(i + 1) != QLatin1Char('&'))
                        return text.at(i + 1).toLower();
                    ++i; // "&&" is a plain ampersand
                }
            }
            return QChar();
        };
        const QList<QAction *> items = child<QMenu>(*w, QStringLiteral("Option1"))->actions();
        auto *advice = child<QAction>(*w, QStringLiteral("Advice1"));
        QVERIFY(items.contains(advice));
        const QChar key = accessKey(advice->text());
        QVERIFY2(!key.isNull(), qPrintable(advice->text()));
        for (QAction *item : items) {
            if (item != advice && !item->isSeparator())
                QVERIFY2(accessKey(item->text()) != key,
                         qPrintable(item->text() + QStringLiteral(" and ") + advice->text()));
        }
    }

    // The switch reaches the high-score window whether it is shown or not:
    // its caption and texts change at once, and it works in the new language
    // at its next showing.
    void switchReachesTheHallOfFame()
    {
        QTemporaryDir folder;
        QVERIFY(writeTable(folder));

        auto w = makeWindow();
        TForm2 form2(w.get(), nullptr, folder.path());
        w->setHighScoreWindow(&form2);
        auto *close = form2.findChild<QAbstractButton *>(QStringLiteral("BitBtn2"));
        QVERIFY(close);

        w->French1Click();
        QCOMPARE(form2.windowTitle(), QStringLiteral("Meilleurs résultats"));
        QCOMPARE(close->text(), QStringLiteral("&Fermer"));

        // Shown from the menu during a game: the main window hides, the
        // window speaks French, and closing it brings the main window back.
        QTest::keyClick(w.get(), Qt::Key_F5);
        QTRY_VERIFY(form2.isVisible());
        QVERIFY(!w->isVisible());
        QCOMPARE(form2.language(), Language::French);
        auto *line = form2.findChild<QLabel *>(QStringLiteral("RxLabel12"));
        QVERIFY(line->text().startsWith(QStringLiteral("Votre score pour l'instant est de : ")));
        QVERIFY(!form2.findChild<QWidget *>(QStringLiteral("Edit1"))->isVisible());
        w->English1Click(); // the window is open: its texts change at once
        QCOMPARE(form2.windowTitle(), QStringLiteral("High Score"));
        QCOMPARE(close->text(), QStringLiteral("&Close"));
        close->click();
        QVERIFY(!form2.isVisible());
        QVERIFY(w->isVisible());
    }

    // A game over whose score is recorded: a new game tells the high-score
    // window, which clears scoresaved, so that the next game's score may be
    // recorded too.
    void newGameLetsTheNextScoreBeRecorded()
    {
        QTemporaryDir folder;
        QVERIFY(writeTable(folder));

        // Five sixes in every category in turn: 295 points.
        auto game = std::make_unique<Game>(7u);
        for (Category category : kAllCategories) {
            game->pressRoll();
            game->pressRoll();
            while (game->anyDieMoving())
                game->tickDice();
            game->setDiceFaces({6, 6, 6, 6, 6});
            game->enterScore(category);
        }
        QVERIFY(game->isOver());
        TForm1 w(std::move(game));
        TForm2 form2(&w, nullptr, folder.path());
        w.setHighScoreWindow(&form2);
        w.show();

        w.Showhighestscore1Click();
        QVERIFY(form2.isVisible());
        auto *ok = form2.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
        QVERIFY(ok && ok->isVisible());
        ok->click();
        QVERIFY(form2.scoresaved());
        form2.findChild<QPushButton *>(QStringLiteral("BitBtn2"))->click();
        QVERIFY(w.isVisible());

        w.NewGame1Click();
        QCOMPARE(text(w, QStringLiteral("TOT4")), QStringLiteral("0"));
        QVERIFY(!form2.scoresaved());
    }

    // Each stop shows its count and the prompt for it in the language in
    // use; the roll button reads ready again.
    void promptFollowsTheRollCount_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("stops");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("caption");
        const QString english[] = {"Roll the dice", "Roll the dice or Score",
                                   "Roll the dice or Score", "Enter your score"};
        const QString french[] = {"Lancer les dés", "Lancer les dés ou inscrire",
                                  "Lancer les dés ou inscrire", "Entrer vos points"};
        for (int stops = 0; stops <= 3; ++stops) {
            QTest::addRow("English, %d stops", stops)
                << int(Language::English) << stops << english[stops] << QStringLiteral("Roll Dice");
            QTest::addRow("French, %d stops", stops)
                << int(Language::French) << stops << french[stops]
                << QStringLiteral("Lancer les dés");
        }
    }
    void promptFollowsTheRollCount()
    {
        QFETCH(int, language);
        QFETCH(int, stops);
        QFETCH(QString, prompt);
        QFETCH(QString, caption);
        auto w = makeWindow();
        w->switchLanguage(Language(language));
        for (int i = 0; i < stops; ++i)
            rollOnce(*w);
        QCOMPARE(child<ShadowLabel>(*w, QStringLiteral("Rolllabel"))->text(), prompt);
        QCOMPARE(child<ShadowLabel>(*w, QStringLiteral("Label4"))->text(), QString::number(stops));
        QCOMPARE(child<RoundedButton>(*w, QStringLiteral("Roll"))->text(), caption);
    }

    void rollCaptionAndPromptFollowTheSwitch()
    {
        auto w = makeWindow();
        auto *roll = child<RoundedButton>(*w, QStringLiteral("Roll"));
        auto *prompt = child<ShadowLabel>(*w, QStringLiteral("Rolllabel"));

        w->French1Click(); // ready
        QCOMPARE(roll->text(), QStringLiteral("Lancer les dés"));
        QCOMPARE(prompt->text(), QStringLiteral("Lancer les dés"));
        click(roll); // turning
        QCOMPARE(roll->text(), QStringLiteral("Arrêter les dés"));
        w->English1Click();
        QCOMPARE(roll->text(), QStringLiteral("Stop Dice"));
        w->French1Click();
        click(roll); // the next press stops and counts
        QCOMPARE(roll->text(), QStringLiteral("Lancer les dés"));
        QCOMPARE(prompt->text(), QStringLiteral("Lancer les dés ou inscrire"));
        QTRY_VERIFY(!w->game().anyDieMoving());
        rollOnce(*w);
        rollOnce(*w); // third roll: Roll hidden
        QVERIFY(!roll->isVisible());
        QCOMPARE(prompt->text(), QStringLiteral("Entrer vos points"));
        w->English1Click();
        QCOMPARE(roll->text(), QStringLiteral("Roll Dice"));
        QCOMPARE(prompt->text(), QStringLiteral("Enter your score"));
    }

    void statusBarShowsTheHintUnderThePointer()
    {
        auto w = makeWindow();
        // Tooltips off: the status bar still follows the pointer.
        QTest::keyClick(w.get(), Qt::Key_F3);
        QVERIFY(!child<QAction>(*w, QStringLiteral("Showhints"))->isChecked());
        QVERIFY(!w->hintRouter()->tooltipsEnabled());

        QTest::keyClick(w.get(), Qt::Key_F4);
        auto *bar = child<QStatusBar>(*w, QStringLiteral("StatusBar1"));
        QVERIFY(bar->isVisible());
        QCOMPARE(w->centralWidget()->height(), 525);
        QCOMPARE(bar->height(), 19);

        auto *roll = child<RoundedButton>(*w, QStringLiteral("Roll"));
        QCursor::setPos(roll->mapToGlobal(roll->rect().center()));
        w->hintRouter()->update();
        auto *text = bar->findChild<QLabel *>(QStringLiteral("StatusText"));
        QTRY_COMPARE(text->text(), QStringLiteral("Click here to roll/stop the dice"));
        // A long hint is cut in the bar; it never widens the window.
        auto *sum = child<ShadowLabel>(*w, QStringLiteral("RxLabel23"));
        QCursor::setPos(sum->mapToGlobal(sum->rect().center()));
        w->hintRouter()->update();
        QTRY_VERIFY(text->text().contains(QStringLiteral("FINAL SCORE")));
        QApplication::processEvents();
        QCOMPARE(w->centralWidget()->width(), 402);
        QVERIFY(w->minimumSizeHint().width() <= 402);

        // An empty spot of the score sheet has no hint.
        auto *sheet = child<QGroupBox>(*w, QStringLiteral("GroupBox1"));
        QCursor::setPos(sheet->mapToGlobal(QPoint(370, 20)));
        w->hintRouter()->update();
        QTRY_COMPARE(text->text(), QString());

        // The cheat box's Close shows its hint here, never as a tooltip.
        w->RxLabel1DblClick();
        auto *close = child<QPushButton>(*w, QStringLiteral("BitBtn1"));
        QCOMPARE(close->toolTip(), QString());
        QCursor::setPos(close->mapToGlobal(close->rect().center()));
        w->hintRouter()->update();
        QTRY_COMPARE(text->text(), QStringLiteral("Close the Cheat box"));

        // With tooltips off a tooltip event is swallowed; on again, it shows.
        auto *ace = child<ImageButton>(*w, QStringLiteral("ScoreAce"));
        QHelpEvent off(QEvent::ToolTip, QPoint(2, 2), ace->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(ace, &off);
        QVERIFY(!QToolTip::isVisible());
        QTest::keyClick(w.get(), Qt::Key_F3);
        QHelpEvent on(QEvent::ToolTip, QPoint(2, 2), ace->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(ace, &on);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Click here to score the sum of the ace"));
        QToolTip::hideText();
    }

    // Each toggle sets the height, replacing one the player dragged, and
    // keeps the width the player gave the window.
    void statusBarHeights()
    {
        auto w = makeWindow();
        const int heightWithout = w->height();
        const int widened = w->width() + 150;
        w->resize(widened, heightWithout + 80); // the player drags the frame
        QTest::keyClick(w.get(), Qt::Key_F4);
        QCOMPARE(w->height(), heightWithout + 19);
        QCOMPARE(w->centralWidget()->height(), 525);
        QCOMPARE(w->width(), widened);
        QTest::keyClick(w.get(), Qt::Key_F4);
        QCOMPARE(w->height(), heightWithout);
        QCOMPARE(w->width(), widened);
        QVERIFY(!child<QStatusBar>(*w, QStringLiteral("StatusBar1"))->isVisible());
    }

    void confirmedColourRepaintsTheWindow()
    {
        auto w = makeWindow();
        const QColor chosen(200, 40, 90);
        QColor offered;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            offered = dialog->currentColor();
            dialog->setCurrentColor(chosen);
            dialog->accept();
        });
        QTest::keyClick(w.get(), Qt::Key_F11);
        QCOMPARE(offered, QColor(Qt::black)); // the first opening offers black
        QCOMPARE(w->chosenColour(), chosen);
        auto *resetbc = child<QAction>(*w, QStringLiteral("resetbc"));
        QVERIFY(resetbc->isVisible() && resetbc->isEnabled());

        // Sample the listed controls and the labels that follow the sheet.
        QCOMPARE(pixel(w->centralWidget(), QPoint(4, 4)), chosen);
        QCOMPARE(pixel(child<DieView>(*w, QStringLiteral("Dice3")), QPoint(0, 0)), chosen);
        QCOMPARE(pixel(child<HoldBox>(*w, QStringLiteral("Box1")), QPoint(40, 1)), chosen);
        QCOMPARE(pixel(child<RoundedButton>(*w, QStringLiteral("Roll")), QPoint(68, 16)), chosen);
        // The style shades the inside of a group frame very slightly.
        const QColor sheet =
            pixel(child<QGroupBox>(*w, QStringLiteral("GroupBox1")), QPoint(370, 20));
        QVERIFY2(qAbs(sheet.red() - chosen.red()) <= 4 &&
                     qAbs(sheet.green() - chosen.green()) <= 4 &&
                     qAbs(sheet.blue() - chosen.blue()) <= 4,
                 qPrintable(sheet.name()));
        for (const char *name : {"RxLabel12", "RxLabel27", "TOT4", "ace"}) {
            auto *l = child<ShadowLabel>(*w, QLatin1String(name));
            QCOMPARE(pixel(l, QPoint(l->width() - 1, l->height() - 1)), chosen);
        }
        QCOMPARE(pixel(child<TickSlider>(*w, QStringLiteral("Slider1")), QPoint(1, 1)), chosen);
        // The picture buttons keep their own colours.
        QVERIFY(pixel(child<ImageButton>(*w, QStringLiteral("ScoreAce")), QPoint(2, 2)) != chosen);

        // The reset returns to the default colour and hides the command.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(w.get(), Qt::Key_F12);
        QCOMPARE(w->chosenColour(), QColor(0, 128, 255));
        QVERIFY(!resetbc->isVisible());
        QCOMPARE(pixel(child<DieView>(*w, QStringLiteral("Dice3")), QPoint(0, 0)),
                 QColor(0, 128, 255));
        // F12 is dead again.
        QTest::keyClick(w.get(), Qt::Key_F12);
        QVERIFY(!resetbc->isVisible());
    }

    void cancelledColourDialogOffersTheReset()
    {
        auto w = makeWindow();
        QTimer::singleShot(0, [] {
            if (auto *dialog = QApplication::activeModalWidget())
                qobject_cast<QDialog *>(dialog)->reject();
        });
        w->Backgroundcolour1Click();
        QCOMPARE(w->chosenColour(), QColor(Qt::black));
        QVERIFY(child<QAction>(*w, QStringLiteral("resetbc"))->isVisible());
        QCOMPARE(pixel(w->centralWidget(), QPoint(4, 4)), QColor(0, 128, 255));
    }

    void cheatFacesScoreFiftyInTheFiveOfAKind()
    {
        auto w = makeWindow();
        auto *title = child<ShadowLabel>(*w, QStringLiteral("RxLabel1"));
        QTest::mouseDClick(title, Qt::LeftButton, Qt::NoModifier, title->rect().center());
        auto *cheatbox = child<QGroupBox>(*w, QStringLiteral("Cheatbox"));
        QVERIFY(cheatbox->isVisible());
        for (int i = 1; i <= 5; ++i)
            child<TickSlider>(*w, QStringLiteral("Slider%1").arg(i))->setValue(4);
        QCOMPARE(child<DieView>(*w, QStringLiteral("Dice2C"))->face(), 4);
        QCOMPARE(child<DieView>(*w, QStringLiteral("Dice2"))->face(), 1); // not yet

        rollOnce(*w);
        click(child<QPushButton>(*w, QStringLiteral("BitBtn3"))); // Do It: stays open
        QVERIFY(cheatbox->isVisible());
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(child<DieView>(*w, QStringLiteral("Dice%1").arg(i))->face(), 4);
        click(child<ImageButton>(*w, QStringLiteral("scorequintakr")));
        QCOMPARE(child<ShadowLabel>(*w, QStringLiteral("quintakr"))->text(), QStringLiteral("50"));

        // Enter presses OK while the box is shown; nothing while it is hidden.
        w->setFocus();
        QTest::keyClick(w.get(), Qt::Key_Return);
        QVERIFY(!cheatbox->isVisible());
        QTest::keyClick(w.get(), Qt::Key_Return);
        QVERIFY(!cheatbox->isVisible());

        // Cheat faces and sliders survive a new game and a language switch.
        QTest::keyClick(w.get(), Qt::Key_F2);
        w->French1Click();
        QCOMPARE(child<DieView>(*w, QStringLiteral("Dice4C"))->face(), 4);
        QCOMPARE(child<TickSlider>(*w, QStringLiteral("Slider4"))->value(), 4);
        QCOMPARE(child<DieView>(*w, QStringLiteral("Dice4"))->face(), 1);
    }

    // Enter presses the cheat box's button that has the focus; anywhere else
    // it presses OK, the box's default button, while the box is shown, and
    // nothing while it is hidden.
    void enterInTheCheatBox_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("focused"); // empty: no control has the focus
        QTest::addColumn<bool>("byClick");    // the focus came with a click on it
        QTest::addColumn<QString>("pressed"); // empty: no button
        QTest::newRow("Close") << true << "BitBtn1" << false << "BitBtn1";
        QTest::newRow("Do It") << true << "BitBtn3" << false << "BitBtn3";
        QTest::newRow("Do It, after its click") << true << "BitBtn3" << true << "BitBtn3";
        QTest::newRow("OK") << true << "BitBtn2" << false << "BitBtn2";
        QTest::newRow("slider") << true << "Slider3" << false << "BitBtn2";
        QTest::newRow("no control") << true << "" << false << "BitBtn2";
        QTest::newRow("box hidden") << false << "" << false << "";
    }
    void enterInTheCheatBox()
    {
        QFETCH(bool, shown);
        QFETCH(QString, focused);
        QFETCH(bool, byClick);
        QFETCH(QString, pressed);
        auto w = makeWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        if (shown)
            w->RxLabel1DblClick();
        QWidget *target = w.get();
        if (focused.isEmpty()) {
            if (QWidget *f = QApplication::focusWidget())
                f->clearFocus();
        } else {
            target = child<QWidget>(*w, focused);
            if (byClick)
                click(target);
            else
                target->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), target);
        }

        QMap<QString, int> clicks;
        for (const QString name : {"BitBtn1", "BitBtn2", "BitBtn3"})
            connect(child<QPushButton>(*w, name), &QPushButton::clicked, this,
                    [&clicks, name] { ++clicks[name]; });
        QTest::keyClick(target, Qt::Key_Return);
        QMap<QString, int> expected;
        if (!pressed.isEmpty())
            expected[pressed] = 1;
        QCOMPARE(clicks, expected);
        QCOMPARE(child<QGroupBox>(*w, QStringLiteral("Cheatbox"))->isVisible(),
                 shown && pressed == QLatin1String("BitBtn3"));
    }

    void cheatFacesOnTurningDiceDoNotSurviveTheNextTick()
    {
        auto w = makeWindow();
        w->RxLabel1DblClick();
        for (int i = 1; i <= 5; ++i)
            child<TickSlider>(*w, QStringLiteral("Slider%1").arg(i))->setValue(6);
        click(child<RoundedButton>(*w, QStringLiteral("Roll"))); // the dice turn
        auto *clock = w->findChild<QTimer *>(QStringLiteral("DiceClock"));
        QVERIFY(clock->isActive());
        click(child<QPushButton>(*w, QStringLiteral("BitBtn2"))); // OK
        QCOMPARE(w->game().diceValues(), (DiceValues{6, 6, 6, 6, 6}));
        QSignalSpy ticks(clock, &QTimer::timeout);
        QVERIFY(ticks.wait(500));
        // A turning die never shows the same face twice in a row.
        for (int i = 0; i < 5; ++i)
            QVERIFY(w->game().die(i).face() != 6);
    }
};

QTEST_MAIN(OptionsTest)
#include "tst_options.moc"
