#pragma once

#include <array>

namespace kwintessa {

// The five dice values, each 1..6, in the order the dice lie.
using DiceValues = std::array<int, 5>;

// Category ids of the score sheet: 1..6 the upper half (Ace..Six),
// 7..13 the lower half.
enum Category : int
{
    Ace = 1,
    Two,
    Three,
    Four,
    Five,
    Six,
    ThreeOfAKind,  // 7
    FourOfAKind,   // 8
    FullHouse,     // 9
    SmallStraight, // 10
    LargeStraight, // 11
    Quintak,       // 12
    Chance,        // 13
};

constexpr int kCategoryCount = 13;
constexpr int kUpperBonus = 35;
constexpr int kUpperBonusThreshold = 63;
constexpr int kQuintakScore = 50;
constexpr int kExtraQuintakPoints = 100;
constexpr int kMaxExtraQuintaks = 12;

constexpr bool isUpperCategory(int category)
{
    return category >= Ace && category <= Six;
}
constexpr bool isLowerCategory(int category)
{
    return category >= ThreeOfAKind && category <= Chance;
}
constexpr bool isValidCategory(int category)
{
    return category >= Ace && category <= Chance;
}

// True when all five dice show the same face.
bool allEqual(const DiceValues &dice);

// The five values in ascending order.
DiceValues sorted(DiceValues dice);

// The points that `dice` score in `category` under this game's rules: five
// equal dice score 25 in Full House and 0 in both straights; there is no
// joker. Categories 7..11 are decided on the sorted values, as the score
// sheet does; the result does not depend on the order the dice lie in.
// Returns 0 for an invalid category id.
int categoryScore(int category, const DiceValues &dice);

} // namespace kwintessa
