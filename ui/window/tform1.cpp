#include "tform1.h"

#include "bevel.h"
#include "centreonscreen.h"
#include "controltexts.h"
#include "diepainter.h"
#include "dieview.h"
#include "hintrouter.h"
#include "holdbox.h"
#include "imagebutton.h"
#include "roundedbutton.h"
#include "shadowlabel.h"
#include "stepbar.h"
#include "texts.h"
#include "tform2.h"
#include "tickslider.h"
#include "windowfont.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace kwintessa {

namespace {

// The default background colour of the window and its controls.
const QColor kDefaultColour(0, 128, 255);

struct CategoryRow
{
    const char *button;
    const char *caption;
    const char *result;
};

// Ids 1..13 in order: image button, caption label, result label.
const CategoryRow kCategoryRows[13] = {
    {"ScoreAce", "ace", "ACEr"},
    {"Scoretwo", "two", "TWOr"},
    {"Scorethree", "three", "THREEr"},
    {"scorefour", "four", "FOURr"},
    {"scorefive", "five", "FIVEr"},
    {"Scoresix", "six", "SIXr"},
    {"scorebrelanr", "brelan", "brelanr"},
    {"scorecarrer", "carre", "Carrer"},
    {"Scorefullr", "full", "fullr"},
    {"Scoresmallsuiter", "smallstraight", "smallsuiter"},
    {"Scorebigsuiter", "largestraight", "bigsuiter"},
    {"scorequintakr", "quintak", "quintakr"},
    {"scoreluckr", "chance", "luckr"},
};

} // namespace

TForm1::TForm1(std::unique_ptr<Game> game, QWidget *parent)
    : QMainWindow(parent), m_game(game ? std::move(game) : std::make_unique<Game>())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(texts::text(texts::TextId::ProgramName, English));
    setWindowIcon(QIcon(QStringLiteral(":/icons/kwintessa.svg")));
    setFont(windowFont());
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setAutoFillBackground(true);
    client->setMinimumSize(0, 0);
    setCentralWidget(client);

    buildDiceArea(client);
    buildScoreSheet(client);
    buildCheatBox(client);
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

    applyTexts(English);
    // Screen readers find the controls under the names the window gives them.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (qobject_cast<ShadowLabel *>(w) || qobject_cast<RoundedButton *>(w) ||
            qobject_cast<QGroupBox *>(w) || qobject_cast<HoldBox *>(w))
            w->setAccessibleName(w->objectName());
    }

    m_diceClock = new QTimer(this);
    m_diceClock->setObjectName(QStringLiteral("DiceClock"));
    m_diceClock->setInterval(60);
    m_diceClock->setTimerType(Qt::PreciseTimer);
    connect(m_diceClock, &QTimer::timeout, this, &TForm1::tick);

    // FormCreate: the model has set up the first game; the window starts in
    // English and adds its hints, routed to the status bar, and the height
    // without the status bar.
    m_hints = new HintRouter(this);
    connect(m_hints, &HintRouter::hintChanged, this, &TForm1::showstatushint);
    m_chosenColour = Qt::black;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kDefaultColour);
    client->setPalette(pal);
    resize(kClientWidth, height());
    setClientHeight(kClientHeight);
    refresh();
}

TForm1::~TForm1() = default;

void TForm1::setAdvisor(QWidget *window, std::function<void(const Game &)> observe,
                        std::function<void(Language)> follow)
{
    m_advisor = window;
    if (window)
        window->installEventFilter(this); // its marks show only while it is shown
    m_observe = std::move(observe);
    m_follow = std::move(follow);
    if (m_follow)
        m_follow(m_language);
    observeForAdvisor();
}

void TForm1::setHoldAdvice(unsigned mask)
{
    m_holdAdvice = mask;
    showHoldAdvice();
}

void TForm1::showHoldAdvice()
{
    const unsigned shown = (m_advisor && m_advisor->isVisible()) ? m_holdAdvice : 0;
    for (int i = 0; i < 5; ++i)
        m_dice[i]->setAdviceMark(shown & (1u << i));
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_advisor && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        QTimer::singleShot(0, this, &TForm1::showHoldAdvice);
    return QMainWindow::eventFilter(watched, event);
}

// --- Construction --------------------------------------------------------

