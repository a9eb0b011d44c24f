#pragma once

#include "valuetable.h"

#include <array>
#include <vector>

namespace kwintessa::advisor {

// The decisions inside one turn, derived from the values of the turn-start
// states that follow it.
//
// For one set of open categories and one five-of-a-kind flag, solve() works
// on a run of consecutive upper totals at once ("lanes"): the upper total
// only shifts where an upper entry reads its successor, so every step is the
// same arithmetic on short vectors. From the final dice back to the start of
// the turn:
//   final dice -> best entry, then the value of every keep with one roll
//   left (built one die at a time from the keeps of one more die), the best
//   keep inside every roll, the keeps with two rolls left, and finally the
//   value at the start of the turn.
// The values of the states that follow are copied out of the table first, so
// the steps read plain double rows whatever the table keeps. The table is
// built by solving every state on all its upper totals; a query solves a
// single lane, and its solver keeps only a single lane's scratch.
class TurnSolver
{
public:
    // How far back from the final dice solve() goes.
    enum Depth
    {
        OneRollLeft = 1,  // keepValue(1, ...)
        TwoRollsLeft = 2, // and keepValue(2, ...)
        TurnStart = 3,    // and turnValue()
    };

    // With `spread`, and a table that has the second moments, every value
    // comes with its second moment.
    explicit TurnSolver(const ValueTable &table, bool spread = false);

    bool spread() const { return m_spread; }

    // Takes at once the scratch of the widest solve, so that what the solver
    // holds does not depend on the solves asked of it.
    void reserveWidest();

    // Solves the turn of (open, bonus50) for upper totals upper0 .. upper0 +
    // lanes - 1 (lanes 1..64, upper0 + lanes - 1 <= ValueTable::maxUpper(open)).
    void solve(unsigned open, bool bonus50, int upper0, int lanes, Depth depth);

    // Value of holding `keep` (a DiceSets index) with 1 or 2 rolls left.
    double keepValue(int rollsLeft, int keep, int lane) const
    {
        return (rollsLeft == 1 ? m_k1 : m_k2)[static_cast<std::size_t>(keep) * m_stride + lane];
    }
    // Its second moment, E[(points to come + banked bonus)^2] (spread only).
    double keepMoment(int rollsLeft, int keep, int lane) const
    {
        return (rollsLeft == 1 ? m_k1s : m_k2s)[static_cast<std::size_t>(keep) * m_stride + lane];
    }
    // Value at the start of the turn, and its second moment (spread only).
    double turnValue(int lane) const { return m_turn[lane]; }
    double turnMoment(int lane) const { return m_turn2[lane]; }

    // The best category for a roll (0..251) at `lane` of the last solve: the
    // lowest among equals, as entryValue() weighs them.
    int bestEntry(int roll, int lane) const;

    // Points that a roll (0..251) scores in a category, extras included, and
    // the value of the state it leads to: the worth of that entry.
    double entryValue(unsigned open, bool bonus50, int upper, int category, int roll) const;
    int entryPoints(unsigned open, bool bonus50, int category, int roll) const;
    // The standard deviation of the state that entry leads to: what is left
    // to chance after it. NaN for a table without the second moments.
    double entryDeviation(unsigned open, bool bonus50, int upper, int category, int roll) const;

private:
    // The turn-start state an entry leads to.
    struct Successor
    {
        unsigned open;
        int upper;
        bool bonus50;
    };
    Successor successor(unsigned open, bool bonus50, int upper, int category, int roll) const;

    void grow(unsigned open, int lanes, std::size_t stride);

    const ValueTable &m_table;
    const RuleBook &m_book;
    bool m_spread;
    int m_stride = 0;
    std::vector<double> m_k1, m_m, m_k2;    // values per keep and lane
    std::vector<double> m_k1s, m_ms, m_k2s; // their second moments (spread)
    std::vector<double> m_turn, m_turn2;
    std::vector<double> m_next, m_next2; // the successors' values read by this solve
    // The last solve's open categories: where their successors' values lie in m_next.
    struct Entry
    {
        int category = 0;
        std::size_t next[2] = {0, 0};
    };
    std::array<Entry, kCategoryCount> m_entries{};
    int m_entryCount = 0;
    unsigned m_open = 0;
    bool m_flag = false;
};

} // namespace kwintessa::advisor
