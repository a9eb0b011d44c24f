// The thirteen category rules: a table of worked cases, then every one of
// the 7,776 ordered rolls checked against a second formulation by face
// counts, both on the rule itself and through a score entry of the game.

#include "gametestsupport.h"
#include "scoring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>

namespace kwintessa {
namespace {

using test::scoreByCounts;

// Checks categoryScore first against hand-worked rows of dice, category and score, fed through one
// parameterised test, and then by brute force. For the brute force, forEveryRoll hands each roll
// to a lambda that compares categoryScore, or the result of a game's enterScore, with
// scoreByCounts, so a fault goes unseen only if both formulations share it. The game sweep depends
// on its order for each category: faces set, fields copied, entry made, result compared, entry
// undone. A last sweep checks the helpers sorted and allEqual, on which the other checks lean.
struct RuleCase
{
    DiceValues dice;
    Category category;
    int expected;
};

// GoogleTest uses this to print the parameter of a failing row; without it the row would appear as
// raw bytes.
std::ostream &operator<<(std::ostream &out, const RuleCase &c)
{
    return out << "dice " << c.dice[0] << c.dice[1] << c.dice[2] << c.dice[3] << c.dice[4]
               << " in category " << c.category << " score " << c.expected;
}

// Holds no state of its own; the four suites below run the same test body over their rows.
class CategoryRule : public ::testing::TestWithParam<RuleCase>
{
};

// The rule of each category applied to five dice as they lie.
TEST_P(CategoryRule, ScoresTheDiceAsTheSheetSays)
{
    const RuleCase &c = GetParam();
    EXPECT_EQ(categoryScore(c.category, c.dice), c.expected);
}

// Both kinds count all five dice, not just the equal ones: 1+1+1+5+6 = 14 for three of a kind, the
// same as Chance. The 5 and 6 make no pair, so the full house gives 0.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, CategoryRule,
                         ::testing::Values(
                             // Three ones, a five and a six.
                             RuleCase{{1, 1, 1, 5, 6}, Category::Ace, 3},
                             RuleCase{{1, 1, 1, 5, 6}, Category::Five, 5},
                             RuleCase{{1, 1, 1, 5, 6}, Category::Six, 6},
                             RuleCase{{1, 1, 1, 5, 6}, Category::ThreeOfAKind, 14},
                             RuleCase{{1, 1, 1, 5, 6}, Category::Chance, 14},
                             RuleCase{{1, 1, 1, 5, 6}, Category::FullHouse, 0},
                             RuleCase{{1, 1, 1, 5, 6}, Category::Two, 0},
                             RuleCase{{1, 1, 1, 5, 6}, Category::FourOfAKind, 0},
                             // Five twos: a full house too, but no straight.
                             RuleCase{{2, 2, 2, 2, 2}, Category::Two, 10},
                             RuleCase{{2, 2, 2, 2, 2}, Category::ThreeOfAKind, 10},
                             RuleCase{{2, 2, 2, 2, 2}, Category::FourOfAKind, 10},
                             RuleCase{{2, 2, 2, 2, 2}, Category::FullHouse, 25},
                             RuleCase{{2, 2, 2, 2, 2}, Category::SmallStraight, 0},
                             RuleCase{{2, 2, 2, 2, 2}, Category::LargeStraight, 0},
                             RuleCase{{2, 2, 2, 2, 2}, Category::Quintak, 50},
                             RuleCase{{2, 2, 2, 2, 2}, Category::Chance, 10}));

// The odd die stands last in one row and first in another, since its place must not matter:
// 3+3+3+3+5 = 17 both ways. Four equal dice and one other are no full house, although five equal
// dice are.
INSTANTIATE_TEST_SUITE_P(FullHouseAndKinds, CategoryRule,
                         ::testing::Values(RuleCase{{3, 3, 3, 5, 5}, Category::FullHouse, 25},
                                           RuleCase{{5, 3, 5, 3, 3}, Category::FullHouse, 25},
                                           RuleCase{{2, 2, 5, 5, 5}, Category::FullHouse, 25},
                                           RuleCase{{3, 3, 3, 3, 5}, Category::FullHouse, 0},
                                           RuleCase{{3, 3, 3, 3, 5}, Category::FourOfAKind, 17},
                                           RuleCase{{5, 3, 3, 3, 3}, Category::FourOfAKind, 17},
                                           RuleCase{{3, 3, 3, 5, 5}, Category::FourOfAKind, 0},
                                           RuleCase{{1, 1, 2, 2, 3}, Category::FullHouse, 0},
                                           RuleCase{{1, 1, 2, 2, 3}, Category::ThreeOfAKind, 0},
                                           RuleCase{{6, 2, 6, 4, 6}, Category::ThreeOfAKind, 24},
                                           RuleCase{{2, 4, 4, 4, 6}, Category::ThreeOfAKind, 20},
                                           RuleCase{{6, 6, 6, 6, 5}, Category::Quintak, 0},
                                           RuleCase{{6, 6, 6, 6, 5}, Category::Six, 24},
                                           RuleCase{{4, 4, 4, 4, 4}, Category::Four, 20}));

// A small straight needs four faces in a row, in any order and with a repeat allowed: 4 3 4 2 1
// holds 1 to 4 and scores 30. 1 2 3 5 6 has runs of three and two, so it scores 0.
INSTANTIATE_TEST_SUITE_P(Straights, CategoryRule,
                         ::testing::Values(RuleCase{{1, 2, 3, 4, 6}, Category::SmallStraight, 30},
                                           RuleCase{{1, 3, 4, 5, 6}, Category::SmallStraight, 30},
                                           RuleCase{{1, 2, 3, 4, 5}, Category::SmallStraight, 30},
                                           RuleCase{{1, 2, 3, 5, 6}, Category::SmallStraight, 0},
                                           RuleCase{{4, 3, 4, 2, 1}, Category::SmallStraight, 30},
                                           RuleCase{{6, 5, 3, 4, 3}, Category::SmallStraight, 30},
                                           RuleCase{{1, 2, 4, 5, 6}, Category::SmallStraight, 0},
                                           RuleCase{{2, 3, 5, 5, 6}, Category::SmallStraight, 0},
                                           RuleCase{{5, 1, 2, 4, 3}, Category::LargeStraight, 40},
                                           RuleCase{{6, 5, 4, 3, 2}, Category::LargeStraight, 40},
                                           RuleCase{{1, 2, 3, 4, 6}, Category::LargeStraight, 0},
                                           RuleCase{{1, 3, 4, 5, 6}, Category::LargeStraight, 0},
                                           RuleCase{{2, 3, 4, 5, 5}, Category::LargeStraight, 0},
                                           RuleCase{{6, 5, 4, 3, 2}, Category::SmallStraight, 30}));

// The ids 0 and 14 lie just outside 1..13. Five equal dice score in several real categories, so a
// 0 here comes from the id and not from poor dice.
INSTANTIATE_TEST_SUITE_P(UnknownCategory, CategoryRule,
                         ::testing::Values(RuleCase{{1, 1, 1, 1, 1}, Category(0), 0},
                                           RuleCase{{6, 6, 6, 6, 6}, Category(14), 0}));

// Calls `visit` with each of the 6^5 ordered rolls.
template <typename Visit> void forEveryRoll(Visit visit)
{
    // The dice are the loop counters themselves, so a visitor must not change them; the lambdas
    // below take them by const reference. The last die runs fastest: 11111, 11112, up to 66666.
    DiceValues d{};
    for (d[0] = 1; d[0] <= 6; ++d[0])
        for (d[1] = 1; d[1] <= 6; ++d[1])
            for (d[2] = 1; d[2] <= 6; ++d[2])
                for (d[3] = 1; d[3] <= 6; ++d[3])
                    for (d[4] = 1; d[4] <= 6; ++d[4])
                        visit(d);
}

// Each rule agrees with the count-based formulation on every ordered roll.
TEST(CategoryRuleExhaustive, AgreesWithFaceCountsOnEveryOrderedRoll)
{
    int mismatches = 0;
    forEveryRoll([&](const DiceValues &d) {
        for (Category c : kAllCategories) {
            const int expected = scoreByCounts(c, d);
            const int actual = categoryScore(c, d);
            // The count goes up only on a mismatch and keeps rising after the tenth, so the log
            // stays short while the final check still shows the full number.
            if (actual != expected && ++mismatches <= 10) {
                ADD_FAILURE() << "category " << c << " dice " << d[0] << d[1] << d[2] << d[3]
                              << d[4] << ": got " << actual << ", expected " << expected;
            }
        }
    });
    EXPECT_EQ(mismatches, 0);
}

// Turns a stored sorteddice field into a DiceValues that can be compared with the result of
// sorted.
DiceValues asDice(const std::array<std::int32_t, 5> &v)
{
    return {v[0], v[1], v[2], v[3], v[4]};
}

// A score entry of the game writes what the rule gives for the faces shown
// into the category, and the lower categories sort the dice first. Each
// entry is undone at once, so one roll serves all 7,776 faces.
TEST(CategoryRuleExhaustive, ScoreEntriesAgreeWithFaceCountsOnEveryOrderedRoll)
{
    Game g(1u);
    // One finished roll is needed first, because an entry with rollcounter 0 is refused.
    test::roll(g);
    int mismatches = 0;
    forEveryRoll([&](const DiceValues &d) {
        // A failed ASSERT leaves only the lambda, not the loops that call it, so this check makes
        // the remaining rolls return at once.
        if (::testing::Test::HasFatalFailure())
            return;
        g.setDiceFaces(d);
        for (Category c : kAllCategories) {
            // A copy, so that the old sorteddice is still there to compare after the entry has
            // been made.
            const auto before = g.fields();
            ASSERT_EQ(g.enterScore(c), EntryOutcome::Entered);
            const int expected = scoreByCounts(c, d);
            const int actual = g.category(c).score;
            const bool sorts = c >= Category::ThreeOfAKind && c <= Category::LargeStraight;
            // Undo does not put sorteddice back, so the field carries over between entries. After
            // 6 5 4 3 1 it holds 1 3 4 5 6, and an Ace entry on the next roll must leave it so.
            const bool sortedOk =
                asDice(g.fields().sorteddice) == (sorts ? sorted(d) : asDice(before.sorteddice));
            if ((actual != expected || !sortedOk) && ++mismatches <= 10) {
                ADD_FAILURE() << "entry in category " << c << " with dice " << d[0] << d[1] << d[2]
                              << d[3] << d[4] << ": got " << actual << ", expected " << expected
                              << (sortedOk ? "" : "; sorteddice wrong");
            }
            // Undo opens the category again and restores rollcounter, so the next entry needs no
            // new roll. It also keeps the game at its first turn, so no entry ends it with
            // GameOver.
            ASSERT_TRUE(g.undoLastEntry());
        }
    });
    EXPECT_EQ(mismatches, 0);
}

TEST(DiceHelpers, AllEqualAndSortedOnEveryOrderedRoll)
{
    forEveryRoll([&](const DiceValues &d) {
        // Being in order and being a permutation of the roll together leave just one possible
        // result. In that result the first and last dice are the smallest and largest, so they
        // match exactly when all five are equal.
        const DiceValues s = sorted(d);
        ASSERT_TRUE(std::is_sorted(s.begin(), s.end()));
        ASSERT_TRUE(std::is_permutation(s.begin(), s.end(), d.begin()));
        ASSERT_EQ(allEqual(d), s[0] == s[4]);
    });
}

} // namespace
} // namespace kwintessa
