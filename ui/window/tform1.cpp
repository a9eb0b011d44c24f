#include "tform1.h"

#include "announcer.h"
#include "centreonscreen.h"
#include "cheatbox.h"
#include "controltexts.h"
#include "dicetray.h"
#include "hintrouter.h"
#include "scoresheet.h"
#include "spokentexts.h"
#include "svgart.h"
#include "tablecolour.h"
#include "texts.h"
#include "tform2.h"
#include "windowfont.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

namespace kwintessa {

namespace {

using Handler = void (TForm1::*)();

// The handlers of the five dice, by die index.
const Handler kDieHandlers[5] = {&TForm1::Dice1Click, &TForm1::Dice2Click, &TForm1::Dice3Click,
                                 &TForm1::Dice4Click, &TForm1::Dice5Click};

// The handler of each category's button.
struct EntryHandler
{
    Category category;
    Handler handler;
};
constexpr EntryHandler kEntryHandlers[] = {
    {Category::Ace, &TForm1::ScoreAceClick},
    {Category::Two, &TForm1::ScoretwoClick},
    {Category::Three, &TForm1::ScorethreeClick},
    {Category::Four, &TForm1::scorefourClick},
    {Category::Five, &TForm1::scorefiveClick},
    {Category::Six, &TForm1::ScoresixClick},
    {Category::ThreeOfAKind, &TForm1::scorebrelanrClick},
    {Category::FourOfAKind, &TForm1::scorecarrerClick},
    {Category::FullHouse, &TForm1::ScorefullrClick},
    {Category::SmallStraight, &TForm1::ScoresmallsuiterClick},
    {Category::LargeStraight, &TForm1::ScorebigsuiterClick},
    {Category::Quintak, &TForm1::scorequintakrClick},
    {Category::Chance, &TForm1::scoreluckrClick},
};
static_assert(coversEveryCategoryInOrder(kEntryHandlers), "one handler per category, in id order");

// The item of each language in the menu Options, Language.
struct LanguageItem
{
    Language language;
    const char *name;
    QKeyCombination key;
    const char *flag;
    Handler handler;
};
const LanguageItem kLanguageItems[] = {
    {Language::English, "English1", Qt::CTRL | Qt::Key_E, ":/menu/flag-gb.svg",
     &TForm1::English1Click},
    {Language::French, "French1", Qt::CTRL | Qt::Key_F, ":/menu/flag-fr.svg",
     &TForm1::French1Click},
};
static_assert(std::size(kLanguageItems) == std::size_t(kLanguageCount));

} // namespace

TForm1::TForm1(std::unique_ptr<Game> game, QWidget *parent)
    : QMainWindow(parent), m_game(game ? std::move(game) : std::make_unique<Game>())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(texts::text(texts::TextId::ProgramName, Language::English));
    setFont(windowFont());
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setAutoFillBackground(true);
    client->setMinimumSize(0, 0);
    setCentralWidget(client);

    m_language = new InterfaceLanguage(this);
    // Drawn in this order, so the cheat box lies over the other two.
    m_tray = new DiceTray(*m_language, client);
    connect(m_tray, &DiceTray::rollClicked, this, &TForm1::Rollclick);
    connect(m_tray, &DiceTray::newGameClicked, this, &TForm1::newgameclick);
    connect(m_tray, &DiceTray::dieClicked, this,
            [this](int index) { (this->*kDieHandlers[index])(); });
    connect(m_tray, &DiceTray::holdClicked, this, &TForm1::holdClick);
    m_sheet = new ScoreSheet(*m_language, client);
    connect(m_sheet, &ScoreSheet::categoryClicked, this,
            [this](Category category) { (this->*rowOf(kEntryHandlers, category).handler)(); });
    connect(m_sheet, &ScoreSheet::titleDoubleClicked, this, &TForm1::RxLabel1DblClick);
    m_cheatBox = new CheatBox(*m_language, client);
    connect(m_cheatBox, &CheatBox::closeClicked, this, &TForm1::BitBtn1Click);
    connect(m_cheatBox, &CheatBox::doItClicked, this, &TForm1::BitBtn3Click);
    connect(m_cheatBox, &CheatBox::okClicked, this, &TForm1::BitBtn2Click);
    buildMenu();

    m_statusBar1 = new QStatusBar(this);
    m_statusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar1->setSizeGripEnabled(false);
    m_statusBar1->setFixedHeight(kStatusBarHeight);
    m_statusText = new QLabel(m_statusBar1);
    m_statusText->setObjectName(QStringLiteral("StatusText"));
    m_statusText->setTextFormat(Qt::PlainText);
    // A long hint is cut, it never widens the window.
    m_statusText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_statusText->setMinimumWidth(1);
    m_statusBar1->addWidget(m_statusText, 1);
    setStatusBar(m_statusBar1);
    m_statusBar1->hide();