void TForm1::buildDiceArea(QWidget *client)
{
    auto *bevel1 = new Bevel(client);
    bevel1->setObjectName(QStringLiteral("Bevel1"));
    bevel1->setShape(Bevel::Raised);
    bevel1->setGeometry(8, 8, 385, 153);

    static const int boxLeft[5] = {32, 104, 176, 248, 312};
    for (int i = 0; i < 5; ++i) {
        auto *die = new DieView(client);
        die->setObjectName(QStringLiteral("Dice%1").arg(i + 1));
        die->setGeometry(24 + 72 * i, 16, 66, 66);
        die->setColor(kDefaultColour);
        connect(die, &DieView::clicked, this, [this, i] { diceClick(i); });
        m_dice[i] = die;

        auto *box = new HoldBox(client);
        box->setObjectName(QStringLiteral("Box%1").arg(i + 1));
        box->setGeometry(boxLeft[i], 88, i < 3 ? 65 : 57, 22);
        box->setColor(kDefaultColour);
        box->setFocusPolicy(Qt::NoFocus); // played with the mouse, like the dice
        connect(box, &HoldBox::clicked, this, [this, i] {
            m_game->toggleHold(i);
            refresh();
        });
        m_boxes[i] = box;
    }

    m_rolllabel = new ShadowLabel(client);
    m_rolllabel->setObjectName(QStringLiteral("Rolllabel"));
    m_rolllabel->setShadowEnabled(false);
    m_rolllabel->move(16, 128);

    m_roll = new RoundedButton(client);
    m_roll->setObjectName(QStringLiteral("Roll"));
    m_roll->setGeometry(144, 120, 137, 33);
    m_roll->setFlat(true);
    m_roll->setFont(windowFont(16, QFont::Bold));
    m_roll->setTextColor(Qt::yellow);
    m_roll->setHotTrackColor(QColor(0, 0, 128));
    m_roll->setColor(kDefaultColour);
    m_roll->setFocusPolicy(Qt::NoFocus); // played with the mouse: no focus ring on the table
    connect(m_roll, &RoundedButton::clicked, this, &TForm1::Rollclick);

    m_newgame = new RoundedButton(client);
    m_newgame->setObjectName(QStringLiteral("newgame"));
    m_newgame->setGeometry(88, 120, 233, 33);
    m_newgame->setFlat(false);
    m_newgame->setFont(windowFont(35, QFont::Bold));
    m_newgame->setTextColor(Qt::red);
    m_newgame->setHotTrackColor(QColor(0, 0, 128));
    m_newgame->setColor(kDefaultColour);
    m_newgame->setFocusPolicy(Qt::NoFocus);
    m_newgame->raise();
    connect(m_newgame, &RoundedButton::clicked, this, &TForm1::newgameclick);

    auto plainLabel = [client](const char *name, int x, int y) {
        auto *l = new ShadowLabel(client);
        l->setObjectName(QLatin1String(name));
        l->setShadowEnabled(false);
        l->move(x, y);
        return l;
    };
    // Liberation Sans runs a little wider than the face these captions were
    // laid out for: "Lancé N°:" would run into its number at 368. Three
    // tenths of a pixel less between letters leave the width of a space
    // before both counters, in every language.
    QFont tracked = windowFont();
    tracked.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    plainLabel("Label2", 320, 128)->setFont(tracked);
    m_label1 = plainLabel("Label1", 368, 128);
    plainLabel("Label3", 320, 144)->setFont(tracked);
    m_label4 = plainLabel("Label4", 368, 144);
}

