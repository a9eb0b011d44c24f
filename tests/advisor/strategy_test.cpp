// The strategy the program ships and the engine that owns it: the shipped
// bytes are this engine's own computation (the table's values and variances
// bit for bit, the final scores to their stated precision of 1e-12), and give
// the table's deviation from an empty sheet; bytes that are missing, broken
// or another engine's are refused, and the engine then computes the same
// strategy itself. The exact final scores agree with the table's own mean
// and deviation, and with games played by the strategy, as the choices'
// expected points and deviations agree with games played on from them.

#include "adviceengine.h"
#include "advisor.h"
#include "advisortestsupport.h"
#include "decisioncsv.h"
#include "dicesets.h"
#include "exactdistribution.h"
#include "shippedstrategy.h"
#include "simulator.h"
#include "splitmixrandom.h"
#include "strategydata.h"

#include "scoring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace kwintessa::advisor {
namespace {

// How far an exact final score's probability may stray: sums of a few
// thousand products, each rounded once.
constexpr double kScorePrecision = 1e-12;

const StrategyData &shipped()
{
    static const StrategyData data = StrategyData::read(shippedStrategy(), Rules::Ours);
    return data;
}

std::vector<unsigned char> shippedBytes()
{
    const StrategyBytes bytes = shippedStrategy();
    return std::vector<unsigned char>(bytes.data, bytes.data + bytes.size);
}

bool sameFloats(const ValueTable &a, const ValueTable &b, const float *x, const float *y)
{
    return x && y && a.cellCount() == b.cellCount() &&
           std::memcmp(x, y, a.cellCount() * sizeof(float)) == 0;
}

// The same values and variances, bit for bit.
bool sameValues(const ValueTable &a, const ValueTable &b)
{
    return sameFloats(a, b, a.singleValues(), b.singleValues()) &&
           sameFloats(a, b, a.singleVariances(), b.singleVariances());
}

void expectSameScores(const ScoreDistribution &a, const ScoreDistribution &b)
{
    ASSERT_EQ(a.highest(), b.highest());
    for (int s = 0; s <= a.highest(); ++s)
        ASSERT_NEAR(a.share(s), b.share(s), kScorePrecision) << "score " << s;
}

// Waits until `done()` holds, looking each time the engine tells its listeners.
bool waitFor(AdviceEngine &engine, const std::function<bool()> &done)
{
    std::mutex mutex;
    std::condition_variable told;
    const int id = engine.subscribe([&] {
        const std::lock_guard<std::mutex> lock(mutex);
        told.notify_all();
    });
    std::unique_lock<std::mutex> lock(mutex);
    const bool ok = told.wait_for(lock, std::chrono::minutes(10), done);
    lock.unlock();
    engine.unsubscribe(id);
    return ok;
}

TEST(ShippedStrategy, IsTheEnginesFreshComputation)
{
    ASSERT_FALSE(shipped().empty());
    ValueTable::Options options;
    options.spread = true;
    options.storage = ValueTable::Storage::Single;
    const ValueTable fresh(Rules::Ours, options);
    EXPECT_TRUE(sameValues(*shipped().table, fresh));
    const ScoreDistribution scores = ScoreDistribution::exact(ExactDistribution::compute(fresh));
    EXPECT_TRUE(shipped().distribution->isExact());
    expectSameScores(*shipped().distribution, scores);
}

// The shipped table's deviation from an empty sheet, as the advisor gives
// it, is the double table's to float precision.
TEST(ShippedStrategy, GivesTheTablesDeviation)
{
    const double deviation = Advisor(*shipped().table).turnDeviation({kAllOpen, 0, false});
    EXPECT_NEAR(deviation, test::sharedTable(Rules::Ours).startDeviation(), 1e-5);
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", deviation);
    EXPECT_STREQ(text, "58.670429");
}

// The exact final scores of the game's strategy have the mean and deviation
// that the double table works out backwards (its second moments), and sum
// to one.
TEST(ExactDistribution, HasTheTablesMeanAndDeviation)
{
    const ScoreDistribution &scores = *shipped().distribution;
    double sum = 0;
    for (double p : scores.shares())
        sum += p;
    EXPECT_NEAR(sum, 1, kScorePrecision);
    const ValueTable &table = test::sharedTable(Rules::Ours);
    EXPECT_NEAR(scores.mean(), table.startValue(), 1e-6);
    EXPECT_NEAR(scores.deviation(), table.startDeviation(), 1e-5);
}

// Games played by the same strategy fall as the exact distribution says: the
// largest gap between the two cumulative shares stays within what sampling
// allows at the 1 % level (Kolmogorov-Smirnov, 1.63 / sqrt(n)).
TEST(ExactDistribution, IsThatOfThePlayedGames)
{
    const char *override = std::getenv("KWINTESSA_SIM_GAMES");
    const std::uint64_t games = override ? std::strtoull(override, nullptr, 10) : 100000;
    const ScoreDistribution played = ScoreDistribution::simulate(*shipped().table, games, 21, 0);
    const ScoreDistribution &exact = *shipped().distribution;
    double gap = 0;
    double a = 0;
    double b = 0;
    for (int s = 0; s <= std::max(played.highest(), exact.highest()); ++s) {
        a += played.share(s);
        b += exact.share(s);
        gap = std::max(gap, std::abs(a - b));
    }
    EXPECT_LT(gap, 1.63 / std::sqrt(static_cast<double>(games)));
}

// What one game played on from a choice brings, the points scored from it on
// and the upper bonus as the table counts them (banked or to come): every
// later choice the advisor's best, fair seeded dice, the game model's scoring.
double playOn(Advisor &advisor, Position position, int rollsLeft, DiceValues dice, Choice choice,
              SplitMixRandom &random)
{
    double points = 0;
    for (;;) {
        if (choice.kind == Choice::Hold) {
            const std::vector<int> held = DiceSets::instance().dice(choice.keep);
            for (std::size_t i = 0; i < dice.size(); ++i)
                dice[i] = i < held.size() ? held[i] : random.drawFace();
            --rollsLeft;
        } else {
            const auto entered = static_cast<Category>(choice.category);
            const int score = categoryScore(entered, dice);
            points += score;
            if (position.bonus50 && allEqual(dice) && entered != Category::Quintak)
                points += kExtraQuintakPoints;
            if (isUpperCategory(entered))
                position.upper += score;
            if (entered == Category::Quintak)
                position.bonus50 = score == kQuintakScore;
            position.open &= ~categoryBit(entered);
            if (position.open == 0)
                return points + (position.upper >= kUpperBonusThreshold ? kUpperBonus : 0);
            for (int &d : dice)
                d = random.drawFace();
            rollsLeft = 2;
        }
        choice = advisor.choices(position, rollsLeft, dice).front();
    }
}

// Games played on from each choice of a position in the middle of a game,
// with the bonus to come and extra QUINTAK bonuses in reach, end as the
// shipped table says: their mean and standard deviation lie within four
// standard errors of the choice's expected points and deviation.
TEST(ShippedStrategy, ChoicesSpreadAsPlayedGames)
{
    const char *override = std::getenv("KWINTESSA_SIM_GAMES");
    const int games = override ? std::max(1000, std::atoi(override) / 10) : 10000;
    Advisor advisor(*shipped().table);
    const Position position{
        test::openOnly({Category::Ace, Category::Three, Category::Five, Category::ThreeOfAKind,
                        Category::LargeStraight, Category::Chance}),
        36, true};
    const DiceValues dice{3, 5, 3, 1, 3};
    const std::vector<Choice> choices = advisor.choices(position, 2, dice);
    ASSERT_GT(choices.size(), 3u);
    SplitMixRandom random(23);
    for (const Choice &choice :
         {choices[0], choices[1], choices[choices.size() / 2], choices.back()}) {
        SCOPED_TRACE(describeChoice(choice));
        double sum = 0;
        double squares = 0;
        double fourth = 0;
        std::vector<double> outcomes;
        for (int g = 0; g < games; ++g)
            outcomes.push_back(playOn(advisor, position, 2, dice, choice, random));
        for (double x : outcomes)
            sum += x;
        const double mean = sum / games;
        for (double x : outcomes) {
            squares += (x - mean) * (x - mean);
            fourth += std::pow(x - mean, 4);
        }
        const double variance = squares / (games - 1);
        const double deviation = std::sqrt(variance);
        // The standard errors of the mean and of the deviation.
        const double meanError = deviation / std::sqrt(games);
        const double deviationError =
            std::sqrt(std::max(0.0, fourth / games - variance * variance) / games) /
            (2 * deviation);
        ASSERT_TRUE(choice.deviationKnown());
        EXPECT_NEAR(mean, choice.value, 4 * meanError);
        EXPECT_NEAR(deviation, choice.deviation, 4 * deviationError);
    }
}

struct BrokenCase
{
    const char *name;
    std::function<std::vector<unsigned char>()> bytes;
};

std::ostream &operator<<(std::ostream &out, const BrokenCase &c)
{
    return out << c.name;
}

std::vector<unsigned char> flipped(std::size_t at)
{
    std::vector<unsigned char> bytes = shippedBytes();
    bytes.at(at < bytes.size() ? at : bytes.size() - 1 - (at - bytes.size())) ^= 0x10;
    return bytes;
}

// Byte `i` of the variances, which follow the values.
std::size_t varianceByte(std::size_t i)
{
    return StrategyData::kHeaderBytes + 4 * shipped().table->cellCount() + i;
}

std::vector<unsigned char> truncated()
{
    std::vector<unsigned char> bytes = shippedBytes();
    bytes.resize(bytes.size() - 8);
    return bytes;
}

std::vector<unsigned char> anotherEngines()
{
    return StrategyData::write(*shipped().table, *shipped().distribution,
                               StrategyData::engineFingerprint() ^ 1);
}

// Sound bytes as the format before the variances laid them out: format 1,
// the values and the final scores, their checksum.
std::vector<unsigned char> withoutVariances()
{
    std::vector<unsigned char> bytes = shippedBytes();
    const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(varianceByte(0));
    bytes.erase(from, from + static_cast<std::ptrdiff_t>(4 * shipped().table->cellCount()));
    bytes[8] = 1;
    const std::uint64_t sum = StrategyData::checksum(bytes.data() + StrategyData::kHeaderBytes,
                                                     bytes.size() - StrategyData::kHeaderBytes);
    for (int i = 0; i < 8; ++i)
        bytes[32 + i] = static_cast<unsigned char>(sum >> (8 * i));
    return bytes;
}

class BrokenStrategy : public ::testing::TestWithParam<BrokenCase>
{
};

// Read back, bytes that are not whole or not this engine's give nothing, and
// say why.
TEST_P(BrokenStrategy, IsRefused)
{
    const std::vector<unsigned char> bytes = GetParam().bytes();
    std::string problem;
    EXPECT_TRUE(StrategyData::read({bytes.data(), bytes.size()}, Rules::Ours, &problem).empty());
    EXPECT_FALSE(problem.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenStrategy,
    ::testing::Values(
        BrokenCase{"missing", [] { return std::vector<unsigned char>(); }},
        BrokenCase{"truncated", truncated},
        BrokenCase{"a_bit_of_the_table", [] { return flipped(StrategyData::kHeaderBytes + 4001); }},
        BrokenCase{"a_bit_of_the_variances", [] { return flipped(varianceByte(4001)); }},
        BrokenCase{"a_bit_of_the_final_scores",
                   [] { return flipped(shippedBytes().size() + 100); }},
        BrokenCase{"another_engines", anotherEngines},
        BrokenCase{"the_format_without_variances", withoutVariances},
        BrokenCase{"another_format", [] { return flipped(8); }},
        BrokenCase{"other_rules", [] { return flipped(12); }},
        BrokenCase{"not_a_strategy", [] { return flipped(0); }}));

// The sound bytes read back as they were written.
TEST(StrategyData, ReadsBackWhatItWrote)
{
    const std::vector<unsigned char> bytes =
        StrategyData::write(*shipped().table, *shipped().distribution);
    EXPECT_EQ(bytes, shippedBytes());
    const StrategyData again = StrategyData::read({bytes.data(), bytes.size()}, Rules::Ours);
    ASSERT_FALSE(again.empty());
    EXPECT_TRUE(sameValues(*again.table, *shipped().table));
    EXPECT_EQ(again.distribution->shares(), shipped().distribution->shares());
}

// With its strategy sound, the engine has both at the first request, on the
// caller's thread, tells its listeners once and starts no work.
TEST(AdviceEngine, ReadsTheShippedStrategyAtOnce)
{
    AdviceEngine engine(shippedStrategy());
    int told = 0;
    const int id = engine.subscribe([&told] { ++told; });
    EXPECT_FALSE(engine.table());
    engine.requestTable();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(engine.origin(), AdviceEngine::Origin::Shipped);
    EXPECT_EQ(engine.shippedProblem(), "");
    EXPECT_FALSE(engine.computing());
    ASSERT_TRUE(engine.table() && engine.distribution());
    EXPECT_TRUE(sameValues(*engine.table(), *shipped().table));
    engine.requestDistribution();
    engine.requestTable();
    EXPECT_EQ(told, 1);
    engine.unsubscribe(id);
}

struct FallbackCase
{
    const char *name;
    std::function<std::vector<unsigned char>()> bytes;
    bool distribution; // also ask for the final scores
};

std::ostream &operator<<(std::ostream &out, const FallbackCase &c)
{
    return out << c.name;
}

std::vector<unsigned char> staleBytes()
{
    return StrategyData::write(*shipped().table, *shipped().distribution,
                               StrategyData::engineFingerprint() + 1);
}

class Fallback : public ::testing::TestWithParam<FallbackCase>
{
};

// Given broken or stale bytes, the engine says why, computes on its own
// thread, and comes to the very strategy the program ships: a broken copy
// never gives other advice.
TEST_P(Fallback, ComputesTheSameStrategy)
{
    const std::vector<unsigned char> bytes = GetParam().bytes();
    // At the test's own priority: the game's lowest would starve on a busy machine.
    AdviceEngine engine({bytes.data(), bytes.size()}, {}, AdviceEngine::Priority::Ordinary);
    engine.requestTable();
    EXPECT_NE(engine.shippedProblem(), "");
    ASSERT_TRUE(waitFor(engine, [&] { return engine.table() != nullptr; }));
    EXPECT_EQ(engine.origin(), AdviceEngine::Origin::Computed);
    EXPECT_TRUE(sameValues(*engine.table(), *shipped().table));
    EXPECT_FALSE(engine.distribution());
    if (!GetParam().distribution)
        return;
    engine.requestDistribution();
    ASSERT_TRUE(waitFor(engine, [&] { return engine.distribution() != nullptr; }));
    expectSameScores(*engine.distribution(), *shipped().distribution);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Fallback,
    ::testing::Values(
        FallbackCase{"corrupted", [] { return flipped(StrategyData::kHeaderBytes + 99999); }, true},
        FallbackCase{"stale", staleBytes, false},
        FallbackCase{"without_variances", withoutVariances, false}));

} // namespace
} // namespace kwintessa::advisor