    applyTexts(Language::English);
    // The window's part of a switch comes before any other window's.
    connect(m_language, &InterfaceLanguage::changed, this, &TForm1::languageSwitched);

    m_announcer = new Announcer(this);
    m_announcer->setObjectName(QStringLiteral("Announcer"));

    m_diceClock = new QTimer(this);
    m_diceClock->setObjectName(QStringLiteral("DiceClock"));
    m_diceClock->setInterval(60);
    m_diceClock->setTimerType(Qt::PreciseTimer);
    connect(m_diceClock, &QTimer::timeout, this, &TForm1::tick);

    FormCreate();
}

TForm1::~TForm1() = default;

// The model has set up the first game when it was made; the window adds its
// hints, routed to the status bar, its colour and the height without the
// status bar, and shows the game.
void TForm1::FormCreate()
{
    m_hints = new HintRouter(this);
    connect(m_hints, &HintRouter::hintChanged, this, &TForm1::showstatushint);
    m_chosenColour = Qt::black;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kDefaultColour);
    centralWidget()->setPalette(pal);
    resize(kClientWidth, height());
    setClientHeight(kClientHeight);
    refresh();
}

void TForm1::setAdvisor(QWidget *window, std::function<void(const Game &)> observe)
{
    m_advisor = window;
    if (window)
        window->installEventFilter(this); // its marks show only while it is shown
    m_observe = std::move(observe);
    observeForAdvisor();
}

void TForm1::setHighScoreWindow(TForm2 *form2)
{
    m_form2 = form2;
    // Its caption and texts follow each switch; it takes the language itself
    // from its caption when it is next shown.
    if (form2)
        m_language->follow(form2,
                           [form2](Language language) { form2->languageSwitched(language); });
}

void TForm1::setHoldAdvice(unsigned mask)
{
    m_holdAdvice = mask;
    showHoldAdvice();
}

void TForm1::showHoldAdvice()
{
    const unsigned shown = (m_advisor && m_advisor->isVisible()) ? m_holdAdvice : 0;
    m_tray->setAdviceMarks(shown);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_advisor && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        QTimer::singleShot(0, this, &TForm1::showHoldAdvice);
    return QMainWindow::eventFilter(watched, event);
}

// --- The menu ------------------------------------------------------------

void TForm1::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    auto menu = [this](QWidget *parentMenu, const char *name) {
        auto *m = new QMenu(this);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        if (auto *mb = qobject_cast<QMenuBar *>(parentMenu))
            mb->addMenu(m);
        else
            qobject_cast<QMenu *>(parentMenu)->addMenu(m);
        return m;
    };
    auto item = [this](QMenu *m, const char *name, const QKeySequence &key, const char *icon,
                       void (TForm1::*handler)()) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        if (icon)
            a->setIcon(SvgArt::icon(QLatin1String(icon)));
        connect(a, &QAction::triggered, this, handler);
        m->addAction(a);
        addAction(a); // shortcuts work while the menu bar is closed
        return a;
    };
    auto separator = [this](QMenu *m, const char *name) {
        QAction *s = m->addSeparator();
        s->setObjectName(QLatin1String(name));
        s->setParent(this);
    };

    QMenu *file1 = menu(bar, "File1");
    item(file1, "NewGame1", Qt::Key_F2, ":/menu/newgame.svg", &TForm1::NewGame1Click);
    item(file1, "Exit1", QKeySequence(Qt::CTRL | Qt::Key_X), ":/menu/exit.svg",
         &TForm1::Exit1Click);

    QMenu *undo1 = menu(bar, "Undo1");
    m_undo2 = item(undo1, "Undo2", QKeySequence(Qt::CTRL | Qt::Key_Z), ":/menu/undo.svg",
                   &TForm1::Undo2Click);

    QMenu *option1 = menu(bar, "Option1");
    m_showhints = item(option1, "Showhints", Qt::Key_F3, nullptr, &TForm1::ShowhintsClick);
    m_showhints->setCheckable(true);
    m_showhints->setChecked(true);
    m_status = item(option1, "Status", Qt::Key_F4, nullptr, &TForm1::StatusClick);
    m_status->setCheckable(true);
    m_status->setChecked(false);
    separator(option1, "N1");
    item(option1, "Backgroundcolour1", Qt::Key_F11, ":/menu/colours.svg",
         &TForm1::Backgroundcolour1Click);
    m_resetbc =
        item(option1, "resetbc", Qt::Key_F12, ":/menu/resetcolours.svg", &TForm1::resetbcClick);
    m_resetbc->setVisible(false);
    m_resetbc->setEnabled(false);
    separator(option1, "N2");
    QMenu *language1 = menu(option1, "Language1");
    for (const LanguageItem &l : kLanguageItems) {
        m_languageItems[languageIndex(l.language)] =
            item(language1, l.name, QKeySequence(l.key), l.flag, l.handler);
    }
    enableLanguageItems(Language::English);
    separator(option1, "N3");
    m_showhighestscore1 =
        item(option1, "Showhighestscore1", Qt::Key_F5, nullptr, &TForm1::Showhighestscore1Click);
    m_advice1 = item(option1, "Advice1", Qt::Key_F6, ":/menu/advice.svg", &TForm1::Advice1Click);

    QMenu *about1 = menu(bar, "About1");
    item(about1, "About2", Qt::Key_F1, ":/menu/about.svg", &TForm1::About2Click);

    m_undo2->setEnabled(false);
}

