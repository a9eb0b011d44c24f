/*
 * Turns five dice and a category into points, without keeping any state. categoryScore() is the
 * entry point: upper categories count one face, and the lower ones pick a rule. The pattern rules
 * compare neighbours or fixed sequences, so they need values that sorted() has put in ascending
 * order.
 */
#include "scoring.h"

#include <algorithm>

namespace kwintessa {

bool allEqual(const DiceValues &dice)
{
    return std::all_of(dice.begin(), dice.end(), [&](int v) { return v == dice[0]; });
}

DiceValues sorted(DiceValues dice)
{
    // The parameter is a copy, so the caller's dice keep their order.
    std::sort(dice.begin(), dice.end());
    return dice;
}

namespace {

int sum(const DiceValues &d)
{
    return d[0] + d[1] + d[2] + d[3] + d[4];
}

// Rules of the lower categories on ascending values s[0] <= ... <= s[4].
int threeOfAKind(const DiceValues &s)
{
    // Sorting puts equal values side by side, so three positions cover every case: 2 3 3 3 6
    // matches the middle one and scores all five dice, 17.
    const bool three = (s[0] == s[1] && s[1] == s[2]) || (s[1] == s[2] && s[2] == s[3]) ||
                       (s[2] == s[3] && s[3] == s[4]);
    return three ? sum(s) : 0;
}

int fourOfAKind(const DiceValues &s)
{
    const bool four = (s[0] == s[1] && s[1] == s[2] && s[2] == s[3]) ||
                      (s[1] == s[2] && s[2] == s[3] && s[3] == s[4]);
    return four ? sum(s) : 0;
}

int fullHouse(const DiceValues &s)
{
    // The pair may equal the triple: five equal dice are a full house here.
    const bool full = (s[0] == s[1] && s[1] == s[2] && s[3] == s[4]) ||
                      (s[0] == s[1] && s[2] == s[3] && s[3] == s[4]);
    return full ? 25 : 0;
}

bool contains(const DiceValues &s, int v)
{
    return std::find(s.begin(), s.end(), v) != s.end();
}

int smallStraight(const DiceValues &s)
{
    // Looks for values rather than positions, because a duplicate can sit inside the run: 1 2 3 3
    // 4 still scores 30. The last possible start is 3, for 3 4 5 6.
    for (int low = 1; low <= 3; ++low) {
        if (contains(s, low) && contains(s, low + 1) && contains(s, low + 2) &&
            contains(s, low + 3))
            return 30;
    }
    return 0;
}

int largeStraight(const DiceValues &s)
{
    const bool large = (s == DiceValues{1, 2, 3, 4, 5}) || (s == DiceValues{2, 3, 4, 5, 6});
    return large ? 40 : 0;
}

} // namespace

int categoryScore(Category category, const DiceValues &dice)
{
    if (isUpperCategory(category)) {
        const int face = countedFace(category);
        // With dice 4 1 4 2 4, the category counting fours gives 4 * 3 = 12; no match gives 0.
        return face * static_cast<int>(std::count(dice.begin(), dice.end(), face));
    }
    switch (category) {
    case Category::ThreeOfAKind:
        return threeOfAKind(sorted(dice));
    case Category::FourOfAKind:
        return fourOfAKind(sorted(dice));
    case Category::FullHouse:
        return fullHouse(sorted(dice));
    case Category::SmallStraight:
        return smallStraight(sorted(dice));
    case Category::LargeStraight:
        return largeStraight(sorted(dice));
    case Category::Quintak:
        return allEqual(dice) ? kQuintakScore : 0;
    case Category::Chance:
        return sum(dice);
    default:
        return 0;
    }
}

} // namespace kwintessa
