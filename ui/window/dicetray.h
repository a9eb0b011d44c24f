#pragma once

#include "interfacelanguage.h"

#include <QWidget>

#include <array>

class QColor;

namespace kwintessa {

class DieView;
class Game;
class HoldBox;
class RoundedButton;
class ShadowLabel;

// The top of the main window: the raised panel with the five dice and their
// hold boxes, the roll prompt, the roll and new-game buttons and the turn and
// roll counters.
//
// It shows the game (refresh) and reports the player's clicks; what a click
// does is the main window's business. Tab reaches the hold boxes and the
// roll or new-game button; the dice take no focus (the window's digit keys
// stand for them). Its controls keep the places they have
// in the main window's client area: the tray covers the band above the score
// sheet and paints nothing of its own.
class DiceTray : public QWidget
{
    Q_OBJECT
public:
    // Its texts are those of `language`, which the main window holds.
    DiceTray(const InterfaceLanguage &language, QWidget *parent = nullptr);

    // Shows the dice, the holds, the roll button and prompt and the counters.
    void refresh(const Game &game);
    // Shows die `index`'s face alone, as the dice clock does.
    void refreshDie(const Game &game, int index);
    // What the roll and new-game buttons tell a screen reader of the last
    // thing that happened (spoken::tableNews): the dice once they settle, or
    // the entry just made.
    void refreshNews(const Game &game);
    // Gives the keyboard to the button the table presses now: Roll, or New
    // Game once the game is over; none while a score must be entered (false).
    bool focusPressButton(const Game &game);
    // Marks the dice of bit i set in `mask` as worth holding.
    void setAdviceMarks(unsigned mask);
    // The texts of the language in use; refresh() then speaks it too.
    void applyLanguage();
    void setColour(const QColor &colour);

signals:
    void dieClicked(int index);
    void holdClicked(int index);
    void rollClicked();
    void newGameClicked();

private:
    RoundedButton *pressButton(const Game &game) const;

    Language language() const { return m_languageInUse.language(); }

    const InterfaceLanguage &m_languageInUse;
    std::array<DieView *, 5> m_dice{};
    std::array<HoldBox *, 5> m_boxes{};
    ShadowLabel *m_rolllabel = nullptr;
    RoundedButton *m_roll = nullptr;
    RoundedButton *m_newgame = nullptr;
    ShadowLabel *m_label1 = nullptr;
    ShadowLabel *m_label2 = nullptr;
    ShadowLabel *m_label3 = nullptr;
    ShadowLabel *m_label4 = nullptr;
};

} // namespace kwintessa