void TForm1::buildScoreSheet(QWidget *client)
{
    m_groupBox1 = new QGroupBox(client);
    m_groupBox1->setObjectName(QStringLiteral("GroupBox1"));
    m_groupBox1->setGeometry(8, 168, 385, 345);
    m_groupBox1->setAutoFillBackground(true);
    QWidget *g = m_groupBox1;

    auto label = [g](const QString &name, int x, int y) {
        auto *l = new ShadowLabel(g);
        l->setObjectName(name);
        l->move(x, y);
        return l;
    };
    // A result label keeps its right edge: it grows to the left.
    auto result = [g](const QString &name, int right, int y) {
        auto *l = new ShadowLabel(g);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        l->setText(QStringLiteral("0"));
        l->move(right - l->width(), y);
        return l;
    };

    auto *bevel2 = new Bevel(g);
    bevel2->setObjectName(QStringLiteral("Bevel2"));
    bevel2->setShape(Bevel::Lowered);
    bevel2->setGeometry(8, 40, 113, 257);
    auto *bevel3 = new Bevel(g);
    bevel3->setObjectName(QStringLiteral("Bevel3"));
    bevel3->setShape(Bevel::Lowered);
    bevel3->setGeometry(144, 40, 233, 289);

    ShadowLabel *title = label(QStringLiteral("RxLabel1"), 8, 0);
    title->setFont(windowFont(24, QFont::Bold));
    title->setTextColor(Qt::blue);
    title->setShadowColor(Qt::cyan);
    connect(title, &ShadowLabel::doubleClicked, this, &TForm1::RxLabel1DblClick);

    label(QStringLiteral("RxLabel12"), 16, 32);
    label(QStringLiteral("RxLabel20"), 152, 32);

    static const char *const handlers[13] = {
        SLOT(ScoreAceClick()),         SLOT(ScoretwoClick()),       SLOT(ScorethreeClick()),
        SLOT(scorefourClick()),        SLOT(scorefiveClick()),      SLOT(ScoresixClick()),
        SLOT(scorebrelanrClick()),     SLOT(scorecarrerClick()),    SLOT(ScorefullrClick()),
        SLOT(ScoresmallsuiterClick()), SLOT(ScorebigsuiterClick()), SLOT(scorequintakrClick()),
        SLOT(scoreluckrClick()),
    };
    for (int id = 1; id <= 13; ++id) {
        const CategoryRow &row = kCategoryRows[id - 1];
        const bool upper = id <= 6;
        const int r = upper ? id - 1 : id - 7;
        auto *button = new ImageButton(g);
        button->setObjectName(QLatin1String(row.button));
        if (upper)
            button->setGeometry(56, 48 + 32 * r, 23, 22);
        else
            button->setGeometry(224, 48 + 32 * r, 97, 22);
        button->setPictureProvider(
            [id](qreal dpr, bool greyed) { return categoryPicture(id, dpr, greyed); });
        connect(button, SIGNAL(clicked()), this, handlers[id - 1]);
        m_categoryButtons[id - 1] = button;

        label(QLatin1String(row.caption), upper ? 16 : 152, 56 + 32 * r);
        m_results[id - 1] = result(QLatin1String(row.result), upper ? 112 : 352, 56 + 32 * r);
    }

    ShadowLabel *rule1 = label(QStringLiteral("RxLabel11"), 16, 232);
    rule1->setText(QString(16, QLatin1Char('_')));
    label(QStringLiteral("RxLabel8"), 24, 248);
    m_tot1 = result(QStringLiteral("TOT1"), 112, 248);
    label(QStringLiteral("RxLabel9"), 24, 264);
    m_bonus = result(QStringLiteral("BONUS"), 112, 264);
    label(QStringLiteral("RxLabel10"), 24, 280);
    m_tot2 = result(QStringLiteral("TOT2"), 112, 280);
    label(QStringLiteral("RxLabel24"), 8, 304);

    // Each extra moves the bar one visible step, up by an entry and down by
    // an undo.
    m_quintakextra = new StepBar(g);
    m_quintakextra->setObjectName(QStringLiteral("Quintakextra"));
    m_quintakextra->setGeometry(8, 320, 97, 13);
    m_quintakextra->setRange(0, kMaxExtraQuintaks);
    m_quintakextra->setValue(0);

    ShadowLabel *rule2 = label(QStringLiteral("RxLabel27"), 152, 264);
    rule2->setText(QString(36, QLatin1Char('_')));
    label(QStringLiteral("RxLabel21"), 216, 280);
    m_tot3 = result(QStringLiteral("TOT3"), 352, 280);
    label(QStringLiteral("RxLabel22"), 216, 296);
    m_tot2bis = result(QStringLiteral("TOT2bis"), 352, 296);
    label(QStringLiteral("RxLabel23"), 216, 312);
    m_tot4 = result(QStringLiteral("TOT4"), 352, 312);
    title->raise();
}

