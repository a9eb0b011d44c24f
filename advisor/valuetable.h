#pragma once

#include "rulebook.h"

#include <cstddef>
#include <vector>

namespace kwintessa::advisor {

// The expected value of every turn-start state under optimal play, computed
// once by dynamic programming over the turns.
//
// A state is the set of open categories (bit c-1 for category c), the upper
// total capped at 63 and whether the five-of-a-kind line holds 50 (only
// meaningful once that line is filled). Its value is the expected number of
// points still to come, plus the upper bonus when it is already earned: with
// that convention an upper entry of s points at upper total u is worth
// s + value(next, min(63, u + s)) and nothing else needs to know about the
// bonus. Upper totals above what the filled upper categories can hold are
// never reached and never computed.
//
// Optionally the table also keeps the second moment of the points to come
// under the same optimal play, from which the spread of the final score
// follows.
class ValueTable
{
public:
    struct Options
    {
        unsigned threads = 0;       // 0: one per hardware thread
        bool spread = false;        // also compute the second moments
        unsigned within = kAllOpen; // only the states whose open categories are among these
    };

    // Row length: the upper totals 0..63 and room for an upper entry of up
    // to 30 points past 63, which reads as 63.
    static constexpr int kRowLength = 96;

    ValueTable(Rules rules, Options options);
    explicit ValueTable(Rules rules) : ValueTable(rules, Options{}) {}

    Rules rules() const { return m_rules; }
    bool hasSpread() const { return !m_moment2.empty(); }
    // Whether the table holds the states with these categories open.
    bool covers(unsigned open) const { return (open & ~m_within) == 0; }

    // The value of a turn-start state. `upper` may exceed 63 (it reads as 63)
    // but not maxUpper(open). `bonus50` is ignored while the five-of-a-kind
    // line is open.
    double value(unsigned open, int upper, bool bonus50) const;
    // E[(points to come + banked bonus)^2]; needs Options::spread.
    double secondMoment(unsigned open, int upper, bool bonus50) const;
    // Expected final score and its standard deviation from an empty sheet.
    double startValue() const { return value(kAllOpen, 0, false); }
    double startDeviation() const;

    // The row of a state's values by upper total (kRowLength entries).
    const double *row(unsigned open, bool bonus50) const
    {
        return m_value.data() + rowIndex(open, bonus50) * kRowLength;
    }
    const double *momentRow(unsigned open, bool bonus50) const
    {
        return m_moment2.data() + rowIndex(open, bonus50) * kRowLength;
    }

    // The highest upper total, capped at 63, that the filled upper
    // categories can hold.
    static int maxUpper(unsigned open);
    // Whether `upper` (uncapped) can be the sum of the filled upper categories.
    static bool upperReachable(unsigned open, int upper);

    std::size_t memoryBytes() const;

private:
    static std::size_t rowIndex(unsigned open, bool bonus50)
    {
        const bool flag = bonus50 && !(open & categoryBit(kQuintak));
        return static_cast<std::size_t>(open) * 2 + (flag ? 1 : 0);
    }
    void build(unsigned threads, bool spread);

    double *mutableRow(std::vector<double> &data, unsigned open, bool bonus50)
    {
        return data.data() + rowIndex(open, bonus50) * kRowLength;
    }

    Rules m_rules;
    unsigned m_within = kAllOpen;
    std::vector<double> m_value;
    std::vector<double> m_moment2;

    friend class TurnSolver;
};

} // namespace kwintessa::advisor
