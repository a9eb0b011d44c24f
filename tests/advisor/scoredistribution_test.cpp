// The optimal player's final scores as the review shows them: the percentile
// rank of a score (ties counted half), the histogram's bins, and a simulated
// distribution that centres on the engine's expectation.

#include "scoredistribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace kwintessa::advisor {
namespace {

struct PercentileCase
{
    int score;
    double percentile;
};

class Percentile : public ::testing::TestWithParam<PercentileCase>
{
};

// Four games: 100, 110, 110 and 120.
TEST_P(Percentile, CountsTheGamesBelowAndHalfTheTies)
{
    const ScoreDistribution d({110, 120, 100, 110});
    EXPECT_DOUBLE_EQ(d.percentile(GetParam().score), GetParam().percentile);
}

INSTANTIATE_TEST_SUITE_P(Scores, Percentile,
                         ::testing::Values(PercentileCase{0, 0}, PercentileCase{99, 0},
                                           PercentileCase{100, 12.5}, PercentileCase{105, 25},
                                           PercentileCase{110, 50}, PercentileCase{120, 87.5},
                                           PercentileCase{121, 100}, PercentileCase{2000, 100}));

TEST(ScoreDistribution, BinsHoldEveryGameByItsScore)
{
    const ScoreDistribution d({0, 9, 10, 119, 120, 120});
    const std::vector<std::uint64_t> bins = d.bins(10);
    ASSERT_EQ(bins.size(), 13u);
    EXPECT_EQ(bins[0], 2u);
    EXPECT_EQ(bins[1], 1u);
    EXPECT_EQ(bins[11], 1u);
    EXPECT_EQ(bins[12], 2u);
    EXPECT_EQ(std::accumulate(bins.begin(), bins.end(), std::uint64_t{0}), d.games());
    EXPECT_EQ(d.lowest(), 0);
    EXPECT_EQ(d.highest(), 120);
    EXPECT_TRUE(ScoreDistribution().bins(10).empty());
}

// The simulated games are the optimal player's: their mean is the engine's
// expectation within the simulation's error.
TEST(ScoreDistribution, SimulatedGamesCentreOnTheExpectation)
{
    const ValueTable table(Rules::Ours);
    const std::uint64_t games = 20000;
    const ScoreDistribution d = ScoreDistribution::simulate(table, games, 11, 0);
    ASSERT_EQ(d.games(), games);
    const double error = 60.0 / std::sqrt(static_cast<double>(games));
    EXPECT_NEAR(d.mean(), table.startValue(), 4 * error);
}

} // namespace
} // namespace kwintessa::advisor