// Puts the catalogue's texts of `language` on every control that shows one:
// the menu's here, the others in their parts of the window.
void TForm1::applyTexts(Language language)
{
    applyControlTexts(this, language, Qt::FindDirectChildrenOnly);
    m_tray->applyLanguage();
    m_sheet->applyLanguage();
    m_cheatBox->applyLanguage();
}

void TForm1::enableLanguageItems(Language inUse)
{
    for (const Language l : kLanguages)
        m_languageItems[languageIndex(l)]->setEnabled(l != inUse);
}

// Sets the height below the menu bar, status bar not counted; the width stays
// what it is (the player may have widened the window).
void TForm1::setClientHeight(int height)
{
    const int menuHeight = menuBar()->sizeHint().height();
    const int statusHeight = m_statusBar1->isVisibleTo(this) ? kStatusBarHeight : 0;
    resize(width(), menuHeight + height + statusHeight);
}

// --- HallOfFameHost ------------------------------------------------------

int TForm1::turncounter() const
{
    return m_game->fields().turncounter;
}

QString TForm1::finalScoreText() const
{
    return m_sheet->finalScoreText();
}

Language TForm1::language() const
{
    return m_language->language();
}

void TForm1::hideMainWindow()
{
    hide();
}

void TForm1::showMainWindow()
{
    show();
    activateWindow(); // the keyboard comes back with the window
}

// --- The game ------------------------------------------------------------

void TForm1::Rollclick()
{
    m_game->pressRoll();
    refresh();
}

void TForm1::diceClick(int index)
{
    m_game->stopDie(index);
    refresh();
}

void TForm1::holdClick(int index)
{
    m_game->toggleHold(index);
    refresh();
}

void TForm1::scoreEntry(Category category)
{
    // An entry made from the keyboard gives it back to the table for the
    // next turn, before the entered category closes under it.
    const bool fromSheet = m_sheet->isAncestorOf(QApplication::focusWidget());
    const EntryOutcome outcome = m_game->enterScore(category);
    if (fromSheet && (outcome == EntryOutcome::Entered || outcome == EntryOutcome::GameOver)) {
        m_tray->refresh(*m_game);
        m_tray->focusPressButton(*m_game);
    }
    refresh();
    if (outcome == EntryOutcome::Entered || outcome == EntryOutcome::GameOver)
        m_announcer->announce(spoken::tableNews(*m_game, language()));
    switch (outcome) {
    case EntryOutcome::Refused: {
        QMessageBox box(QMessageBox::NoIcon, texts::text(texts::TextId::ProgramName, language()),
                        texts::text(texts::TextId::RollDiceFirst, language()), QMessageBox::Ok,
                        this);
        box.setObjectName(QStringLiteral("RefusalBox"));
        box.setTextFormat(Qt::PlainText);
        box.exec();
        break;
    }
    case EntryOutcome::GameOver:
        // endofgame: the menu command opens the hall of fame.
        m_showhighestscore1->trigger();
        break;
    case EntryOutcome::Ignored:
    case EntryOutcome::Entered:
        break;
    }
}

void TForm1::newgameclick()
{
    if (m_form2)
        m_form2->newGameStarted();
    m_game->newGame();
    refresh();
    // A new game starts at Roll: a keyboard left on the sheet (by an undo)
    // would press a category there instead.
    if (m_sheet->isAncestorOf(QApplication::focusWidget()))
        m_tray->focusPressButton(*m_game);
    m_announcer->announce(texts::text(texts::TextId::NewGameNews, language()));
}

