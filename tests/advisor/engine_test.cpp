// The engine: its dice multisets and rules against the game model, the
// published optimum of the tournament rules, values that can be worked out
// by hand, the spread of every choice where every outcome can be counted,
// the best move in positions where it is plain, what the windows
// show of a position, and the agreement of simulated games (scored by the
// game model) with the computed value.

#include "advisor.h"
#include "advisortestsupport.h"
#include "dicesets.h"
#include "positionadvice.h"
#include "rulebook.h"
#include "simulator.h"

#include "scoring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <numeric>
#include <ostream>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kwintessa::advisor {
namespace {

using test::openOnly;
using test::sharedTable;

std::array<int, 5> diceOf(const std::string &digits)
{
    std::array<int, 5> d{};
    for (int i = 0; i < 5; ++i)
        d[i] = digits[i] - '0';
    return d;
}

// Every keep of fewer than five dice is the parent of each of its six
// children, and the 252 rolls carry the multinomial probabilities.
TEST(DiceSets, ChildrenAndParentsMatchAndRollsAreFair)
{
    const DiceSets &sets = DiceSets::instance();
    for (int keep = 0; keep < DiceSets::kKeepCount; ++keep) {
        for (int face = 1; face <= 6; ++face) {
            const int child = sets.child(keep, face);
            if (sets.size(keep) == 5) {
                EXPECT_EQ(child, -1);
                continue;
            }
            ASSERT_GT(child, keep);
            const auto &parents = sets.parents(child);
            EXPECT_NE(std::find(parents.begin(), parents.end(), keep), parents.end());
        }
    }
    double total = 0;
    for (int r = 0; r < DiceSets::kRollCount; ++r)
        total += sets.rollProbability(r);
    EXPECT_NEAR(total, 1.0, 1e-12);
    const int straight = sets.indexOfDice({5, 1, 4, 2, 3}) - DiceSets::kFirstRoll;
    const int sixes = sets.indexOfDice({6, 6, 6, 6, 6}) - DiceSets::kFirstRoll;
    EXPECT_DOUBLE_EQ(sets.rollProbability(straight), 120.0 / 7776);
    EXPECT_DOUBLE_EQ(sets.rollProbability(sixes), 1.0 / 7776);
}

// Under our rules the engine's own statement of the categories gives the
// game model's points for every roll and category.
TEST(RuleBook, OurRulesAgreeWithTheGameModelOnEveryRoll)
{
    const DiceSets &sets = DiceSets::instance();
    const RuleBook &book = RuleBook::instance(Rules::Ours);
    for (int r = 0; r < DiceSets::kRollCount; ++r) {
        const std::vector<int> d = sets.dice(DiceSets::kFirstRoll + r);
        const DiceValues dice{d[0], d[1], d[2], d[3], d[4]};
        for (Category c : kAllCategories) {
            for (bool joker : {false, true})
                EXPECT_EQ(book.score(categoryId(c), r, joker), categoryScore(c, dice))
                    << categoryId(c) << " " << r;
        }
    }
}

struct TournamentScoreCase
{
    const char *dice;
    unsigned open; // before the entry
    Category category;
    int expected;
};

std::ostream &operator<<(std::ostream &out, const TournamentScoreCase &c)
{
    return out << c.dice << " in " << categoryId(c.category) << " with open 0x" << std::hex
               << c.open;
}

class TournamentScore : public ::testing::TestWithParam<TournamentScoreCase>
{
};

// Where the tournament rules differ from ours: Full House needs two
// different faces, and five equal dice are a joker only once both the
// five-of-a-kind line and the upper line of their face are filled. The
// engine and the simulation's adjusted model score agree.
TEST_P(TournamentScore, EngineAndAdjustedModelAgree)
{
    const TournamentScoreCase &c = GetParam();
    const DiceSets &sets = DiceSets::instance();
    const std::array<int, 5> d = diceOf(c.dice);
    const int roll = sets.indexOfDice({d[0], d[1], d[2], d[3], d[4]}) - DiceSets::kFirstRoll;
    const RuleBook &book = RuleBook::instance(Rules::Tournament);
    EXPECT_EQ(book.score(categoryId(c.category), roll, book.joker(c.open, roll)), c.expected);
    EXPECT_EQ(Simulator::modelScore(Rules::Tournament, categoryId(c.category), d, c.open),
              c.expected);
}

constexpr unsigned kNoQuintak = kAllOpen & ~categoryBit(Category::Quintak);
constexpr unsigned kNoQuintakNoTwo = kNoQuintak & ~categoryBit(Category::Two);

INSTANTIATE_TEST_SUITE_P(
    Cases, TournamentScore,
    ::testing::Values(TournamentScoreCase{"33355", kAllOpen, Category::FullHouse, 25},
                      TournamentScoreCase{"22222", kAllOpen, Category::FullHouse, 0},
                      TournamentScoreCase{"22222", kNoQuintak, Category::FullHouse, 0},
                      TournamentScoreCase{"22222", kNoQuintakNoTwo, Category::FullHouse, 25},
                      TournamentScoreCase{"22222", kNoQuintakNoTwo, Category::SmallStraight, 30},
                      TournamentScoreCase{"22222", kNoQuintakNoTwo, Category::LargeStraight, 40},
                      TournamentScoreCase{"22222", kNoQuintak, Category::LargeStraight, 0},
                      TournamentScoreCase{"22222", kNoQuintakNoTwo, Category::FourOfAKind, 10},
                      TournamentScoreCase{"22222", kNoQuintakNoTwo, Category::Ace, 0},
                      TournamentScoreCase{"12345", kNoQuintakNoTwo, Category::LargeStraight, 40}));

// The optimal expected score of the tournament rules published in the
// literature, to its four decimals.
TEST(ValueTable, ReproducesThePublishedTournamentOptimum)
{
    EXPECT_NEAR(sharedTable(Rules::Tournament).startValue(), 254.5896, 0.5e-4);
}

// The figures the command line prints with seven decimals, from the table
// it computes in double precision (the game's single-precision table is
// compared with it below).
TEST(ValueTable, DoublePrecisionKeepsTheSevenDecimalOptimum)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.7f", sharedTable(Rules::Ours).startValue());
    EXPECT_STREQ(text, "254.1437783");
    std::snprintf(text, sizeof text, "%.7f", sharedTable(Rules::Tournament).startValue());
    EXPECT_STREQ(text, "254.5896095");
}

