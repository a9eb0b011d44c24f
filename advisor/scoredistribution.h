#pragma once

#include "valuetable.h"

#include <cstdint>
#include <vector>

namespace kwintessa::advisor {

// How the optimal player's final scores fall: a count of games per final
// score, from which the review draws its histogram and places the player.
class ScoreDistribution
{
public:
    ScoreDistribution() = default;
    explicit ScoreDistribution(const std::vector<int> &scores);

    // Plays `games` games by the table's optimal strategy with dice seeded by
    // `seed` (the same games whatever the number of threads).
    static ScoreDistribution simulate(const ValueTable &table, std::uint64_t games,
                                      std::uint64_t seed, unsigned threads);

    std::uint64_t games() const { return m_games; }
    bool empty() const { return m_games == 0; }
    int lowest() const { return m_lowest; }
    int highest() const { return static_cast<int>(m_counts.size()) - 1; }
    std::uint64_t count(int score) const;
    double mean() const { return m_mean; }

    // Percentile rank of `score`, 0..100: the share of games below it, with
    // the games that scored exactly as much counted half.
    double percentile(int score) const;

    // The games per bin of `width` points: bin k holds the scores from
    // k * width to k * width + width - 1, from 0 to the highest score.
    std::vector<std::uint64_t> bins(int width) const;

private:
    std::vector<std::uint64_t> m_counts; // by final score, 0 .. highest
    std::uint64_t m_games = 0;
    int m_lowest = 0;
    double m_mean = 0;
};

} // namespace kwintessa::advisor
