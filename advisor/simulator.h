#pragma once

#include "valuetable.h"

#include "scoring.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kwintessa::advisor {

// What a run of simulated games came to.
struct SimulationSummary
{
    static constexpr std::array<int, 5> kPercentiles{1, 10, 50, 90, 99};

    std::uint64_t games = 0;
    double mean = 0;
    double deviation = 0;             // sample standard deviation
    std::array<int, 5> percentiles{}; // final scores at kPercentiles (nearest rank)
};

// How many games ended on each final score. Scores are whole numbers in a
// narrow range, so this is all a summary needs, exactly, whatever the number
// of games.
class ScoreHistogram
{
public:
    void add(int score);
    SimulationSummary summary() const;

private:
    int m_lowest = 0;                    // the score counted in m_counts[0]
    std::vector<std::uint64_t> m_counts; // games per score from m_lowest up
    std::uint64_t m_games = 0;
};

// Plays whole games by the table's optimal strategy with fair seeded dice.
// The decisions come from the engine; the points come from the game model's
// own scoring (categoryScore and its bonus and extra constants), so that a
// disagreement between the two shows in the mean. For the tournament rules
// the model's scores are adjusted where those rules differ from ours (Full
// House and the joker).
//
// All games advance together, one turn at a time: the games that share the
// open categories and the five-of-a-kind flag are solved by one vector solve
// over their upper totals, so the cost grows with the number of distinct
// states met rather than with the number of games. Each game draws its dice
// from its own generator, seeded from the run's seed and the game's number,
// so the results do not depend on the number of threads, nor on how the
// games are split into batches: run() plays `batchGames` games at a time and
// keeps only a histogram of their final scores, so that its memory does not
// grow with the number of games.
class Simulator
{
public:
    static constexpr std::uint64_t kBatchGames = std::uint64_t{1} << 20;

    explicit Simulator(const ValueTable &table, std::uint64_t batchGames = kBatchGames)
        : m_table(table), m_batchGames(batchGames > 0 ? batchGames : 1)
    {}

    // Final scores of games 0 .. games-1, in game order (all in memory at once).
    std::vector<int> play(std::uint64_t games, std::uint64_t seed, unsigned threads = 0) const;
    SimulationSummary run(std::uint64_t games, std::uint64_t seed, unsigned threads = 0) const;
    static SimulationSummary summarise(const std::vector<int> &scores);

    // Points of `dice` in `category` as the game model scores them, under
    // `rules`, with the categories `open` before the entry.
    static int modelScore(Rules rules, int category, const DiceValues &dice, unsigned open);

private:
    // Final scores of the games first .. first+count-1 of the run.
    std::vector<int> playGames(std::uint64_t first, std::uint64_t count, std::uint64_t seed,
                               unsigned threads) const;

    const ValueTable &m_table;
    std::uint64_t m_batchGames;
};

} // namespace kwintessa::advisor
