#pragma once

#include "game.h"
#include "halloffamehost.h"
#include "interfacelanguage.h"

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QStatusBar;
class QTimer;

namespace kwintessa {

class Announcer;
class CheatBox;
class DiceTray;
class HintRouter;
class ScoreSheet;
class TForm2;

// The main window: the game table of one player.
//
// It is a view over a Game, drawn as three parts of its own: the dice tray
// at the top, the score sheet below it and the cheat box over both. Every
// handler forwards the player's action to the model and then refresh() has
// each part show the model's values, so no control ever holds game state of
// its own. The window keeps the menu, the status bar, the 60 ms clock of the
// dice (which runs only while a die moves and repaints only the dice whose
// faces changed), the display options (tooltips, status bar, background
// colour), the language switch, and it is the host the high-score window
// reads the score from.
class TForm1 : public QMainWindow, public HallOfFameHost
{
    Q_OBJECT
public:
    // `game` may be given by a test (a seeded one); by default the dice are
    // seeded from the clock.
    explicit TForm1(std::unique_ptr<Game> game = nullptr, QWidget *parent = nullptr);
    ~TForm1() override;

    // The other windows of the program, created after this one.
    void setAboutBox(QWidget *aboutBox) { m_aboutBox = aboutBox; }
    void setHighScoreWindow(TForm2 *form2);
    void setSplashScreen(QWidget *splash) { m_splash = splash; }
    // The in-game advisor, when the program has one: its window, which the
    // menu item Advice1 shows, and what it needs of the game. `observe` runs
    // after every handler and whenever the dice settle. It follows the
    // language through interfaceLanguage() and marks the dice it suggests
    // holding through setHoldAdvice().
    void setAdvisor(QWidget *window, std::function<void(const Game &)> observe);

    // The language the interface speaks, which this window's switch sets:
    // the other windows follow it from here.
    const InterfaceLanguage &interfaceLanguage() const { return *m_language; }

    const Game &game() const { return *m_game; }
    QColor chosenColour() const { return m_chosenColour; }
    HintRouter *hintRouter() const { return m_hints; }
    static constexpr int kClientWidth = 402;
    static constexpr int kClientHeight = 525; // below the menu bar, status bar hidden
    static constexpr int kStatusBarHeight = 19;

    // HallOfFameHost
    int turncounter() const override;
    QString finalScoreText() const override;
    Language language() const override;
    void hideMainWindow() override;
    void showMainWindow() override;

public slots:
    void Rollclick();
    void Dice1Click() { diceClick(0); }
    void Dice2Click() { diceClick(1); }
    void Dice3Click() { diceClick(2); }
    void Dice4Click() { diceClick(3); }
    void Dice5Click() { diceClick(4); }
    void ScoreAceClick() { scoreEntry(Category::Ace); }
    void ScoretwoClick() { scoreEntry(Category::Two); }
    void ScorethreeClick() { scoreEntry(Category::Three); }
    void scorefourClick() { scoreEntry(Category::Four); }
    void scorefiveClick() { scoreEntry(Category::Five); }
    void ScoresixClick() { scoreEntry(Category::Six); }
    void scorebrelanrClick() { scoreEntry(Category::ThreeOfAKind); }
    void scorecarrerClick() { scoreEntry(Category::FourOfAKind); }
    void ScorefullrClick() { scoreEntry(Category::FullHouse); }
    void ScoresmallsuiterClick() { scoreEntry(Category::SmallStraight); }
    void ScorebigsuiterClick() { scoreEntry(Category::LargeStraight); }
    void scorequintakrClick() { scoreEntry(Category::Quintak); }
    void scoreluckrClick() { scoreEntry(Category::Chance); }
    void newgameclick();
    void NewGame1Click() { newgameclick(); }
    void Exit1Click();
    void Undo2Click();
    void ShowhintsClick();
    void StatusClick();
    void showstatushint(const QString &hint);
    void Backgroundcolour1Click();
    void resetbcClick();
    void English1Click() { switchLanguage(Language::English); }
    void French1Click() { switchLanguage(Language::French); }
    void Showhighestscore1Click();
    void About2Click();
    void Advice1Click();
    void RxLabel1DblClick();
    // Marks die i (bit i) as worth holding; the marks never tick a hold box.
    void setHoldAdvice(unsigned mask);
    void BitBtn1Click(); // cheat box: Close
    void BitBtn2Click(); // cheat box: OK
    void BitBtn3Click(); // cheat box: Do It

    // The language switch, for any language of the catalogue.
    void switchLanguage(Language target);
    // Repaints the window in the chosen colour.
    void paintproc();

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void buildMenu();
    void applyTexts(Language language);
    // The switch, once the language is set: this window's part of it.
    void languageSwitched(Language target);
    // Enables the item of every language but the one in use.
    void enableLanguageItems(Language inUse);
    void setClientHeight(int height);

    void diceClick(int index);
    void scoreEntry(Category category);
    void putCheatFaces();
    void hideCheatBox();
    void giveKeyboardBackFromCheatBox();
    void tick();
    void holdClick(int index);
    void refresh();
    void updateClock();
    void observeForAdvisor();
    void showHoldAdvice();

    std::unique_ptr<Game> m_game;
    HintRouter *m_hints = nullptr;
    // Tells a screen reader what neither the focus nor a control's name
    // carries: the dice settled, a hold by its key, an entry, an undo, a new
    // game, the language switched to.
    Announcer *m_announcer = nullptr;
    QTimer *m_diceClock = nullptr;
    bool m_centred = false;

    DiceTray *m_tray = nullptr;
    ScoreSheet *m_sheet = nullptr;
    CheatBox *m_cheatBox = nullptr;
    QPointer<QWidget> m_focusBeforeCheatBox; // where the keyboard was when it opened

    // Menu and status bar.
    QAction *m_undo2 = nullptr;
    QAction *m_showhints = nullptr;
    QAction *m_status = nullptr;
    QAction *m_resetbc = nullptr;
    std::array<QAction *, kLanguageCount> m_languageItems{}; // English1, French1
    QAction *m_showhighestscore1 = nullptr;
    QAction *m_advice1 = nullptr;
    QStatusBar *m_statusBar1 = nullptr;
    QLabel *m_statusText = nullptr;

    // Display options.
    QColor m_chosenColour = Qt::black;
    QList<QColor> m_customColours;

    // The interface language; the game itself speaks none.
    InterfaceLanguage *m_language = nullptr;
    // The splash screen has not greeted the player yet.
    bool m_firstactivate = true;

    QPointer<QWidget> m_aboutBox;
    TForm2 *m_form2 = nullptr; // lives as long as this window
    QPointer<QWidget> m_splash;
    QPointer<QWidget> m_advisor;
    std::function<void(const Game &)> m_observe;
    unsigned m_holdAdvice = 0; // marked only while the advisor's window is shown
};

} // namespace kwintessa
