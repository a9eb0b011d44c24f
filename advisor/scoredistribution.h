#pragma once

#include "valuetable.h"

#include <cstdint>
#include <vector>

namespace kwintessa::advisor {

// How the optimal player's final scores fall: the share of games per final
// score, from which the review draws its histogram and places the player.
// Either exact (the probability of each score, ExactDistribution) or counted
// from games played.
class ScoreDistribution
{
public:
    ScoreDistribution() = default;
    // The games that ended on these scores.
    explicit ScoreDistribution(const std::vector<int> &scores);
    // The probability of each final score from 0 up, as ExactDistribution gives them.
    static ScoreDistribution exact(std::vector<double> probabilities);

    // Plays `games` games by the table's optimal strategy with dice seeded by
    // `seed` (the same games whatever the number of threads).
    static ScoreDistribution simulate(const ValueTable &table, std::uint64_t games,
                                      std::uint64_t seed, unsigned threads);

    // The games counted; 0 for an exact distribution.
    std::uint64_t games() const { return m_games; }
    bool isExact() const { return m_exact; }
    bool empty() const { return m_shares.empty(); }
    int lowest() const { return m_lowest; }
    int highest() const { return static_cast<int>(m_shares.size()) - 1; }
    // The share of games (0..1) that end on `score`.
    double share(int score) const;
    // The shares by score, 0 .. highest().
    const std::vector<double> &shares() const { return m_shares; }
    double mean() const { return m_mean; }
    double deviation() const { return m_deviation; }

    // Percentile rank of `score`, 0..100: the share of games below it, with
    // the games that scored exactly as much counted half.
    double percentile(int score) const;
    // The lowest score that at least `percent` per cent of the games reach
    // or stay under (nearest rank, as SimulationSummary counts its percentiles).
    int scoreAtPercentile(double percent) const;

    // The share of games per bin of `width` points: bin k holds the scores
    // from k * width to k * width + width - 1, from 0 to the highest score.
    std::vector<double> bins(int width) const;

private:
    void summarise();

    std::vector<double> m_shares; // by final score, 0 .. highest
    std::uint64_t m_games = 0;
    bool m_exact = false;
    int m_lowest = 0;
    double m_mean = 0;
    double m_deviation = 0;
};

} // namespace kwintessa::advisor