struct HandValueCase
{
    const char *name;
    unsigned open;
    int upper;
    double expected;
};

std::ostream &operator<<(std::ostream &out, const HandValueCase &c)
{
    return out << c.name;
}

class HandValue : public ::testing::TestWithParam<HandValueCase>
{
};

// Last turns whose optimal value follows by hand. Chance alone: hold a die
// from 4 up with one roll left (worth 3.5 after it), from 5 up with two
// (worth 4.25): 5 x 14/3. QUINTAK alone: the chance of five equal dice in
// three rolls, 2783176 / 6^10, times 50. Ace alone: 5 x (1 - (5/6)^3), and
// where any one lifts the upper half to 63, 35 unless no die ever shows 1.
// A bonus already earned counts in the value.
TEST_P(HandValue, LastTurnMatchesTheArithmetic)
{
    const HandValueCase &c = GetParam();
    for (Rules rules : {Rules::Ours, Rules::Tournament})
        EXPECT_NEAR(sharedTable(rules).value(c.open, c.upper, false), c.expected, 1e-9);
}

template <typename Case> std::string caseName(const ::testing::TestParamInfo<Case> &c)
{
    return c.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandValue,
    ::testing::Values(
        HandValueCase{"chance", openOnly({Category::Chance}), 62, 5 * 14.0 / 3},
        HandValueCase{"chance_with_bonus", openOnly({Category::Chance}), 80, 5 * 14.0 / 3 + 35},
        HandValueCase{"quintak", openOnly({Category::Quintak}), 40, 50 * 2783176.0 / 60466176.0},
        HandValueCase{"ace", openOnly({Category::Ace}), 40, 5 * (1 - 125.0 / 216)},
        HandValueCase{"ace_reaching_the_bonus", openOnly({Category::Ace}), 62,
                      5 * (1 - 125.0 / 216) + 35 * (1 - std::pow(125.0 / 216, 5))}),
    caseName<HandValueCase>);

struct BestMoveCase
{
    const char *name;
    Rules rules;
    unsigned open;
    int upper;
    bool bonus50;
    int rollsLeft;
    const char *dice;
    const char *expected; // "enter <category id>" or "hold <dice>"
};

