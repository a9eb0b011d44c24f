#pragma once

#include "category.h"
#include "dicesets.h"

#include <array>
#include <string>

namespace kwintessa::advisor {

// The two rule sets the advisor plays.
enum class Rules
{
    // This game's own: five equal dice score 25 in Full House and 0 in both
    // straights; no joker.
    Ours,
    // The common tournament rules kept on paper: Full House needs three of
    // one face and two of another. Once the five-of-a-kind line is filled
    // (with 50 or 0), five equal dice may go into any open category, and
    // where the upper category of their face is filled too they are a joker:
    // 25 in Full House, 30 and 40 in the straights. The extra 100 still needs
    // the five-of-a-kind line to hold 50.
    Tournament,
};

// The engine names a category by its id (categoryId, 1..13), and a set of
// open categories by bit id-1 of an unsigned.
constexpr unsigned kAllOpen = (1u << kCategoryCount) - 1;
constexpr int kBonusThreshold = 63;
constexpr int kBonus = 35;
constexpr int kQuintakPoints = 50;
constexpr int kExtraPoints = 100;

constexpr unsigned categoryBit(int category)
{
    return 1u << (category - 1);
}
constexpr unsigned categoryBit(Category category)
{
    return categoryBit(categoryId(category));
}
constexpr bool isUpper(int category)
{
    return isUpperCategory(static_cast<Category>(category));
}

// The advisor's own statement of the category rules, kept apart from the
// game model's scoring so that the simulation (which scores with the model)
// checks one against the other.
class RuleBook
{
public:
    static const RuleBook &instance(Rules rules);

    Rules rules() const { return m_rules; }
    // Whether a roll (0..251) is a joker with these categories open: always
    // false under our rules.
    bool joker(unsigned open, int roll) const;
    // Points of a roll (0..251) in a category, without any extra.
    int score(int category, int roll, bool joker) const
    {
        return m_score[joker][category - 1][roll];
    }

    static const char *caption(int category); // English caption, "Ace" .. "Chance"
    static const char *name(Rules rules);     // "ours" or "tournament"

private:
    explicit RuleBook(Rules rules);

    Rules m_rules;
    std::array<std::array<std::array<int, DiceSets::kRollCount>, kCategoryCount>, 2> m_score{};
};

} // namespace kwintessa::advisor