void TForm1::buildCheatBox(QWidget *client)
{
    m_cheatbox = new QGroupBox(client);
    m_cheatbox->setObjectName(QStringLiteral("Cheatbox"));
    m_cheatbox->setGeometry(128, 128, 161, 385);
    m_cheatbox->setAutoFillBackground(true);

    for (int i = 0; i < 5; ++i) {
        auto *die = new DieView(m_cheatbox);
        die->setObjectName(QStringLiteral("Dice%1C").arg(i + 1));
        die->setGeometry(8, 24 + 64 * i, 66, 66);
        die->setColor(kDefaultColour);
        m_cheatDice[i] = die;

        auto *slider = new TickSlider(m_cheatbox);
        slider->setObjectName(QStringLiteral("Slider%1").arg(i + 1));
        slider->setGeometry(80, i < 4 ? 40 + 64 * i : 288, 65, 40);
        slider->setRange(1, 6);
        slider->setSingleStep(1);
        slider->setPageStep(1);
        slider->setValue(1);
        slider->setColor(kDefaultColour);
        // SliderNChange: the cheat die of the same number shows the value.
        connect(slider, &QSlider::valueChanged, this, [this, i](int value) {
            if (value >= 1 && value <= 6)
                m_cheatDice[i]->setFace(value);
        });
        m_sliders[i] = slider;
    }

    auto button = [this](const char *name, int x, int y, int w, const char *picture) {
        auto *b = new QPushButton(m_cheatbox);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, y, w, 25);
        b->setIcon(QIcon(QLatin1String(picture)));
        b->setIconSize(QSize(16, 16));
        return b;
    };
    m_cheatClose = button("BitBtn1", 80, 16, 65, ":/buttons/close.svg");
    m_cheatDoIt = button("BitBtn3", 8, 352, 73, ":/buttons/doit.svg");
    m_cheatOk = button("BitBtn2", 88, 352, 67, ":/buttons/ok.svg");
    m_cheatOk->setDefault(true);
    // A focused Close or Do It takes Enter itself, as buttons do.
    m_cheatClose->setAutoDefault(true);
    m_cheatDoIt->setAutoDefault(true);
    connect(m_cheatClose, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(m_cheatDoIt, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(m_cheatOk, &QPushButton::clicked, this, &TForm1::BitBtn2Click);

    m_cheatbox->hide();
}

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
            a->setIcon(QIcon(QLatin1String(icon)));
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
    m_english1 = item(language1, "English1", QKeySequence(Qt::CTRL | Qt::Key_E),
                      ":/menu/flag-gb.svg", &TForm1::English1Click);
    m_french1 = item(language1, "French1", QKeySequence(Qt::CTRL | Qt::Key_F), ":/menu/flag-fr.svg",
                     &TForm1::French1Click);
    m_english1->setEnabled(false);
    m_french1->setEnabled(true);
    separator(option1, "N3");
    m_showhighestscore1 =
        item(option1, "Showhighestscore1", Qt::Key_F5, nullptr, &TForm1::Showhighestscore1Click);
    m_advice1 = item(option1, "Advice1", Qt::Key_F6, ":/menu/advice.svg", &TForm1::Advice1Click);

    QMenu *about1 = menu(bar, "About1");
    item(about1, "About2", Qt::Key_F1, ":/menu/about.svg", &TForm1::About2Click);

    m_undo2->setEnabled(false);
}

// Puts the catalogue's texts of `language` on every control that shows one.
void TForm1::applyTexts(Language language)
{
    applyControlTexts(this, language);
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
    return m_tot4->text();
}