std::ostream &operator<<(std::ostream &out, const BestMoveCase &c)
{
    return out << c.name;
}

class BestMove : public ::testing::TestWithParam<BestMoveCase>
{
};

std::string describe(const Choice &c)
{
    if (c.kind == Choice::Enter)
        return "enter " + std::to_string(c.category);
    std::string text = "hold ";
    for (int d : DiceSets::instance().dice(c.keep))
        text += std::to_string(d);
    return text;
}

// Positions whose best move is plain by hand.
TEST_P(BestMove, IsTheFirstChoice)
{
    const BestMoveCase &c = GetParam();
    Advisor advisor(sharedTable(c.rules));
    const Position position{c.open, c.upper, c.bonus50};
    const std::vector<Choice> choices = advisor.choices(position, c.rollsLeft, diceOf(c.dice));
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(describe(choices.front()), c.expected);
    for (std::size_t i = 1; i < choices.size(); ++i)
        EXPECT_GE(choices[i - 1].value, choices[i].value);
}

const unsigned kSixAndChance = openOnly({Category::Six, Category::Chance});
const unsigned kTwoAndFullHouse = openOnly({Category::Two, Category::FullHouse});
const unsigned kStraightAndChance = openOnly({Category::LargeStraight, Category::Chance});

INSTANTIATE_TEST_SUITE_P(
    Cases, BestMove,
    ::testing::Values(BestMoveCase{"large_straight_on_an_empty_sheet", Rules::Ours, kAllOpen, 0,
                                   false, 0, "35142", "enter 11"},
                      BestMoveCase{"large_straight_rolled_first", Rules::Ours, kAllOpen, 0, false,
                                   2, "35142", "enter 11"},
                      BestMoveCase{"five_sixes_on_an_empty_sheet", Rules::Tournament, kAllOpen, 0,
                                   false, 0, "66666", "enter 12"},
                      BestMoveCase{"extra_sixes_lifting_the_bonus", Rules::Ours, kSixAndChance, 33,
                                   true, 0, "66666", "enter 6"},
                      BestMoveCase{"chance_alone_one_roll_left", Rules::Ours,
                                   openOnly({Category::Chance}), 63, false, 1, "61466",
                                   "hold 4666"},
                      BestMoveCase{"chance_alone_two_rolls_left", Rules::Ours,
                                   openOnly({Category::Chance}), 63, false, 2, "61456", "hold 566"},
                      BestMoveCase{"quintak_alone", Rules::Ours, openOnly({Category::Quintak}), 63,
                                   false, 2, "23335", "hold 333"},
                      BestMoveCase{"five_equal_make_a_full_house_here", Rules::Ours,
                                   kTwoAndFullHouse, 40, false, 0, "22222", "enter 9"},
                      BestMoveCase{"but_no_full_house_without_the_joker", Rules::Tournament,
                                   kTwoAndFullHouse, 40, false, 0, "22222", "enter 2"},
                      BestMoveCase{"joker_large_straight", Rules::Tournament, kStraightAndChance,
                                   40, false, 0, "33333", "enter 11"},
                      BestMoveCase{"no_joker_here", Rules::Ours, kStraightAndChance, 40, false, 0,
                                   "33333", "enter 13"}));

// The dice to hold, as marks on the dice in the order they lie.
TEST(Advisor, HoldMaskMarksOneDiePerHeldValue)
{
    const DiceSets &sets = DiceSets::instance();
    EXPECT_EQ(Advisor::holdMask(sets.indexOfDice({3, 3}), {3, 5, 3, 6, 3}), 0b00101u);
    EXPECT_EQ(Advisor::holdMask(sets.indexOfDice({6, 5}), {3, 5, 3, 6, 3}), 0b01010u);
    EXPECT_EQ(Advisor::holdMask(sets.indexOfDice({}), {3, 5, 3, 6, 3}), 0u);
    EXPECT_EQ(Advisor::holdMask(sets.indexOfDice({1, 2, 3, 4, 5}), {5, 4, 3, 2, 1}), 0b11111u);
}

