#pragma once

#include "turnsolver.h"
#include "valuetable.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kwintessa::advisor {

// A position on the score sheet at any moment of a turn.
struct Position
{
    unsigned open = kAllOpen; // bit c-1 set while category c is open
    int upper = 0;            // sum of the upper half so far (not capped)
    bool bonus50 = false;     // the five-of-a-kind line holds 50
};

// One thing the player can do with the dice in hand.
struct Choice
{
    enum Kind
    {
        Hold,  // hold these dice and roll the others
        Enter, // enter the dice in a category now
    };
    Kind kind = Hold;
    int keep = -1;    // Hold: the dice held (a DiceSets index)
    int category = 0; // Enter: the category id
    int points = 0;   // Enter: points scored now, extra included
    double value = 0; // expected points still to come from the start of this
                      // turn's choice on, as ValueTable counts them
    // The standard deviation of the final score after this choice: that of
    // the points still to come (the bonus included), the points on the sheet
    // being known. NaN when the table has no second moments.
    double deviation = std::numeric_limits<double>::quiet_NaN();

    bool deviationKnown() const { return !std::isnan(deviation); }
};

// Answers for single positions, from a computed table: the value at the
// start of a turn, and every choice for the dice in hand ranked best first;
// with a table that has the second moments, their standard deviations too.
// One query solves the turn of that one position; the last turn solved is
// kept, so asking again about the same turn (the next roll of it) is cheap.
class Advisor
{
public:
    explicit Advisor(const ValueTable &table);

    const ValueTable &table() const { return m_table; }

    // Why a position cannot occur, or an empty string when it can.
    static std::string problem(const Position &position);
    // Whether the table answers for this position (it may hold only part of the game).
    bool covers(const Position &position) const;

    // Expected points still to come at the start of a turn in `position`.
    double turnValue(const Position &position) const;
    // Their standard deviation, that of the final score; NaN when the table
    // has no second moments.
    double turnDeviation(const Position &position) const;

    // Every choice for `dice` (values 1..6) with `rollsLeft` (0..2) rolls
    // left, best first: with rolls left each distinct set of dice to hold
    // and each open category; with none, each open category. Holding all
    // five with rolls left is worth the best entry of those dice.
    std::vector<Choice> choices(const Position &position, int rollsLeft,
                                const std::array<int, 5> &dice);

    // Which of the dice, in the order they lie, make up `keep`: bit i for die i.
    static unsigned holdMask(int keep, const std::array<int, 5> &dice);

private:
    void solveFor(const Position &position, int rollsLeft);

    const ValueTable &m_table;
    TurnSolver m_solver;
    bool m_solved = false;
    unsigned m_open = 0;
    bool m_flag = false;
    int m_upper = -1;
    int m_depth = 0;
};

} // namespace kwintessa::advisor
