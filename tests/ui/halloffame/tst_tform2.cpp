// The high-score window under the offscreen platform: layout, texts in both
// languages, the end-of-game flow with the file checked byte for byte, and
// the failure paths with their message boxes. CUPS_SERVER points nowhere in
// this test's environment, so there is never a default printer here.
#include "boxanswerer.h"
#include "fakehallhost.h"
#include "marquee.h"
#include "shadowlabel.h"
#include "smallmount.h"
#include "tablefolder.h"
#include "tform2.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kwintessa;

namespace {

// Five name and score pairs, each line ended by CR LF. Tests compare the file with it byte for
// byte after a confirmed reset. The names are stored one byte per character: the byte A4 comes
// back in a label as U+00A4, as missingFileAtCreation checks.
const QByteArray kDefaultBytes = "Fizzbang\r\n1\r\n=\xA4=KO=\xA4=\r\n1\r\nGrumpus\r\n1\r\n"
                                 "Comet\r\n1\r\nTofu :)\r\n1\r\n";
// Setting this caption before a showing is enough to turn the window French, even while the host's
// language is English; scoreLine relies on that.
const QString kFrenchCaption = QString::fromUtf8("Meilleurs r\u00E9sultats");

} // namespace

// Each test writes the highscore file, sets the host's turns and total, builds a window over both
// and then compares labels, message boxes and file bytes. The order matters: the constructor
// already fills the table labels from the file, while the score line, the language and the
// name-entry panel are settled when the window is shown.
class TestTForm2 : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that init() can replace it, which gives each test and each data row a
    // fresh folder.
    std::unique_ptr<TableFolder> m_table;
    // Must exist before a window is created, because a missing file already raises boxes in the
    // constructor. Tests queue replies in `answers` and read what was shown from `seen` or
    // texts().
    std::unique_ptr<BoxAnswerer> m_boxes;
    // The window gets this object's address, so a test can change the turns or the total between
    // two showings and the next show() picks them up. As a member it outlives the windows, which
    // are local to the test functions.
    FakeHallHost m_host;

    // Write the highscore file before calling this, unless the test wants the boxes for a missing
    // file. The window is not shown yet.
    std::unique_ptr<TForm2> makeForm()
    {
        return std::make_unique<TForm2>(&m_host, nullptr, m_table->folder());
    }
    // A wrong name or type ends the whole program through qFatal. QVERIFY is no use here, since it
    // leaves the function with a plain return and this one has to return a pointer.
    template <typename T = QWidget> static T *child(const TForm2 &form, const char *name)
    {
        T *w = form.findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // Tries label, button and line edit in turn, as findChild gives null when the name exists but
    // the type does not match. What is left must be the marquee, so an unknown name ends in the
    // qFatal of child().
    static QString text(const TForm2 &form, const char *name)
    {
        if (auto *label = form.findChild<QLabel *>(QString::fromLatin1(name)))
            return label->text();
        if (auto *button = form.findChild<QAbstractButton *>(QString::fromLatin1(name)))
            return button->text();
        if (auto *edit = form.findChild<QLineEdit *>(QString::fromLatin1(name)))
            return edit->text();
        return child<Marquee>(form, name)->text();
    }
    // Returns names and scores alternating from the first place down: RxLabel1 is the first name,
    // RxLabel2 the first score. Place p therefore sits at indexes 2p - 2 and 2p - 1, and mid(0, 2)
    // is the first place.
    static QStringList table(const TForm2 &form)
    {
        QStringList texts;
        // The temporary byte array lives until the end of the whole statement, so the pointer from
        // constData() stays valid during the call to text().
        for (int n = 1; n <= 10; ++n)
            texts << text(form, QStringLiteral("RxLabel%1").arg(n).toLatin1().constData());
        return texts;
    }
    // Takes the name field's visibility as the answer and insists that the banner and OK agree
    // with it. isVisible() is false for a child of a hidden window, so show the window before
    // relying on the answer.
    static bool panelShown(const TForm2 &form)
    {
        const bool shown = child(form, "Edit1")->isVisible();
        if (child(form, "welcomescroll")->isVisible() != shown ||
            child(form, "BitBtn1")->isVisible() != shown)
            qFatal("the name-entry panel is not shown or hidden as one");
        return shown;
    }
    // Types `text` key by key, accented letters too.
    static void type(QWidget *widget, const QString &text)
    {
        // The character travels as the event's text with an unknown key code. A tab or an escape
        // therefore arrives as a character to insert, not as a key that moves the focus or closes
        // something.
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    // A game over with `total` as its final score, window shown.
    std::unique_ptr<TForm2> showGameOver(const QString &total)
    {
        // 13 turns count as a finished game; with 12 the score line still speaks of the current
        // score, as the rows of scoreLine_data show.
        m_host.turns = 13;
        m_host.total = total;
        auto form = makeForm();
        form->show();
        return form;
    }

private slots:
    // Runs before each test function and once more for each data row. If the folder check fails,
    // Qt Test does not run the test itself.
    void init()
    {
        m_table = std::make_unique<TableFolder>();
        QVERIFY(m_table->isValid());
        // Assigned in place, so turns, total, language and visibility left over from the previous
        // test go back to their defaults.
        m_host = FakeHallHost();
        m_boxes = std::make_unique<BoxAnswerer>();
    }

    // Runs after a failed or skipped test too. The test's own window is gone by then, so no box of
    // its can still be open when the answerer goes.
    void cleanup() { m_boxes.reset(); }

    // --- Layout --------------------------------------------------------------

    void layout_data()
    {
        // The row's tag is the control's object name, which layout() reads back with
        // currentDataTag(); only the parent and the rectangle need columns.
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QRect>("geometry");
        auto row = [](const char *name, const char *parent, QRect r) {
            QTest::newRow(name) << QString::fromLatin1(parent) << r;
        };
        row("Bevel1", "Form2", {0, 8, 241, 265});
        row("RxLabel11", "Form2", {8, 16, 225, 25});
        row("RxLabel13", "Form2", {24, 48, 137, 21});
        row("RxLabel14", "Form2", {168, 48, 65, 25});
        // Five places 32 pixels apart, each with a name label and a score label. Place 0 gives
        // RxLabel1 and RxLabel2 at y = 80, place 4 gives RxLabel9 and RxLabel10 at y = 208.
        for (int place = 0; place < 5; ++place) {
            const int y = 80 + 32 * place;
            QTest::addRow("RxLabel%d", 2 * place + 1) << "Form2" << QRect(8, y, 167, 20);
            QTest::addRow("RxLabel%d", 2 * place + 2) << "Form2" << QRect(192, y, 38, 20);
        }
        row("BitBtn3", "Form2", {136 - 128, 240, 121, 25});
        row("BitBtn4", "Form2", {136, 240, 97, 25});
        row("bmpPanel1", "Form2", {248, 8, 233, 265});
        // Rectangles are relative to the parent control. The banner at x = 120 in a panel that
        // starts at x = 248 stands at x = 368 in the window.
        row("welcomescroll", "bmpPanel1", {120, 8, 105, 18});
        row("Edit1", "bmpPanel1", {120, 32, 105, 21});
        row("BitBtn1", "bmpPanel1", {152, 56, 73, 25});
        row("BitBtn2", "Form2", {400, 280, 75, 25});
    }

    void layout()
    {
        QFETCH(QString, parentName);
        QFETCH(QRect, geometry);
        m_table->writeFile(kTable100);
        auto form = showGameOver(QStringLiteral("254"));
        // The lookup asks for a plain QWidget, so one test body serves labels, buttons, the bevel
        // and the panel alike.
        const QWidget *w = child(*form, QTest::currentDataTag());
        QCOMPARE(w->parentWidget()->objectName(), parentName);
        QCOMPARE(w->geometry(), geometry);
    }

    // Checks what holds right after construction, before any showing: a separate window that does
    // not block the main one, with its caption, icon, size and fonts set and no score marked as
    // saved.
    void windowBasics()
    {
        m_table->writeFile(kTable100);
        auto form = makeForm();
        QVERIFY(form->isWindow());
        QVERIFY(!form->isModal());
        QCOMPARE(form->size(), QSize(482, 313));
        QCOMPARE(form->windowTitle(), QStringLiteral("High Score"));
        QVERIFY(!form->windowIcon().isNull());
        QCOMPARE(form->font().pixelSize(), 11);
        QCOMPARE(form->font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(child(*form, "RxLabel12")->pos(), QPoint(0, 288));
        QCOMPARE(child(*form, "RxLabel11")->font().pixelSize(), 21);
        QCOMPARE(child(*form, "RxLabel1")->font().pixelSize(), 16);
        QVERIFY(!form->scoresaved());
        QVERIFY(!panelShown(*form));
    }

    // --- Texts -----------------------------------------------------------------

    void scoreLine_data()
    {
        // The panel column is true only where 13 turns are played and the score earns a place. 587
        // would beat Ann's 100 but stays without a panel at 12 turns, and final scores of 0 and 1
        // are too low. The singular "point" is expected for 0 in English, the plural for 1 in
        // French.
        QTest::addColumn<int>("turns");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("panel");
        QTest::newRow("final, en")
            << 13 << "254" << false << "Your final score is : 254 points" << true;
        QTest::newRow("final 0, en")
            << 13 << "0" << false << "Your final score is : 0 point" << false;
        QTest::newRow("final 1, fr")
            << 13 << "1" << true << "Votre score final est de : 1 points" << false;
        QTest::newRow("current 0, en")
            << 0 << "0" << false << "Your current score is : 0 point" << false;
        QTest::newRow("current, fr")
            << 12 << "587" << true << "Votre score pour l'instant est de : 587 points" << false;
    }

    void scoreLine()
    {
        QFETCH(int, turns);
        QFETCH(QString, total);
        QFETCH(bool, french);
        QFETCH(QString, line);
        QFETCH(bool, panel);
        m_table->writeFile(kTable100);
        m_host.turns = turns;
        m_host.total = total;
        auto form = makeForm();
        // The host's language stays English here, so a French score line can only come from the
        // caption.
        if (french)
            form->setWindowTitle(kFrenchCaption);
        form->show();
        // Showing the window hides the main window through the host; closing it brings the main
        // window back, which closeWithoutOkThenReopen checks.
        QVERIFY(!m_host.mainVisible);
        QCOMPARE(text(*form, "RxLabel12"), line);
        QCOMPARE(panelShown(*form), panel);
        // Ann is still first even in the row where 254 earns the top place: the labels take the
        // new entry only when OK is pressed.
        QCOMPARE(table(*form).mid(0, 2), (QStringList{"Ann", "100"}));
        QVERIFY(m_boxes->seen.isEmpty());
    }

    // Follows a switch to French and back. Captions and texts change at once, but language()
    // changes only at the next show(), which reads the caption.
    void frenchTextsFollowTheCaption()
    {
        m_table->writeFile(kTable100);
        m_host.lang = Language::French;
        m_host.turns = 13;
        m_host.total = QStringLiteral("254");
        auto form = makeForm();
        // What the main window's switch to French tells the window: the
        // caption and the texts.
        form->languageSwitched(Language::French);
        QCOMPARE(form->windowTitle(), kFrenchCaption);
        QCOMPARE(form->language(), Language::English); // taken over at the next showing
        form->show();

        QCOMPARE(form->language(), Language::French);
        QCOMPARE(form->windowTitle(), kFrenchCaption);
        QCOMPARE(text(*form, "RxLabel11"), QStringLiteral("Les meilleurs"));
        QCOMPARE(text(*form, "RxLabel13"), QStringLiteral("NOM"));
        QCOMPARE(text(*form, "RxLabel14"), QStringLiteral("POINTS"));
        QCOMPARE(text(*form, "Edit1"), QStringLiteral("nom du joueur"));
        QCOMPARE(text(*form, "welcomescroll"),
                 QString::fromUtf8("Vous avez atteind un r\u00E9sultat exeptionnel. "
                                   "F\u00E9licitation!!! Veuillez entrer votre nom."));
        QCOMPARE(text(*form, "BitBtn1"), QStringLiteral("OK"));
        QCOMPARE(text(*form, "BitBtn2"), QStringLiteral("&Fermer"));
        QCOMPARE(text(*form, "BitBtn3"), QStringLiteral("&Effacer les scores"));
        QCOMPARE(text(*form, "BitBtn4"), QStringLiteral("&Imprimer"));
        QCOMPARE(text(*form, "RxLabel12"), QStringLiteral("Votre score final est de : 254 points"));
        QVERIFY(panelShown(*form));

        // The messages follow too: the reset question the main window's
        // language, the print failure the window's own.
        m_boxes->answers = {QMessageBox::Abort};
        const BoxAnswerer &boxes = *m_boxes;
        // The queued Abort refuses the reset, so the table survives and the print attempt that
        // follows fails for want of a printer, not for want of a file.
        child<QPushButton>(*form, "BitBtn3")->click();
        child<QPushButton>(*form, "BitBtn4")->click();
        QCOMPARE(boxes.texts(), (QStringList{"Voulez-vous vraiment effacer les meilleurs scores ?",
                                             "Impossible d'imprimer"}));

        // Back to English, by the caption and the window's own text routine.
        form->hide();
        form->setWindowTitle(QStringLiteral("High Score"));
        // The texts turn English here while language() still says French, since the window has not
        // been shown again. The host's language stays French throughout, so the final English
        // comes from the caption alone.
        form->languageenglish();
        QCOMPARE(text(*form, "RxLabel11"), QStringLiteral("Hall of fame"));
        QCOMPARE(text(*form, "BitBtn3"), QStringLiteral("&Reset scores"));
        QCOMPARE(form->language(), Language::French);
        form->show();
        QCOMPARE(form->language(), Language::English);
    }

    // The first showing makes the window French. A caption that is neither of the two known ones
    // leaves that choice alone at the second showing, and the texts stay French with it.
    void otherCaptionKeepsTheLanguage()
    {
        m_table->writeFile(kTable100);
        auto form = makeForm();
        form->setWindowTitle(kFrenchCaption);
        form->show();
        form->hide();
        form->setWindowTitle(QStringLiteral("Something else"));
        form->show();
        QCOMPARE(form->language(), Language::French);
        QCOMPARE(text(*form, "RxLabel11"), QStringLiteral("Les meilleurs"));
    }

    // --- The end of a game --------------------------------------------------------

    void nameEntry_data()
    {
        // `shown` holds characters and `firstLine` the bytes saved for them in the Windows-1252
        // code page, so U+00E9 on the screen is expected as the single byte E9 in the file.
        QTest::addColumn<QString>("typed");  // typed first, key by key
        QTest::addColumn<QString>("pasted"); // then pasted with Ctrl+V, when not empty
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("firstLine");
        auto row = [](const char *tag, const QString &typed, const QString &pasted,
                      const QString &shown, const QByteArray &firstLine) {
            QTest::newRow(tag) << typed << pasted << shown << firstLine;
        };
        row("typing replaces the placeholder", "Zo\u00E9", "", "Zo\u00E9", "Zo\xE9");
        row("OK at once keeps the placeholder", "", "", "player's name", "player's name");
        row("typing stops at eleven", "ABCDEFGHIJKLMNOP", "", "ABCDEFGHIJK", "ABCDEFGHIJK");
        row("a paste over the placeholder stops at eleven", "", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJK",
            "ABCDEFGHIJK");
        // Three typed letters leave room for eight of the pasted sixteen, A to H.
        row("a paste stops at eleven", "Zoe", "ABCDEFGHIJKLMNOP", "ZoeABCDEFGH", "ZoeABCDEFGH");
        // What the file cannot hold never reaches the field: shown is stored.
        row("typed characters outside the code page", "\u0141uk\u263A\u0151", "", "uk", "uk");
        // The euro sign is kept, as the code page has it at byte 80. The smiling face, the emoji,
        // which is two UTF-16 units, the line end and the NUL are dropped. The NUL is appended as
        // a QChar because one inside the literal would end the string there.
        row("pasted characters outside the code page and line ends", "",
            QString("\u20ACva\r\nZ\u263A\U0001F600o\u00EB") + QChar(0) + u'!', "\u20ACvaZo\u00EB!",
            "\x80vaZo\xEB!");
        // The name is one line: line breaks and other control characters are
        // dropped from a paste, the rest is kept, and only what is kept counts
        // towards the eleven.
        row("pasted CR LF", "", "Ev\r\nil", "Evil", "Evil");
        row("pasted CR, LF, TAB", "", "\rA\nB\tC\n", "ABC", "ABC");
        // Only the escape character itself goes. The "[31m" behind it is ordinary text and stays,
        // so seven characters remain.
        row("pasted NUL, other C0 controls and DEL", "",
            QString("A") + QChar(0) + "B\x01\x07\x08\x0B\x0C\x1B[31mC\x1F\x7F", "AB[31mC",
            "AB[31mC");
        // Entry is stricter than reading: a byte 81 already in the file is shown as U+0081, as
        // absurdFileOpensTheWindow expects, but the same character is not accepted into the name
        // field.
        row("pasted C1 controls the code page leaves undefined", "",
            "\u0081Z\u008D\u008F\u0090\u009Do\u0085", "Zo", "Zo");
        // The twelve leading line-break characters must not use up room. "Zo" plus nine letters of
        // the pasted name makes eleven, which cuts its last "e"; if the breaks counted, none of
        // the name would fit.
        row("pasted lines after a typed name", "Zo", "\r\n\r\n\r\n\r\n\r\n\r\nMarguerite\r\n",
            "ZoMarguerit", "ZoMarguerit");
        row("typed control characters", "Z\t\x01o\x1B\x7F", "", "Zo", "Zo");
        // These four lie above U+00FF yet have single bytes in the code page, so a filter that
        // merely kept Latin-1 would fail this row.
        row("the code page's own letters are kept", "\u0152\u0161\u017D\u2122", "",
            "\u0152\u0161\u017D\u2122", "\x8C\x9A\x8E\x99");
    }

    // Plays the whole end of a game: the panel appears, a name is typed or pasted, Enter records
    // it, and then file, labels and flags are compared.
    void nameEntry()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QByteArray, firstLine);
        m_table->writeFile(kTable100);
        const BoxAnswerer &boxes = *m_boxes;
        auto form = showGameOver(QStringLiteral("254"));
        QVERIFY(!m_host.mainVisible);
        QVERIFY(panelShown(*form));
        QVERIFY(child<Marquee>(*form, "welcomescroll")->isRunning());
        auto *edit = child<QLineEdit>(*form, "Edit1");
        QCOMPARE(edit->text(), QStringLiteral("player's name"));
        // The placeholder is fully selected, which is why the first key or a paste replaces it
        // instead of adding to it.
        QCOMPARE(edit->selectedText(), edit->text());
        // Qt reports a focus widget only for an active window, so the focus is checked after
        // waiting for activation.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTRY_COMPARE(QApplication::focusWidget(), edit);

        type(edit, typed);
        if (!pasted.isEmpty()) {
            // Replaces the placeholder while it is still selected.
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        // Compared before Enter is pressed, so a wrong character is blamed on the field and not on
        // the saving.
        QCOMPARE(edit->text(), shown);
        QTest::keyClick(edit, Qt::Key_Return); // OK is the default button

        // 254 goes in above Ann and the others move down one place. The file keeps five places, so
        // Dee with 70 becomes the last.
        QCOMPARE(m_table->fileBytes(), firstLine +
                                           "\r\n254\r\nAnn\r\n100\r\nBob\r\n90\r\nCid\r\n80\r\n"
                                           "Dee\r\n70\r\n");
        QCOMPARE(table(*form).mid(0, 4), (QStringList{shown, "254", "Ann", "100"}));
        QVERIFY(!panelShown(*form));
        QVERIFY(form->scoresaved());
        QVERIFY(boxes.seen.isEmpty());
    }

    // Enter presses the button that has the focus; anywhere else it presses
    // OK, the window's default button, while the name-entry panel is shown,
    // and nothing while it is hidden.
    void enterPressesTheFocusedButtonElseOk_data()
    {
        // Each row names the control with the focus and the one button Enter may press. The last
        // two rows hide the panel: a focused button still answers, but with no focus OK must not
        // be pressed unseen.
        QTest::addColumn<bool>("gameOver");   // with a score that earns a place: the panel shows
        QTest::addColumn<QString>("focused"); // empty: no control has the focus
        QTest::addColumn<QString>("pressed"); // empty: no button
        QTest::newRow("name field") << true << "Edit1"
                                    << "BitBtn1";
        QTest::newRow("OK") << true << "BitBtn1"
                            << "BitBtn1";
        QTest::newRow("Close") << true << "BitBtn2"
                               << "BitBtn2";
        QTest::newRow("Reset scores") << true << "BitBtn3"
                                      << "BitBtn3";
        QTest::newRow("Print") << true << "BitBtn4"
                               << "BitBtn4";
        QTest::newRow("no control") << true << ""
                                    << "BitBtn1";
        QTest::newRow("panel hidden, Print") << false << "BitBtn4"
                                             << "BitBtn4";
        QTest::newRow("panel hidden, no control") << false << ""
                                                  << "";
    }

    void enterPressesTheFocusedButtonElseOk()
    {
        QFETCH(bool, gameOver);
        QFETCH(QString, focused);
        QFETCH(QString, pressed);
        m_table->writeFile(kTable100);
        // The total is the same in both cases, so the number of turns alone decides whether the
        // panel shows.
        m_host.turns = gameOver ? 13 : 5;
        m_host.total = QStringLiteral("254");
        auto form = makeForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(panelShown(*form), gameOver);
        // With no control focused the key goes to the window itself, which is where the default
        // button has to be found.
        QWidget *target = form.get();
        if (focused.isEmpty()) {
            if (QWidget *f = QApplication::focusWidget())
                f->clearFocus();
        } else {
            target = child(*form, qPrintable(focused));
            target->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), target);
        }

        // Counts clicks on all four buttons, so a second button pressed by the same key, or one
        // button pressed twice, fails the comparison. An empty `pressed` leaves the expected map
        // empty, meaning no click at all.
        QMap<QString, int> clicks;
        for (const char *name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"})
            connect(child<QPushButton>(*form, name), &QPushButton::clicked, this,
                    [&clicks, name] { ++clicks[QLatin1String(name)]; });
        QTest::keyClick(target, Qt::Key_Return);
        QMap<QString, int> expected;
        if (!pressed.isEmpty())
            expected[pressed] = 1;
        QCOMPARE(clicks, expected);
        // Reset scores was asked and refused; nothing recorded but by OK.
        QCOMPARE(m_table->fileBytes() == kTable100, pressed != QLatin1String("BitBtn1"));
    }

    void closeWithoutOkThenReopen_data()
    {
        QTest::addColumn<bool>("closeButton");
        QTest::newRow("Close button") << true;
        QTest::newRow("window closed") << false;
    }

    // Leaving without OK must record nothing, and reopening must offer the place afresh rather
    // than keep the typed name or insert the score a second time.
    void closeWithoutOkThenReopen()
    {
        QFETCH(bool, closeButton);
        m_table->writeFile(kTable100);
        auto form = showGameOver(QStringLiteral("85"));
        QVERIFY(panelShown(*form));
        // 85 falls between Bob's 90 and Cid's 80, hence the third place.
        QCOMPARE(form->store().fields().rank, 3);
        type(child(*form, "Edit1"), QStringLiteral("Unsaved"));

        if (closeButton)
            child<QPushButton>(*form, "BitBtn2")->click();
        else
            QVERIFY(form->close());
        QVERIFY(!form->isVisible());
        QVERIFY(m_host.mainVisible);
        QCOMPARE(m_table->fileBytes(), kTable100);

        form->show();
        QVERIFY(!m_host.mainVisible);
        QVERIFY(panelShown(*form));
        QCOMPARE(text(*form, "Edit1"), QStringLiteral("player's name"));
        QCOMPARE(form->store().fields().rank, 3);
        // The pending entry stands in the store under the placeholder, so the abandoned "Unsaved"
        // has left no trace there.
        QCOMPARE(form->store().name(3), QStringLiteral("player's name"));
    }

    // After OK the same game must not be offered a place again, however often the window is
    // reopened, until a new game starts.
    void okThenReopen()
    {
        m_table->writeFile(kTable100);
        auto form = showGameOver(QStringLiteral("254"));
        child<QPushButton>(*form, "BitBtn1")->click();
        child<QPushButton>(*form, "BitBtn2")->click();

        // Someone else's table in the file meanwhile: the reopened window shows
        // the file, and no panel, as this game's score is recorded.
        m_table->writeFile("Max\r\n300\r\nAnn\r\n100\r\nBob\r\n90\r\nCid\r\n80\r\nDee\r\n70\r\n");
        form->show();
        QVERIFY(!panelShown(*form));
        QCOMPARE(table(*form).mid(0, 4), (QStringList{"Max", "300", "Ann", "100"}));

        // A new game on the main window clears the flag: the same final score
        // would be offered a place again.
        form->hide();
        form->newGameStarted();
        form->show();
        QVERIFY(panelShown(*form));
        // The file now begins with Max at 300 and Ann at 100, so 254 comes second instead of
        // first.
        QCOMPARE(form->store().fields().rank, 2);
        QVERIFY(m_boxes->seen.isEmpty());
    }

    // A reset while a place is offered rewrites the file and the labels, but the entry waiting for
    // a name survives it.
    void resetWhilePanelShownThenOk()
    {
        m_table->writeFile(kTable100);
        // A tie on purpose: Cid already has 80, and the new entry must end up below him.
        auto form = showGameOver(QStringLiteral("80"));
        QVERIFY(panelShown(*form));

        m_boxes->answers = {QMessageBox::Yes};
        const BoxAnswerer &boxes = *m_boxes;
        child<QPushButton>(*form, "BitBtn3")->click();
        QCOMPARE(boxes.seen.size(), 1);
        const BoxAnswerer::Seen &question = boxes.seen.first();
        QCOMPARE(question.title, QStringLiteral("Kwintessa"));
        QCOMPARE(question.text, QStringLiteral("Do you really wish to reset scores?"));
        QCOMPARE(question.icon, QMessageBox::Question);
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::Abort);
        QCOMPARE(question.defaultButton, QMessageBox::Yes);
        QCOMPARE(m_table->fileBytes(), kDefaultBytes);
        QCOMPARE(table(*form).first(), QStringLiteral("Fizzbang"));
        QVERIFY(panelShown(*form));

        // The question took the window's activation, and with it, when Qt gets
        // to it, the field's selection: the player selects the placeholder
        // again and types over it.
        static_cast<QLineEdit *>(child(*form, "Edit1"))->selectAll();
        type(child(*form, "Edit1"), QStringLiteral("Zoe"));
        child<QPushButton>(*form, "BitBtn1")->click();
        // OK writes the table worked out at the showing, with the new name in it, and so replaces
        // the default table the reset had just stored. Zoe follows Cid, as an equal score ranks
        // after the earlier one.
        QCOMPARE(m_table->fileBytes(),
                 QByteArray("Ann\r\n100\r\nBob\r\n90\r\nCid\r\n80\r\nZoe\r\n80\r\n"
                            "Dee\r\n70\r\n"));
    }

    void scoreThatIsNoIntegerEndsTheShowing_data()
    {
        // In these files the text where a score belongs is no number. The message quotes that
        // text: up to 64 characters whole, as the third row checks at the limit, and beyond that
        // the first 64 followed by an ellipsis.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty file") << QByteArray() << "'' is not a valid integer value";
        QTest::newRow("markup score")
            << QByteArray("A\r\n<b>9</b>\r\n") << "'<b>9</b>' is not a valid integer value";
        const QString digits64(64, u'7');
        QTest::newRow("64 digits shown whole")
            << "A\r\n" + digits64.toLatin1() << "'" + digits64 + "' is not a valid integer value";
        // More than the reader keeps: the box shows the start of what it read.
        QTest::newRow("a line of ten megabytes, cut")
            << "A\r\n" + QByteArray(10 * 1024 * 1024, '7')
            << "'" + digits64 + "\u2026' is not a valid integer value";
    }

    // Creation accepts the bad file without a word and the showing reports it. The scores already
    // read are converted before the file is read again, so a failure there leaves labels and panel
    // as they were.
    void scoreThatIsNoIntegerEndsTheShowing()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        m_table->writeFile(file);
        const BoxAnswerer &boxes = *m_boxes;
        auto form = makeForm();
        QVERIFY(boxes.seen.isEmpty());
        const QStringList before = table(*form);
        // A good table in the file now: the showing must not get to read it.
        m_table->writeFile(kTable100);

        m_host.turns = 13;
        m_host.total = QStringLiteral("254");
        form->show();
        QVERIFY(form->isVisible());
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().text, message);
        QCOMPARE(boxes.seen.first().icon, QMessageBox::Critical);
        QCOMPARE(boxes.seen.first().title, QStringLiteral("Kwintessa"));
        // Plain text makes the box show the tags of "<b>9</b>" literally instead of a bold 9.
        QCOMPARE(boxes.seen.first().format, Qt::PlainText);
        // 254 after 13 turns would earn a place in the good table now on disk, so a hidden panel
        // shows that the showing stopped early.
        QVERIFY(!panelShown(*form));
        QCOMPARE(table(*form), before);
        // A label takes no more than it can show, whatever the file holds.
        for (const QString &shown : before)
            QVERIFY(shown.size() <= 4096);
    }

    void missingFileAtCreation_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("Abort") << false;
    }

    void missingFileAtCreation()
    {
        QFETCH(bool, yes);
        // Replies are used in order: the first closes the notice about the missing file, the
        // second answers the reset question that follows it.
        m_boxes->answers = {QMessageBox::Ok, yes ? QMessageBox::Yes : QMessageBox::Abort};
        const BoxAnswerer &boxes = *m_boxes;
        auto form = makeForm();
        QCOMPARE(boxes.texts(), (QStringList{"Highscore file doesn't exist!",
                                             "Do you really wish to reset scores?"}));
        QCOMPARE(boxes.seen.first().title, QStringLiteral("Kwintessa"));
        QCOMPARE(boxes.seen.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        if (yes) {
            QCOMPARE(m_table->fileBytes(), kDefaultBytes);
            QCOMPARE(table(*form).mid(0, 4),
                     (QStringList{"Fizzbang", "1", QString::fromUtf8("=\u00A4=KO=\u00A4="), "1"}));
        } else {
            QVERIFY(!QFile::exists(m_table->path()));
            // With the reset refused no file is made and the labels keep their initial filler,
            // eleven W's and a zero. Printing then has to fail with its own message.
            QCOMPARE(table(*form).mid(0, 2), (QStringList{"WWWWWWWWWWW", "0"}));
            child<QPushButton>(*form, "BitBtn4")->click();
            QCOMPARE(boxes.texts().last(), QStringLiteral("Impossible to print"));
        }
    }

    void failedSaveIsReportedThenPrinted()
    {
        m_table->writeFile(kTable100);
        auto form = showGameOver(QStringLiteral("254"));
        // Removed after the window has read it and before OK: saving to a file that is gone fails
        // instead of creating a new one.
        QVERIFY(m_table->remove());

        const BoxAnswerer &boxes = *m_boxes;
        child<QPushButton>(*form, "BitBtn1")->click();
        QCOMPARE(boxes.texts(),
                 (QStringList{"Impossible to save the Highscore file!", "Impossible to print"}));
        // The score counts as saved although the write failed, and the labels below show the new
        // entry. The print attempt also follows regardless, hence the second box.
        QVERIFY(form->scoresaved());
        QCOMPARE(table(*form).mid(0, 2), (QStringList{"player's name", "254"}));
    }

    void saveOnADiskThatRefuses_data()
    {
        QTest::addColumn<bool>("reset"); // Reset scores, or OK
        QTest::addColumn<bool>("full");  // a full disk, or a read-only one
        QTest::addColumn<bool>("french");
        // Holds text and detail by turns, with an empty string for a box without detail. In the
        // French reset row the "Cannot create file" text stays English and only its detail is
        // translated.
        QTest::addColumn<QStringList>("told");                   // each box's text and detail
        const QString path = QStringLiteral("%1/highscore.txt"); // %1: the disk's folder
        QTest::newRow("OK, full disk")
            << false << true << false
            << QStringList{"Impossible to save the Highscore file!", "The disk is full.",
                           "Impossible to print", ""};
        QTest::newRow("OK, read-only disk, French")
            << false << false << true
            << QStringList{"Impossible de sauver le fichier Highscore",
                           "Le disque est en lecture seule.", "Impossible d'imprimer", ""};
        QTest::newRow("Reset, full disk, French")
            << true << true << true
            << QStringList{"Voulez-vous vraiment effacer les meilleurs scores ?", "",
                           "Cannot create file " + path, "Le disque est plein."};
        QTest::newRow("Reset, read-only disk")
            << true << false << false
            << QStringList{"Do you really wish to reset scores?", "", "Cannot create file " + path,
                           "The disk is read-only."};
    }
    // OK and Reset scores on a full disk or a read-only one: the table on the
    // disk stays as it was, and the player is told why, in the language in
    // use.
    void saveOnADiskThatRefuses()
    {
        QFETCH(bool, reset);
        QFETCH(bool, full);
        QFETCH(bool, french);
        QFETCH(QStringList, told);
        SmallMount disk;
        // Where the small disk cannot be mounted the test is skipped with the reason, not failed.
        if (!disk.isMounted())
            QSKIP(disk.reason().c_str());
        // The table has to be on the disk before the disk is filled or made read-only; afterwards
        // it could not be written.
        QVERIFY(disk.put("highscore.txt", kTable100.toStdString()));
        QVERIFY(full ? disk.fill() : disk.makeReadOnly());
        const QString folder = QString::fromStdString(disk.path());
        m_host.turns = 13;
        m_host.total = QStringLiteral("254");
        m_host.lang = french ? Language::French : Language::English;
        // The disk is the table's place whether or not it can be written.
        TForm2 form(&m_host, nullptr, folder, folder);
        if (french)
            form.setWindowTitle(kFrenchCaption);
        form.show();
        QVERIFY(panelShown(form));
        if (reset)
            m_boxes->answers = {QMessageBox::Yes};

        child<QPushButton>(form, reset ? "BitBtn3" : "BitBtn1")->click();
        QStringList seen;
        for (const BoxAnswerer::Seen &box : m_boxes->seen)
            seen << box.text << box.detail;
        // Joining makes one string of each list, so a single arg() can put the disk's folder in
        // place of %1. The OK rows contain no %1 and keep their text.
        QCOMPARE(seen.join(u'|'), told.join(u'|').arg(folder));
        QFile file(folder + "/highscore.txt");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), kTable100);
    }

    void absurdFileOpensTheWindow()
    {
        // One name of megabytes, then thousands of lines.
        const QByteArray hugeName(3 * 1024 * 1024, 'W');
        QByteArray file = hugeName + "\r\n1\r\n";
        for (int i = 0; i < 20000; ++i)
            file += "\x80\x81<b>\r";
        m_table->writeFile(file);
        auto form = showGameOver(QStringLiteral("254"));
        QVERIFY(form->isVisible());
        // The store keeps the whole name of three megabytes, while the label takes a beginning of
        // it. The label must therefore be a non-empty prefix, not an equal text.
        QCOMPARE(form->store().shownText(1).size(), hugeName.size());
        const QString shown = text(*form, "RxLabel1");
        QVERIFY(!shown.isEmpty());
        QVERIFY(form->store().shownText(1).startsWith(shown));
        QCOMPARE(text(*form, "RxLabel3"), QString::fromUtf8("\u20AC\u0081<b>"));
        // The third place's score text is no integer.
        QCOMPARE(m_boxes->texts(),
                 QStringList{QString::fromUtf8("'\u20AC\u0081<b>' is not a valid integer value")});
    }

    void namesAreShownAsPlainText()
    {
        // Strings that a label guessing its own format could render as markup, hiding tags or
        // turning "&amp;" into "&". The window is not shown, as its labels are filled at creation.
        const QByteArray names[] = {"<b>x</b>", "<img src=\"nothing.png\">", "&amp; <br>",
                                    "<a href=\"x\">y</a>", "<i>"};
        QByteArray file;
        for (const QByteArray &name : names)
            file += name + "\r\n1\r\n";
        m_table->writeFile(file);
        auto form = makeForm();
        for (int place = 0; place < 5; ++place) {
            const auto *label = child<ShadowLabel>(
                *form, QStringLiteral("RxLabel%1").arg(2 * place + 1).toLatin1().constData());
            QCOMPARE(label->text(), QString::fromLatin1(names[place]));
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
    }
    // --- What a screen reader hears -------------------------------------------

    // The window is a dialog named by its caption whose description is the
    // score line and, while a place is offered, the banner; the name field
    // tells its text whole, as one run, with the placeholder selected; after
    // OK, Close, which takes the keyboard, tells the place recorded.
    void aReaderHearsTheEndOfAGame_data()
    {
        // 95 fits between Ann's 100 and Bob's 90 and so earns place 2. 12 earns none, and that row
        // ends early, after the window's own description has been checked.
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<QString>("place");
        QTest::newRow("a place earned") << "95" << true << "Place 2: Zed, 95";
        QTest::newRow("no place") << "12" << false << "";
    }
    void aReaderHearsTheEndOfAGame()
    {
        QFETCH(QString, total);
        QFETCH(bool, placed);
        QFETCH(QString, place);
        m_table->writeFile(kTable100);
        auto form = showGameOver(total);
        // The interface belongs to Qt's accessibility cache, so the test must not delete it.
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form.get());
        QCOMPARE(window->role(), QAccessible::Dialog);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("High Score"));
        const QString line = QStringLiteral("Your final score is : %1 points").arg(total);
        const QString banner = QStringLiteral(
            "You've reached a high score. Congratulation!!! Please, enter your name.");
        QCOMPARE(window->text(QAccessible::Description),
                 placed ? line + QStringLiteral(". ") + banner : line);
        auto *close = child<QPushButton>(*form, "BitBtn2");
        if (!placed) {
            QCOMPARE(close->accessibleDescription(), QString());
            return;
        }

        QAccessibleInterface *field =
            QAccessible::queryAccessibleInterface(child<QLineEdit>(*form, "Edit1"));
        QCOMPARE(field->role(), QAccessible::EditableText);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("NAME"));
        QAccessibleTextInterface *text = field->textInterface();
        QVERIFY(text);
        const int length = text->characterCount();
        QCOMPARE(text->text(0, length), QStringLiteral("player's name"));
        int start = -1;
        int end = -1;
        // The end offset is exclusive: for the 13 characters of "player's name" the selection runs
        // from 0 to 13.
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, length));
        // Asks at the start, the middle and the last character (0, 6 and 12). Each must report the
        // same run over the whole text, or a reader would speak the name in pieces.
        for (int offset : {0, length / 2, length - 1}) {
            text->attributes(offset, &start, &end);
            QCOMPARE(std::pair(start, end), std::pair(0, length));
        }
        // Changes the name the way assistive software would, without key events, and the field
        // itself must then hold it.
        field->editableTextInterface()->replaceText(0, length, QStringLiteral("Zed"));
        QCOMPARE(child<QLineEdit>(*form, "Edit1")->text(), QStringLiteral("Zed"));

        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(child<QLineEdit>(*form, "Edit1"), Qt::Key_Return);
        // OK hides the panel and with it the focused field, so the focus has to land on Close,
        // whose description tells the recorded place.
        QTRY_COMPARE(QApplication::focusWidget(), close);
        QCOMPARE(close->accessibleDescription(), place);
        QCOMPARE(window->text(QAccessible::Description), line);

        // Opened again for a new game, Close tells nothing of the old one.
        form->hide();
        form->newGameStarted();
        // Still 13 turns, but a score of 1 earns no place, so nothing but the reopening can have
        // cleared the old description.
        m_host.total = QStringLiteral("1");
        form->show();
        QCOMPARE(close->accessibleDescription(), QString());
    }
};

// Creates the QApplication the widgets need and runs the private slots in order of declaration.
// The include below it supplies the meta-object code, needed because the Q_OBJECT class is
// declared in a source file and not in a header.
QTEST_MAIN(TestTForm2)
#include "tst_tform2.moc"
