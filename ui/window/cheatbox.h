#pragma once

#include "interfacelanguage.h"
#include "scoring.h"

#include <QGroupBox>

#include <array>

class QColor;
class QPushButton;

namespace kwintessa {

class DieView;
class TickSlider;

// The cheat box of the main window: five cheat dice, each set by the slider
// beside it, and the buttons that close the box (Close), put the faces on
// the game's dice (Do It) or do both (OK). It starts hidden.
//
// The faces are the box's own: they are no part of the game and last through
// a new game and a language switch. What the buttons do is the main window's
// business.
class CheatBox : public QGroupBox
{
    Q_OBJECT
public:
    // Its texts are those of `language`, which the main window holds.
    CheatBox(const InterfaceLanguage &language, QWidget *parent = nullptr);

    // The faces of the five cheat dice.
    DiceValues faces() const;
    // Gives the keyboard to the box's first control, Close.
    void focusFirstControl();
    // Presses OK, the box's default button.
    void pressDefaultButton();
    // The texts of the language in use; refresh() then speaks it too.
    void applyLanguage();
    void setColour(const QColor &colour);

signals:
    void closeClicked();
    void okClicked();
    void doItClicked();

private:
    // "Cheat die 2: four", in the language in use.
    void nameDie(int index);

    Language language() const { return m_languageInUse.language(); }

    const InterfaceLanguage &m_languageInUse;
    std::array<DieView *, 5> m_dice{};
    std::array<TickSlider *, 5> m_sliders{};
    QPushButton *m_close = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace kwintessa