Language TForm1::language() const
{
    return m_language;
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

void TForm1::scoreEntry(int id)
{
    const EntryOutcome outcome = m_game->enterScore(id);
    refresh();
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
        m_form2->scoresaved = false;
    m_game->newGame();
    refresh();
}

void TForm1::Exit1Click()
{
    close();
}

void TForm1::Undo2Click()
{
    m_game->undoLastEntry();
    refresh();
}

void TForm1::tick()
{
    const unsigned changed = m_game->tickDice();
    for (int i = 0; i < 5; ++i) {
        if (changed & (1u << i))
            refreshDie(i);
    }
    if (!m_game->anyDieMoving()) {
        m_diceClock->stop();
        observeForAdvisor();
    }
}

void TForm1::refreshDie(int index)
{
    m_dice[index]->setFace(m_game->die(index).face()); // the die describes its face itself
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
    const Game &g = *m_game;
    const GameFields &f = g.fields();

    for (int i = 0; i < 5; ++i) {
        refreshDie(i);
        m_boxes[i]->setChecked(g.hold(i).ticked);
        m_boxes[i]->setEnabled(g.hold(i).enabled);
    }
    m_roll->setText(texts::rollCaption(g.rollState(), m_language));
    m_roll->setVisible(g.rollShown());
    m_newgame->setVisible(g.newgameShown()); // created after Roll, so it lies above it
    m_rolllabel->setText(texts::rollPrompt(f.rollcounter, m_language));
    m_label1->setText(QString::number(f.turncounter));
    m_label4->setText(QString::number(f.rollcounter));

    for (int id = 1; id <= 13; ++id) {
        const CategorySlot &slot = g.category(id);
        m_categoryButtons[id - 1]->setEnabled(slot.open);
        m_results[id - 1]->setText(QString::number(slot.score));
    }
    m_tot1->setText(QString::number(f.topsum));
    m_bonus->setText(QString::number(f.topbonus));
    m_tot2->setText(QString::number(f.toptotal));
    m_tot2bis->setText(QString::number(f.toptotal));
    m_tot3->setText(QString::number(f.bottomtotal));
    m_tot4->setText(QString::number(f.finalscore));
    m_quintakextra->setValue(g.extraCount());
    m_undo2->setEnabled(g.undoEnabled());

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
    }
    QMainWindow::showEvent(event);
}

// --- Language ------------------------------------------------------------

void TForm1::switchLanguage(Language target)
{
    if (!isKnownLanguage(target))
        return;
    m_language = target;
    // Only the item of the language not in use is enabled.
    m_french1->setEnabled(target != French);
    m_english1->setEnabled(target != English);
    applyTexts(target);
    // The roll caption and the prompt follow from the model's roll state and
    // roll count, in the new language.
    refresh();
    if (m_form2) {
        m_form2->setWindowTitle(texts::text(texts::TextId::HighScoreCaption, target));
        m_form2->applyLanguage(target);
    }
    if (m_follow)
        m_follow(target);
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
    auto fill = [c](QWidget *w) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, c);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    };
    auto label = [this, c](const char *name) {
        if (auto *l = findChild<ShadowLabel *>(QLatin1String(name)))
            l->setColor(c);
    };

    for (HoldBox *b : m_boxes)
        b->setColor(c);
    fill(m_cheatbox);
    for (TickSlider *s : m_sliders)
        s->setColor(c);
    for (DieView *d : m_cheatDice)
        d->setColor(c);
    m_rolllabel->setColor(c);
    m_newgame->setColor(c);
    m_roll->setColor(c);
    for (const char *name :
         {"Label1", "Label2", "Label3", "Label4", "RxLabel1", "RxLabel8", "RxLabel9", "RxLabel10",
          "RxLabel20", "RxLabel21", "RxLabel22", "RxLabel23", "RxLabel24"})
        label(name);
    fill(centralWidget());
    fill(m_groupBox1);
    // These three labels take their colour from the score sheet.
    for (const char *name : {"RxLabel11", "RxLabel12", "RxLabel27"})
        label(name);
    for (const char *name : {"TOT1", "TOT2", "TOT3", "TOT4", "TOT2bis", "BONUS"})
        label(name);
    for (const CategoryRow &row : kCategoryRows) {
        label(row.caption);
        label(row.result);
    }
    for (DieView *d : m_dice)
        d->setColor(c);

    // The window is minimised and at once restored to its normal state.
    showMinimized();
    showNormal();
    activateWindow();
}

// --- The cheat box -------------------------------------------------------

void TForm1::RxLabel1DblClick()
{
    m_cheatbox->show();
    m_cheatbox->raise();
}

void TForm1::putCheatFaces()
{
    DiceValues faces{};
    for (int i = 0; i < 5; ++i)
        faces[i] = m_cheatDice[i]->face();
    m_game->setDiceFaces(faces);
    refresh();
}

void TForm1::BitBtn1Click()
{
    m_cheatbox->hide();
}

void TForm1::BitBtn2Click()
{
    putCheatFaces();
    m_cheatbox->hide();
}

void TForm1::BitBtn3Click()
{
    putCheatFaces();
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    // OK is the default button of the cheat box: Enter presses it while the
    // box is shown, unless a focused button took the key first (Close and
    // Do It are auto-default for that).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        m_cheatbox->isVisible()) {
        m_cheatOk->click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace kwintessa