void TForm1::Exit1Click()
{
    close();
}

void TForm1::Undo2Click()
{
    const auto category = categoryOfId(m_game->fields().scoretype);
    const bool keyboardHere = isAncestorOf(QApplication::focusWidget());
    const bool undone = m_game->undoLastEntry();
    refresh();
    if (!undone || !category)
        return;
    const QString news = spoken::undoNews(*m_game, *category, language());
    // The keyboard goes to the category taken back, which says so.
    m_sheet->tellReopened(*category, news, keyboardHere);
    m_announcer->announce(news);
}

void TForm1::tick()
{
    const unsigned changed = m_game->tickDice();
    for (int i = 0; i < 5; ++i) {
        if (changed & (1u << i))
            m_tray->refreshDie(*m_game, i);
    }
    // A die that settles changes what a screen reader is told of the dice.
    if (changed) {
        m_tray->refreshNews(*m_game);
        m_sheet->refreshDice(*m_game);
    }
    if (!m_game->anyDieMoving()) {
        m_diceClock->stop();
        observeForAdvisor();
        // The dice have settled: a reader hears them wherever the focus is.
        m_announcer->announce(spoken::diceNews(*m_game, language()));
    }
}

void TForm1::updateClock()
{
    if (m_game->anyDieMoving()) {
        if (!m_diceClock->isActive())
            m_diceClock->start();
    } else {
        m_diceClock->stop();
    }
}

// Shows the model's values on every control.
void TForm1::refresh()
{
    m_tray->refresh(*m_game);
    m_sheet->refresh(*m_game);
    m_undo2->setEnabled(m_game->undoEnabled());
    updateClock();
    observeForAdvisor();
}

void TForm1::observeForAdvisor()
{
    if (m_observe && !m_game->anyDieMoving())
        m_observe(*m_game);
}

// --- Windows of the program ----------------------------------------------

void TForm1::Showhighestscore1Click()
{
    if (m_form2)
        m_form2->show();
}

void TForm1::About2Click()
{
    if (!m_aboutBox)
        return;
    m_aboutBox->show();
    m_aboutBox->raise();
    m_aboutBox->activateWindow();
}

void TForm1::Advice1Click()
{
    if (!m_advisor)
        return;
    if (!m_advisor->isVisible()) {
        // Beside the main window, on its right.
        const QRect frame = frameGeometry();
        m_advisor->move(frame.right() + 8, frame.top());
    }
    m_advisor->show();
    m_advisor->raise();
    observeForAdvisor();
    // The keyboard goes to the advice, which a reader reads; each F6 reads
    // it anew.
    m_advisor->activateWindow();
}

void TForm1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // FormActivate: the splash screen greets the player once per run.
        if (m_firstactivate) {
            m_firstactivate = false;
            if (m_splash) {
                m_splash->show();
                m_splash->raise();
            }
        }
    }
    QMainWindow::changeEvent(event);
}

void TForm1::showEvent(QShowEvent *event)
{
    if (!m_centred) {
        m_centred = true;
        centreOnScreen(this, ScreenArea::Available);
        m_tray->focusPressButton(*m_game); // the keyboard starts on Roll
    }
    QMainWindow::showEvent(event);
}

// --- Language ------------------------------------------------------------

// The language is set, and every window that follows it is told: this one
// first, then the high-score window, then the advisor's.
void TForm1::switchLanguage(Language target)
{
    m_language->setLanguage(target);
}

void TForm1::languageSwitched(Language target)
{
    enableLanguageItems(target);
    applyTexts(target);
    // The roll caption and the prompt follow from the model's roll state and
    // roll count, in the new language.
    refresh();
    m_announcer->announce(texts::text(texts::TextId::LanguageNews, target));
}

// --- Display options -----------------------------------------------------

void TForm1::ShowhintsClick()
{
    // The menu toggles its own check mark; the application switch follows.
    m_hints->setTooltipsEnabled(m_showhints->isChecked());
}

void TForm1::StatusClick()
{
    const bool on = m_status->isChecked();
    m_statusBar1->setVisible(on);
    setClientHeight(kClientHeight);
    if (on)
        m_hints->update();
}

void TForm1::showstatushint(const QString &hint)
{
    QString line = hint;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_statusText->setText(line);
}

