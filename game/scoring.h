#pragma once

#include "category.h"

#include <array>

namespace kwintessa {

// The five dice values, each 1..6, in the order the dice lie.
using DiceValues = std::array<int, 5>;

constexpr int kUpperBonus = 35;
constexpr int kUpperBonusThreshold = 63;
constexpr int kQuintakScore = 50;
constexpr int kExtraQuintakPoints = 100;
constexpr int kMaxExtraQuintaks = 12;

// True when all five dice show the same face.
bool allEqual(const DiceValues &dice);

// The five values in ascending order.
DiceValues sorted(DiceValues dice);

// The points that `dice` score in `category` under this game's rules: five
// equal dice score 25 in Full House and 0 in both straights; there is no
// joker. Categories 7..11 are decided on the sorted values, as the score
// sheet does; the result does not depend on the order the dice lie in.
// Returns 0 for a value that names no category.
int categoryScore(Category category, const DiceValues &dice);

} // namespace kwintessa
