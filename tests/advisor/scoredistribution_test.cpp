// The optimal player's final scores as the review shows them: the percentile
// rank of a score (ties counted half), the histogram's bins, the nearest-rank
// percentiles, and a simulated distribution that centres on the engine's
// expectation.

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
    const std::vector<double> bins = d.bins(10);
    ASSERT_EQ(bins.size(), 13u);
    EXPECT_DOUBLE_EQ(bins[0], 2 / 6.0);
    EXPECT_DOUBLE_EQ(bins[1], 1 / 6.0);
    EXPECT_DOUBLE_EQ(bins[11], 1 / 6.0);
    EXPECT_DOUBLE_EQ(bins[12], 2 / 6.0);
    EXPECT_DOUBLE_EQ(std::accumulate(bins.begin(), bins.end(), 0.0), 1.0);
    EXPECT_EQ(d.games(), 6u);
    EXPECT_FALSE(d.isExact());
    EXPECT_EQ(d.lowest(), 0);
    EXPECT_EQ(d.highest(), 120);
    EXPECT_TRUE(ScoreDistribution().bins(10).empty());
}

// Nearest rank, as the simulation's summary counts it: the score of the
// ceil(p% of n)-th game; the same for an exact distribution of those shares.
TEST(ScoreDistribution, PercentilesAreNearestRank)
{
    std::vector<int> scores;
    for (int s = 1; s <= 100; ++s)
        scores.push_back(s);
    const ScoreDistribution played(scores);
    std::vector<double> shares(101, 0.01);
    shares[0] = 0;
    const ScoreDistribution exact = ScoreDistribution::exact(shares);
    ASSERT_TRUE(exact.isExact());
    EXPECT_EQ(exact.games(), 0u);
    for (const auto &d : {played, exact}) {
        EXPECT_EQ(d.scoreAtPercentile(1), 1);
        EXPECT_EQ(d.scoreAtPercentile(10), 10);
        EXPECT_EQ(d.scoreAtPercentile(50), 50);
        EXPECT_EQ(d.scoreAtPercentile(99.5), 100);
        EXPECT_NEAR(d.mean(), 50.5, 1e-9);
    }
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
