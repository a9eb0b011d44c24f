#pragma once

#include "advisor.h"

#include <array>
#include <optional>
#include <vector>

namespace kwintessa::advisor {

// What the advice shows of a position, the same in the advisor window and in
// the review's position panel.
struct PositionAdvice
{
    // Every choice, best first (Advisor::choices()).
    std::vector<Choice> choices;
    // The holds among them, best first, without holding all five: with rolls
    // left that is entering now, and it is shown as that.
    std::vector<Choice> holds;
    // The best category to enter now.
    std::optional<Choice> bestEntry;
    // Entering now is best: the best choice enters, or holds all five.
    bool enterBest = false;
    // The dice the best choice holds when it is a hold to roll on: bit i for
    // die i as they lie; 0 when entering is best.
    unsigned holdMarks = 0;
};

// Whether a choice holds all five dice.
bool holdsAllFive(const Choice &choice);

// The advice for `dice` (values 1..6, as they lie) with `rollsLeft` (0..2)
// rolls left in `position`. Empty when the advisor's table does not answer
// for the position.
PositionAdvice adviseOn(Advisor &advisor, const Position &position, int rollsLeft,
                        const std::array<int, 5> &dice);

} // namespace kwintessa::advisor
