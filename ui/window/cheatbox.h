#pragma once

#include "language.h"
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
    explicit CheatBox(QWidget *parent = nullptr);

    // The faces of the five cheat dice.
    DiceValues faces() const;
    // Gives the keyboard to the box's first control, Close.
    void focusFirstControl();
    // Presses OK, the box's default button.
    void pressDefaultButton();
    void setLanguage(Language language);
    void setColour(const QColor &colour);

signals:
    void closeClicked();
    void okClicked();
    void doItClicked();

private:
    // "Cheat die 2: four", in the language in use.
    void nameDie(int index);

    Language m_language = Language::English;
    std::array<DieView *, 5> m_dice{};
    std::array<TickSlider *, 5> m_sliders{};
    QPushButton *m_close = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace kwintessa