// What the windows show of a position: the holds without holding all five
// (which is entering now), the best entry, whether entering is best, and the
// dice of the best hold marked as they lie.
struct ShownCase
{
    const char *name;
    int rollsLeft;
    const char *dice;
    bool enterBest;
    unsigned marks;
    const char *firstHold; // "" when none is shown; null: not plain by hand
    int bestEntry;         // 0: not plain by hand
};

std::ostream &operator<<(std::ostream &out, const ShownCase &c)
{
    return out << c.name;
}

class Shown : public ::testing::TestWithParam<ShownCase>
{
};

TEST_P(Shown, IsWhatTheWindowsShow)
{
    const ShownCase &c = GetParam();
    Advisor advisor(sharedTable(Rules::Ours));
    const Position empty{kAllOpen, 0, false};
    const PositionAdvice advice = adviseOn(advisor, empty, c.rollsLeft, diceOf(c.dice));
    ASSERT_FALSE(advice.choices.empty());
    EXPECT_EQ(advice.enterBest, c.enterBest);
    EXPECT_EQ(advice.holdMarks, c.marks);
    if (c.firstHold) {
        EXPECT_EQ(advice.holds.empty() ? std::string() : describe(advice.holds.front()),
                  std::string(c.firstHold));
    }
    EXPECT_EQ(advice.holds.empty(), c.rollsLeft == 0);
    ASSERT_TRUE(advice.bestEntry);
    if (c.bestEntry) {
        EXPECT_EQ(advice.bestEntry->category, c.bestEntry);
    }
    const auto allFive = std::count_if(advice.choices.begin(), advice.choices.end(), holdsAllFive);
    EXPECT_EQ(allFive, c.rollsLeft > 0 ? 1 : 0);
    EXPECT_TRUE(std::none_of(advice.holds.begin(), advice.holds.end(), holdsAllFive));
    for (std::size_t i = 1; i < advice.holds.size(); ++i)
        EXPECT_GE(advice.holds[i - 1].value, advice.holds[i].value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Shown,
    ::testing::Values(
        ShownCase{"three_sixes_apart", 2, "62616", false, 0b10101u, "hold 666", 0},
        // Holding all five is worth as much as entering them, and is not shown.
        ShownCase{"five_sixes", 2, "66666", true, 0u, nullptr, categoryId(Category::Quintak)},
        ShownCase{"large_straight", 1, "53124", true, 0u, nullptr,
                  categoryId(Category::LargeStraight)},
        ShownCase{"third_roll", 0, "53124", true, 0u, "", categoryId(Category::LargeStraight)}));

// Positions that cannot arise are named, not answered.
TEST(Advisor, RejectsImpossiblePositions)
{
    EXPECT_EQ(Advisor::problem({kAllOpen, 0, false}), "");
    EXPECT_NE(Advisor::problem({kAllOpen, 3, false}), "");
    EXPECT_NE(Advisor::problem({kAllOpen & ~categoryBit(Category::Two), 3, false}), "");
    EXPECT_EQ(Advisor::problem({kAllOpen & ~categoryBit(Category::Two), 4, false}), "");
    EXPECT_NE(Advisor::problem({kAllOpen, 0, true}), "");
    Advisor advisor(sharedTable(Rules::Ours));
    EXPECT_TRUE(advisor.choices({kAllOpen, 3, false}, 1, {1, 2, 3, 4, 5}).empty());
}

// What is still to come after a choice (points and a bonus, banked or not),
// worked out by brute force: every outcome of the dice, the game model's own
// scoring, each later choice the best by expectation. It shares nothing with
// the engine but the rules, and suits a position with few categories open.
class BruteForce
{
public:
    struct Moments
    {
        double mean = 0;
        double square = 0; // E[X^2]
        double deviation() const { return std::sqrt(std::max(0.0, square - mean * mean)); }
    };

    Moments turnStart(const Position &p)
    {
        if (p.open == 0) {
            const double bonus = p.upper >= kUpperBonusThreshold ? kUpperBonus : 0;
            return {bonus, bonus * bonus};
        }
        return rolled(p, {}, 3);
    }

    // Holding `held` and rolling the other dice, `rollsLeft` rolls left before it.
    Moments rolled(const Position &p, std::vector<int> held, int rollsLeft)
    {
        std::sort(held.begin(), held.end());
        const std::uint64_t key = keyOf(p, held, rollsLeft) * 2;
        if (const auto known = m_memo.find(key); known != m_memo.end())
            return known->second;
        Moments sum;
        for (const auto &[faces, share] : outcomes(5 - held.size())) {
            DiceValues dice{};
            std::copy(held.begin(), held.end(), dice.begin());
            std::copy(faces.begin(), faces.end(), dice.begin() + held.size());
            const Moments m = best(p, dice, rollsLeft - 1);
            sum.mean += share * m.mean;
            sum.square += share * m.square;
        }
        return m_memo[key] = sum;
    }

    Moments entered(const Position &p, const DiceValues &dice, int category)
    {
        const auto c = static_cast<Category>(category);
        const int score = categoryScore(c, dice);
        const bool extra = p.bonus50 && allEqual(dice) && c != Category::Quintak;
        Position next = p;
        next.open &= ~categoryBit(category);
        next.upper += isUpperCategory(c) ? score : 0;
        next.bonus50 = c == Category::Quintak ? score == kQuintakScore : p.bonus50;
        const Moments after = turnStart(next);
        const double a = score + (extra ? kExtraQuintakPoints : 0);
        return {a + after.mean, a * a + 2 * a * after.mean + after.square};
    }

    // The best choice for the dice in hand: an entry, or a hold of fewer than
    // five (holding all five is worth entering them).
    Moments best(const Position &p, const DiceValues &dice, int rollsLeft)
    {
        const std::uint64_t key =
            keyOf(p, std::vector<int>(dice.begin(), dice.end()), rollsLeft) * 2 + 1;
        if (const auto known = m_memo.find(key); known != m_memo.end())
            return known->second;
        Moments top;
        bool any = false;
        const auto consider = [&](const Moments &m) {
            if (!any || m.mean > top.mean)
                top = m;
            any = true;
        };
        for (int c = 1; c <= kCategoryCount; ++c) {
            if (p.open & categoryBit(c))
                consider(entered(p, dice, c));
        }
        for (unsigned mask = 0; rollsLeft > 0 && mask < 31; ++mask) {
            std::vector<int> held;
            for (int i = 0; i < 5; ++i) {
                if (mask & (1u << i))
                    held.push_back(dice[i]);
            }
            consider(rolled(p, held, rollsLeft));
        }
        return m_memo[key] = top;
    }

private:
    using Outcomes = std::vector<std::pair<std::vector<int>, double>>;

    // Every way `count` dice can fall, as sorted faces, with its chance.
    static const Outcomes &outcomes(std::size_t count)
    {
        static const std::array<Outcomes, 6> all = [] {
            std::array<Outcomes, 6> by{};
            for (std::size_t n = 0; n <= 5; ++n) {
                std::map<std::vector<int>, double> shares;
                const int ways = static_cast<int>(std::pow(6, n));
                for (int w = 0; w < ways; ++w) {
                    std::vector<int> faces;
                    for (int rest = w, i = 0; i < static_cast<int>(n); ++i, rest /= 6)
                        faces.push_back(rest % 6 + 1);
                    std::sort(faces.begin(), faces.end());
                    shares[faces] += 1.0 / ways;
                }
                by[n].assign(shares.begin(), shares.end());
            }
            return by;
        }();
        return all[count];
    }

    static std::uint64_t keyOf(const Position &p, std::vector<int> dice, int rollsLeft)
    {
        std::sort(dice.begin(), dice.end());
        std::uint64_t key = p.open;
        key = key * 64 + static_cast<std::uint64_t>(std::min(p.upper, 63));
        key = key * 2 + (p.bonus50 ? 1 : 0);
        key = key * 4 + static_cast<std::uint64_t>(rollsLeft);
        for (std::size_t i = 0; i < 5; ++i)
            key = key * 7 + static_cast<std::uint64_t>(i < dice.size() ? dice[i] : 0);
        return key;
    }

    std::unordered_map<std::uint64_t, Moments> m_memo;
};

struct DeviationCase
{
    const char *name;
    unsigned open;
    int upper;
    bool bonus50;
    int rollsLeft;
    const char *dice;
};

std::ostream &operator<<(std::ostream &out, const DeviationCase &c)
{
    return out << c.name;
}

class ChoiceDeviation : public ::testing::TestWithParam<DeviationCase>
{
};

// Near the end of a game the whole spread of what is to come can be counted
// out: every choice's expected points and standard deviation, and the
// deviation at the start of the turn, are those of every outcome of the dice
// played on by the best choices, with the bonus to come or banked and the
// extra QUINTAK bonuses counted as the game counts them.
TEST_P(ChoiceDeviation, IsThatOfEveryOutcome)
{
    const DeviationCase &c = GetParam();
    const Position position{c.open, c.upper, c.bonus50};
    Advisor advisor(sharedTable(Rules::Ours));
    BruteForce brute;
    EXPECT_NEAR(advisor.turnDeviation(position), brute.turnStart(position).deviation(), 1e-9);
    const DiceValues dice = diceOf(c.dice);
    const std::vector<Choice> choices = advisor.choices(position, c.rollsLeft, dice);
    ASSERT_GT(choices.size(), c.rollsLeft > 0 ? 2u : 1u);
    for (const Choice &choice : choices) {
        const BruteForce::Moments m =
            choice.kind == Choice::Enter
                ? brute.entered(position, dice, choice.category)
                : brute.rolled(position, DiceSets::instance().dice(choice.keep), c.rollsLeft);
        ASSERT_TRUE(choice.deviationKnown()) << describe(choice);
        EXPECT_NEAR(choice.value, m.mean, 1e-9) << describe(choice);
        EXPECT_NEAR(choice.deviation, m.deviation(), 1e-9) << describe(choice);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceDeviation,
    ::testing::Values(
        // Every upper category filled past 63: the bonus is banked.
        DeviationCase{"chance_with_extras", openOnly({Category::Chance}), 70, true, 2, "55523"},
        DeviationCase{"six_with_the_bonus_to_come", openOnly({Category::Six, Category::FullHouse}),
                      45, false, 1, "66331"},
        DeviationCase{"ace_and_quintak_near_the_bonus",
                      openOnly({Category::Ace, Category::Quintak}), 60, false, 2, "11144"},
        DeviationCase{"five_equal_with_an_extra",
                      openOnly({Category::SmallStraight, Category::Chance}), 63, true, 1, "44444"},
        DeviationCase{"last_roll", openOnly({Category::Three, Category::FourOfAKind}), 50, true, 0,
                      "33333"}),
    caseName<DeviationCase>);

// A table restricted to the categories still open answers exactly as the
// whole one; without the second moments it leaves every deviation unknown.
TEST(Advisor, PartialTableAnswersAsTheWholeOne)
{
    const Position position{
        openOnly({Category::Ace, Category::Six, Category::FullHouse, Category::Chance}), 30, false};
    ValueTable::Options options;
    options.within = position.open;
    const ValueTable partial(Rules::Ours, options);
    Advisor whole(sharedTable(Rules::Ours));
    Advisor part(partial);
    EXPECT_FALSE(part.covers({kAllOpen, 0, false}));
    for (int rollsLeft = 0; rollsLeft <= 2; ++rollsLeft) {
        const std::vector<Choice> a = whole.choices(position, rollsLeft, {6, 6, 1, 3, 6});
        const std::vector<Choice> b = part.choices(position, rollsLeft, {6, 6, 1, 3, 6});
        ASSERT_EQ(a.size(), b.size());
        ASSERT_FALSE(a.empty());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(describe(a[i]), describe(b[i]));
            EXPECT_EQ(a[i].value, b[i].value);
            EXPECT_TRUE(a[i].deviationKnown());
            EXPECT_FALSE(b[i].deviationKnown());
        }
    }
    EXPECT_GT(whole.turnDeviation(position), 0);
    EXPECT_TRUE(std::isnan(part.turnDeviation(position)));
}

std::string twoDecimals(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// One float step at |v|: how far a value kept in single precision may be off.
double floatStep(double v)
{
    const float f = static_cast<float>(std::abs(v));
    return static_cast<double>(std::nextafter(f, std::numeric_limits<float>::infinity()) - f);
}

// Whether a rounding boundary of the second decimal lies within `d` of v.
bool nearRoundingBoundary(double v, double d)
{
    return twoDecimals(v - d) != twoDecimals(v + d);
}

const ValueTable &singleTable()
{
    static const ValueTable table(Rules::Ours, [] {
        ValueTable::Options options;
        options.spread = true;
        options.storage = ValueTable::Storage::Single;
        return options;
    }());
    return table;
}

std::string shortFigure(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2g", v);
    return text;
}

// How far a standard deviation worked out from the single-precision table
// (its values and variances) may lie from the double one's.
constexpr double kDeviationPrecision = 1e-4;

// The game keeps its table in single precision. Every value of every state
// that exists reads within one float step of the double one and prints the
// same with the two decimals the game shows; its deviation stays within
// kDeviationPrecision of the double one.
TEST(ValueTable, SinglePrecisionPrintsEveryStateAsDoubleDoes)
{
    const ValueTable &whole = sharedTable(Rules::Ours);
    const ValueTable &single = singleTable();
    ASSERT_EQ(single.storage(), ValueTable::Storage::Single);
    EXPECT_EQ(single.cellCount(), 591360u);
    std::size_t states = 0;
    double deviationGap = 0;
    for (unsigned open = 0; open <= kAllOpen; ++open) {
        for (bool bonus50 : {false, true}) {
            if (bonus50 && (open & categoryBit(Category::Quintak)))
                continue;
            for (int upper = 0; upper <= ValueTable::maxUpper(open); ++upper, ++states) {
                const double a = whole.value(open, upper, bonus50);
                const double b = single.value(open, upper, bonus50);
                ASSERT_LE(std::abs(a - b), floatStep(a)) << open << ' ' << upper << ' ' << bonus50;
                ASSERT_EQ(twoDecimals(a), twoDecimals(b)) << open << ' ' << upper << ' ' << bonus50;
                deviationGap =
                    std::max(deviationGap, std::abs(whole.deviation(open, upper, bonus50) -
                                                    single.deviation(open, upper, bonus50)));
            }
        }
    }
    EXPECT_EQ(states, single.cellCount());
    EXPECT_LE(deviationGap, kDeviationPrecision);
    RecordProperty("largestDeviationGap", shortFigure(deviationGap));
}

// Within a turn the figures come from a solve over single-precision values.
// Over a large sample of positions, dice and rolls left every choice of the
// single table is within one float step of the largest values (below 512)
// of the double one, and prints the same with two decimals unless the
// double figure lies that close to a rounding boundary; its deviation stays
// within kDeviationPrecision of the double one.
TEST(Advisor, SinglePrecisionChoicesPrintAsDoubleOnes)
{
    Advisor whole(sharedTable(Rules::Ours));
    Advisor single(singleTable());
    const DiceSets &sets = DiceSets::instance();
    const double step = floatStep(511);
    auto byChoice = [](std::vector<Choice> choices) {
        std::sort(choices.begin(), choices.end(), [](const Choice &a, const Choice &b) {
            return std::tie(a.kind, a.keep, a.category) < std::tie(b.kind, b.keep, b.category);
        });
        return choices;
    };
    std::size_t compared = 0;
    std::size_t differing = 0;
    double deviationGap = 0;
    for (unsigned open = 1; open <= kAllOpen; open += 61) {
        for (bool bonus50 : {false, true}) {
            if (bonus50 && (open & categoryBit(Category::Quintak)))
                continue;
            for (int upper = 0; upper <= ValueTable::maxUpper(open); upper += 7) {
                if (!ValueTable::upperReachable(open, upper))
                    continue;
                const Position position{open, upper, bonus50};
                for (int rollsLeft = 2; rollsLeft >= 0; --rollsLeft) {
                    for (int roll = static_cast<int>(open) % 5; roll < DiceSets::kRollCount;
                         roll += 5) {
                        const std::vector<int> d = sets.dice(DiceSets::kFirstRoll + roll);
                        const std::array<int, 5> dice{d[0], d[1], d[2], d[3], d[4]};
                        const auto a = byChoice(whole.choices(position, rollsLeft, dice));
                        const auto b = byChoice(single.choices(position, rollsLeft, dice));
                        ASSERT_EQ(a.size(), b.size());
                        for (std::size_t i = 0; i < a.size(); ++i, ++compared) {
                            ASSERT_EQ(describe(a[i]), describe(b[i]));
                            ASSERT_LE(std::abs(a[i].value - b[i].value), step)
                                << open << ' ' << upper << ' ' << rollsLeft << ' ' << roll;
                            deviationGap =
                                std::max(deviationGap, std::abs(a[i].deviation - b[i].deviation));
                            if (twoDecimals(a[i].value) != twoDecimals(b[i].value)) {
                                ++differing;
                                ASSERT_TRUE(nearRoundingBoundary(a[i].value, step));
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 1000000u);
    EXPECT_LE(deviationGap, kDeviationPrecision);
    RecordProperty("compared", std::to_string(compared));
    RecordProperty("largestDeviationGap", shortFigure(deviationGap));
    RecordProperty("printedDifferently", std::to_string(differing));
}

// The games of a seed come out the same whatever the number of threads.
TEST(Simulator, ResultsDoNotDependOnTheThreads)
{
    const Simulator simulator(sharedTable(Rules::Ours));
    const std::vector<int> one = simulator.play(3000, 7, 1);
    EXPECT_EQ(simulator.play(3000, 7, 2), one);
    EXPECT_NE(simulator.play(3000, 8, 2), one);
}

// A run played in batches reports what the games played all at once give.
TEST(Simulator, BatchesChangeNothing)
{
    const Simulator whole(sharedTable(Rules::Tournament));
    const SimulationSummary all = Simulator::summarise(whole.play(5000, 9, 2));
    const SimulationSummary batched =
        Simulator(sharedTable(Rules::Tournament), 777).run(5000, 9, 2);
    EXPECT_EQ(batched.games, 5000u);
    EXPECT_EQ(batched.mean, all.mean);
    EXPECT_EQ(batched.deviation, all.deviation);
    EXPECT_EQ(batched.percentiles, all.percentiles);
}

// Percentiles by nearest rank, and the sample standard deviation.
TEST(Simulator, SummaryOfOneToAHundred)
{
    std::vector<int> scores(100);
    std::iota(scores.rbegin(), scores.rend(), 1);
    const SimulationSummary s = Simulator::summarise(scores);
    EXPECT_DOUBLE_EQ(s.mean, 50.5);
    EXPECT_NEAR(s.deviation, std::sqrt(100 * 101 / 12.0), 1e-12);
    EXPECT_EQ(s.percentiles, (std::array<int, 5>{1, 10, 50, 90, 99}));
}

// Scores met several times, and a single game.
TEST(Simulator, SummaryOfRepeatedScores)
{
    const SimulationSummary s = Simulator::summarise({7, 5, 5, 5});
    EXPECT_DOUBLE_EQ(s.mean, 5.5);
    EXPECT_DOUBLE_EQ(s.deviation, 1.0);
    EXPECT_EQ(s.percentiles, (std::array<int, 5>{5, 5, 5, 7, 7}));
    const SimulationSummary one = Simulator::summarise({42});
    EXPECT_EQ(one.deviation, 0);
    EXPECT_EQ(one.percentiles, (std::array<int, 5>{42, 42, 42, 42, 42}));
}

std::uint64_t simulatedGames()
{
    // The sanitizer build sets a smaller number: it runs several times slower.
    const char *games = std::getenv("KWINTESSA_SIM_GAMES");
    return games ? std::strtoull(games, nullptr, 10) : 300000;
}

class SimulationAgreement : public ::testing::TestWithParam<Rules>
{
};

// Optimal games scored by the game model average the engine's value: the
// mean lies within four standard errors of it (a fixed seed, so the check
// is repeatable), and the spread matches the one the engine computes.
TEST_P(SimulationAgreement, MeanOfSimulatedGamesMatchesTheValue)
{
    const ValueTable &table = sharedTable(GetParam());
    const std::uint64_t games = simulatedGames();
    const SimulationSummary s = Simulator(table).run(games, 20240917);
    const double standardError = s.deviation / std::sqrt(static_cast<double>(games));
    EXPECT_NEAR(s.mean, table.startValue(), 4 * standardError);
    EXPECT_NEAR(s.deviation, table.startDeviation(), 0.02 * table.startDeviation());
}

std::string rulesName(const ::testing::TestParamInfo<Rules> &rules)
{
    return RuleBook::name(rules.param);
}

INSTANTIATE_TEST_SUITE_P(Rules, SimulationAgreement,
                         ::testing::Values(Rules::Ours, Rules::Tournament), rulesName);

} // namespace
} // namespace kwintessa::advisor
