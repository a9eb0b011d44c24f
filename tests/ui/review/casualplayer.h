#pragma once

// A casual player at the real main window: it clicks the window's own
// buttons, keeps the commonest face or a run towards a straight, takes a
// good hand when it sees one and otherwise enters where the dice score most.
// It plays like a beginner, so its games give points up here and there.

#include "game.h"
#include "tform1.h"

#include <QAbstractButton>
#include <QString>

#include <array>
#include <optional>

namespace kwintessa::test {

class CasualPlayer
{
public:
    enum Step
    {
        Waiting, // the dice are still moving
        Acted,
        GameOver,
    };

    explicit CasualPlayer(TForm1 &form) : m_form(form) {}

    // Stops turning dice; otherwise makes one move once they are at rest.
    Step step()
    {
        const Game &g = m_form.game();
        const GameFields &f = g.fields();
        if (g.isOver())
            return GameOver;
        if (g.rollState() == RollState::Turning) {
            click(QStringLiteral("Roll"));
            return Acted;
        }
        if (g.anyDieMoving())
            return Waiting;
        if (f.rollcounter == 0) {
            click(QStringLiteral("Roll"));
            return Acted;
        }
        const DiceValues dice = g.diceValues();
        if (f.rollcounter == 3 || goodHand(g, dice)) {
            enter(entryFor(g, dice));
            return Acted;
        }
        const unsigned keep = keepFor(g, dice);
        for (int i = 0; i < 5; ++i) {
            if (g.hold(i).ticked != bool(keep & (1u << i)))
                click(QStringLiteral("Box%1").arg(i + 1));
        }
        click(QStringLiteral("Roll"));
        ++m_holds;
        return Acted;
    }

    // The presses of the roll button with rolls left: the holds of the game.
    int holdsMade() const { return m_holds; }

    // Clicks the button of that category.
    void enter(Category category) { click(categoryButton(category)); }

    static QString categoryButton(Category category)
    {
        static const char *const names[] = {
            "ScoreAce",       "Scoretwo",      "Scorethree",  "scorefour",  "scorefive",
            "Scoresix",       "scorebrelanr",  "scorecarrer", "Scorefullr", "Scoresmallsuiter",
            "Scorebigsuiter", "scorequintakr", "scoreluckr"};
        return QString::fromLatin1(names[categoryId(category) - 1]);
    }

private:
    void click(const QString &name)
    {
        auto *button = m_form.findChild<QAbstractButton *>(name);
        Q_ASSERT(button);
        button->click();
    }

    static bool open(const Game &g, Category category) { return g.category(category).open; }

    static bool goodHand(const Game &g, const DiceValues &dice)
    {
        if (allEqual(dice))
            return open(g, Category::Quintak);
        return (open(g, Category::LargeStraight) &&
                categoryScore(Category::LargeStraight, dice) > 0) ||
               (open(g, Category::FullHouse) && categoryScore(Category::FullHouse, dice) > 0);
    }

    // The run of four or five towards a straight, else the commonest face
    // (the higher of two as common).
    static unsigned keepFor(const Game &g, const DiceValues &dice)
    {
        std::array<int, 7> count{};
        for (int d : dice)
            ++count[d];
        if (open(g, Category::SmallStraight) || open(g, Category::LargeStraight)) {
            for (int low : {2, 1, 3}) {
                if (count[low] && count[low + 1] && count[low + 2] && count[low + 3]) {
                    unsigned mask = 0;
                    std::array<bool, 7> taken{};
                    for (int i = 0; i < 5; ++i) {
                        const int d = dice[i];
                        if (d >= low && d <= low + 3 && !taken[d]) {
                            taken[d] = true;
                            mask |= 1u << i;
                        }
                    }
                    return mask;
                }
            }
        }
        int face = 6;
        for (int v = 6; v >= 1; --v) {
            if (count[v] > count[face])
                face = v;
        }
        unsigned mask = 0;
        for (int i = 0; i < 5; ++i)
            mask |= dice[i] == face ? 1u << i : 0;
        return mask;
    }

    // Where the dice score most, Chance kept for later; with nothing worth
    // entering, the least useful category still open.
    static Category entryFor(const Game &g, const DiceValues &dice)
    {
        std::optional<Category> best;
        int bestValue = 0;
        for (Category c : kAllCategories) {
            if (!open(g, c))
                continue;
            const int value = categoryScore(c, dice) - (c == Category::Chance ? 12 : 0);
            if (value > bestValue) {
                best = c;
                bestValue = value;
            }
        }
        if (best)
            return *best;
        for (Category c : {Category::Ace, Category::Quintak, Category::Two, Category::FourOfAKind,
                           Category::LargeStraight, Category::Three, Category::FullHouse,
                           Category::SmallStraight, Category::ThreeOfAKind, Category::Four,
                           Category::Five, Category::Six, Category::Chance}) {
            if (open(g, c))
                return c;
        }
        return Category::Chance;
    }

    TForm1 &m_form;
    int m_holds = 0;
};

} // namespace kwintessa::test
