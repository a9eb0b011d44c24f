#pragma once

#include "valuetable.h"

#include <atomic>
#include <vector>

namespace kwintessa::advisor {

// The optimal player's final scores, exactly: the probability of every final
// score when each decision is the table's best, worked out by one pass over
// the turn-start states in the order of the game rather than by playing
// games.
//
// A state (open categories, upper total capped at 63, five-of-a-kind flag)
// carries the probabilities of the points scored on the way to it. Each turn
// of a state is solved as the advisor solves it; the dice then follow the
// optimal holds forward, one die at a time through the keeps, to the chance
// of every final roll and so of every entry; each entry passes the state's
// probabilities on to the state it leads to, shifted by its points (and the
// upper bonus where the entry reaches 63). A state's points are counted from
// its upper total: its upper categories' points are the lane's, so only the
// lower categories and the extras widen what a state carries.
//
// Ties are broken as the simulation breaks them (the first keep in index
// order, the lowest category), so that the distribution is that of the games
// Simulator plays. The additions run in one fixed order whatever the number
// of threads: the result is the same, bit for bit, on every run.
struct ExactDistribution
{
    struct Options
    {
        unsigned threads = 0; // 0: one per hardware thread
        // Looked at between states: once it holds true the computation stops
        // and returns an empty vector.
        const std::atomic<bool> *cancel = nullptr;
    };

    // Probability of each final score, 0 .. highest; empty when cancelled.
    static std::vector<double> compute(const ValueTable &table, Options options);
    static std::vector<double> compute(const ValueTable &table) { return compute(table, {}); }
};

} // namespace kwintessa::advisor