void TForm1::Backgroundcolour1Click()
{
    QColorDialog dialog(m_chosenColour, this);
    dialog.setObjectName(QStringLiteral("ColorDialog1"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // The custom colours the player left at the last confirmed choice, and
    // nothing else: every slot comes from this window, empty ones white.
    const auto offerCustomColours = [this] {
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, i < m_customColours.size() ? m_customColours.at(i)
                                                                       : QColor(Qt::white));
    };
    offerCustomColours();
    if (dialog.exec() == QDialog::Accepted) {
        m_chosenColour = dialog.selectedColor();
        m_customColours.clear();
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            m_customColours.append(QColorDialog::customColor(i));
        paintproc();
    } else {
        offerCustomColours();
    }
    m_resetbc->setVisible(true);
    m_resetbc->setEnabled(true);
}

void TForm1::resetbcClick()
{
    m_resetbc->setVisible(false);
    m_resetbc->setEnabled(false);
    m_chosenColour = kDefaultColour;
    paintproc();
}

void TForm1::paintproc()
{
    const QColor c = m_chosenColour;
    m_tray->setColour(c);
    m_cheatBox->setColour(c);
    fillBackground(centralWidget(), c);
    m_sheet->setColour(c);

    // The window is minimised and at once restored to its normal state.
    showMinimized();
    showNormal();
    activateWindow();
}

// --- The cheat box -------------------------------------------------------

void TForm1::RxLabel1DblClick()
{
    // Opened from the keyboard (Enter on the title), the box takes it.
    QWidget *focus = QApplication::focusWidget();
    const bool fromKeyboard = m_sheet->isAncestorOf(focus);
    if (!m_cheatBox->isVisible())
        m_focusBeforeCheatBox = isAncestorOf(focus) ? focus : nullptr;
    m_cheatBox->show();
    m_cheatBox->raise();
    if (fromKeyboard)
        m_cheatBox->focusFirstControl();
}

void TForm1::hideCheatBox()
{
    // Given back before the box hides, which would pass the keyboard on to
    // whatever follows it.
    if (m_cheatBox->isAncestorOf(QApplication::focusWidget()))
        giveKeyboardBackFromCheatBox();
    m_cheatBox->hide();
}

void TForm1::giveKeyboardBackFromCheatBox()
{
    // Where the keyboard was before the box opened, or else the table's
    // button (Roll, New Game), or else the first open category; never the
    // title, where the next Enter would open the box again.
    QWidget *before = m_focusBeforeCheatBox;
    if (before && before->isVisible() && before->isEnabled() && !m_sheet->isTitle(before) &&
        !m_cheatBox->isAncestorOf(before)) {
        before->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!m_tray->focusPressButton(*m_game))
        m_sheet->focusFirstCategory();
}

void TForm1::putCheatFaces()
{
    m_game->setDiceFaces(m_cheatBox->faces());
    refresh();
}

void TForm1::BitBtn1Click()
{
    hideCheatBox();
}

void TForm1::BitBtn2Click()
{
    putCheatFaces();
    hideCheatBox();
}

void TForm1::BitBtn3Click()
{
    putCheatFaces();
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    // Keys the focused control left alone. None of them is a shortcut or an
    // access key of the menu, in any language.
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!plain) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    const bool digit = key >= Qt::Key_1 && key <= Qt::Key_5;
    if (event->isAutoRepeat() && (key == Qt::Key_Space || digit)) {
        // A held key acts once: its repeats would start and stop the dice,
        // or hold and release a die, as long as it is held.
        event->accept();
        return;
    }
    if (enter && m_cheatBox->isVisible()) {
        // OK is the default button of the cheat box: Enter presses it while
        // the box is shown, unless a focused button took the key first.
        m_cheatBox->pressDefaultButton();
    } else if (key == Qt::Key_Escape && m_cheatBox->isVisible()) {
        BitBtn1Click();
    } else if (key == Qt::Key_Space) {
        // The table's button: Roll, or New Game once the game is over. (Enter
        // presses it when it has the focus; elsewhere Enter is kept for the
        // cheat box's default button.)
        if (m_game->rollShown())
            Rollclick();
        else if (m_game->newgameShown())
            newgameclick();
    } else if (digit) {
        // The die of that number: stopped while the dice turn, otherwise its
        // hold toggled.
        const int index = key - Qt::Key_1;
        if (m_game->rollState() == RollState::Turning) {
            diceClick(index);
        } else {
            // A hold box that is not the focus is not heard changing.
            const bool held = m_game->hold(index).ticked;
            holdClick(index);
            if (m_game->hold(index).ticked != held)
                m_announcer->announce(spoken::holdNews(*m_game, index, language()));
        }
    } else {
        QMainWindow::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace kwintessa
