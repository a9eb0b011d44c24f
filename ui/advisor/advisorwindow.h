#pragma once

#include "advisor.h"
#include "game.h"

#include <QWidget>

#include <array>
#include <atomic>
#include <memory>
#include <thread>

class QLabel;

namespace kwintessa {

// The in-game advisor: a small tool window beside the main window that
// follows the game and shows what optimal play would do.
//
// The table of optimal values is computed once, when the window is first
// shown (or startComputing() is called), on a thread of the lowest priority,
// so that it takes only time the game does not want; until it is
// ready the window says so and the game never waits for it. A game whose
// player never asks for advice never computes it. The main window calls
// observe() after each of its handlers and whenever the dice settle;
// observe() only reads the game, in whatever state it is (cheat box and undo
// included), and shows:
//   before the first roll, the expected final score of the position;
//   with rolls left, the best dice to hold with their expected final score
//   and the best entry now, and it signals the dice to mark;
//   after the third roll, the open categories ranked.
// Each entry (the turn counter going up by one) is rated against the best
// choice the player had: the expected points given up are shown and summed
// for the game; an undo takes its entry's amount back out. What each entry
// was (the sheet before it, the dice, the rolls left, the category) is kept,
// so the entries made before the table was ready are rated when it arrives
// and the total counts from the first entry of the game.
class AdvisorWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AdvisorWindow(QWidget *parent = nullptr);
    ~AdvisorWindow() override;

    // Starts the table's computation in the background (once); the first
    // showing of the window calls it.
    void startComputing();
    bool isComputing() const { return m_started && !m_table; }
    bool isReady() const { return m_table != nullptr; }

    void observe(const Game &game);
    void setLanguage(Language language);

    // Expected points given up by the entries of the current game so far.
    double pointsGivenUp() const;

signals:
    // Bit i set: holding die i is advised. 0 when no hold is advised.
    void holdAdviceChanged(unsigned mask);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The entry that brought the turn counter to n, and what became of it.
    struct Rating
    {
        bool recorded = false; // seen right after it was made, so it can be rated
        advisor::Position before;
        int rollsLeft = 0;
        std::array<int, 5> dice{};
        int category = 0;

        bool rated = false;
        double givenUp = 0;
        advisor::Choice best;
    };

    void tableReady(std::shared_ptr<const advisor::ValueTable> table);
    void recordEntry(const Game &game);
    void rate(Rating &rating);
    void refresh();
    void setHoldAdvice(unsigned mask);
    QString describe(const advisor::Choice &choice) const;
    QString number(double value) const;
    QString textOf(const char *key) const;

    QLabel *m_status = nullptr;
    QLabel *m_choices = nullptr;
    QLabel *m_loss = nullptr;

    Language m_language = English;
    std::thread m_worker;
    std::atomic<bool> m_cancel{false}; // the window goes: the table is no longer wanted
    bool m_started = false;
    std::shared_ptr<const advisor::ValueTable> m_table;
    std::unique_ptr<advisor::Advisor> m_advisor;

    // The game as last observed.
    bool m_seen = false;
    int m_turncounter = 0;
    int m_rollcounter = 0;
    bool m_rolling = false;
    int m_sheetPoints = 0; // final score without the upper bonus
    advisor::Position m_position;
    std::array<int, 5> m_dice{};
    std::array<Rating, 14> m_ratings{}; // by turn counter after the entry, 1..13
    unsigned m_holdMask = 0;
    bool m_placed = false;
};

} // namespace kwintessa
