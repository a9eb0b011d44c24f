#pragma once

#include "rulebook.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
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
// bonus.
//
// Only the states that exist are kept: for each set of open categories the
// upper totals up to what its filled upper categories can hold (maxUpper),
// and the five-of-a-kind flag only once that line is filled; 591,360 values
// for the whole game. Every value is computed in double precision from double
// values. Kept as Storage::Single (half the memory), each is stored as the
// nearest float, or the next one towards the double value where the nearest
// would print otherwise with two decimals: a value reads within one float
// step of the double one (3.1e-5 for the largest values) and prints the same
// with two decimals.
//
// With Options::spread the table also knows the second moment of every state
// (E[(points to come + banked bonus)^2]). Storage::Double keeps them in double;
// Storage::Single keeps each state's variance (second moment less the squared
// value, worked out in double) as the nearest float, and gives back the
// second moment as that variance plus the square of the single value: the
// variance keeps its relative precision however large the value, so that the
// deviations read from it stay within 1e-4 points of the double ones.
class ValueTable
{
public:
    enum class Storage
    {
        Double,
        Single,
    };

    struct Options
    {
        unsigned threads = 0;       // 0: one per hardware thread
        bool spread = false;        // also compute the second moments
        unsigned within = kAllOpen; // only the states whose open categories are among these
        Storage storage = Storage::Double;
        // Looked at between states: once it holds true the computation stops
        // and leaves the table incomplete (see complete()).
        const std::atomic<bool> *cancel = nullptr;
    };

    ValueTable(Rules rules, Options options);
    explicit ValueTable(Rules rules) : ValueTable(rules, Options{}) {}
    // A whole table of Storage::Single from values kept before (singleValues()
    // of a table of the same rules), and their variances (singleVariances())
    // when not empty; null when there are not as many of either as it holds.
    static std::unique_ptr<ValueTable> fromSingle(Rules rules, std::vector<float> values,
                                                  std::vector<float> variances = {});
    // The same, reading `count` values (and as many variances, when given)
    // where they lie, which must outlast the table (the program's own
    // read-only data): nothing is copied or allocated.
    static std::unique_ptr<ValueTable> overSingle(Rules rules, const float *values,
                                                  std::size_t count,
                                                  const float *variances = nullptr);

    Rules rules() const { return m_rules; }
    Storage storage() const { return m_value.empty() ? Storage::Single : Storage::Double; }
    bool hasSpread() const { return !m_moment2.empty() || singleVariances(); }
    // False only when Options::cancel stopped the computation.
    bool complete() const { return m_complete; }
    // Whether the table holds the states with these categories open.
    bool covers(unsigned open) const { return (open & ~m_within) == 0; }

    // The value of a turn-start state. `upper` may exceed 63 (it reads as 63)
    // but not maxUpper(open). `bonus50` is ignored while the five-of-a-kind
    // line is open. A state the table does not cover reads as 0.
    double value(unsigned open, int upper, bool bonus50) const
    {
        const std::size_t at = cell(open, upper, bonus50);
        if (at == kAbsent)
            return 0;
        return m_value.empty() ? single()[at] : m_value[at];
    }
    // E[(points to come + banked bonus)^2]; needs Options::spread.
    double secondMoment(unsigned open, int upper, bool bonus50) const;
    // The standard deviation of the points to come (and the banked bonus) of
    // a turn-start state: that of the final score, the points on the sheet
    // being known. NaN for a table without the second moments.
    double deviation(unsigned open, int upper, bool bonus50) const;
    // Expected final score and its standard deviation from an empty sheet.
    double startValue() const { return value(kAllOpen, 0, false); }
    double startDeviation() const { return deviation(kAllOpen, 0, false); }

    // The values of a state for the upper totals from, from + 1, ...,
    // from + count - 1 into `out`: a total above 63 reads as 63, one above
    // maxUpper(open) (never reached) as maxUpper(open).
    void copyValues(unsigned open, bool bonus50, int from, int count, double *out) const;
    void copyMoments(unsigned open, bool bonus50, int from, int count, double *out) const;

    // The highest upper total, capped at 63, that the filled upper
    // categories can hold.
    static int maxUpper(unsigned open);
    // Whether `upper` (uncapped) can be the sum of the filled upper categories.
    static bool upperReachable(unsigned open, int upper);
    // How many categories are open.
    static int openCount(unsigned open);
    // Whether the five-of-a-kind line is filled: the states of these open
    // categories then come in two, by whether it holds 50.
    static bool quintakFilled(unsigned open) { return !(open & categoryBit(Category::Quintak)); }

    // The values kept (of each kind, values and second moments).
    std::size_t cellCount() const { return m_cells; }
    // The cellCount() values of Storage::Single in their order; null for
    // Storage::Double.
    const float *singleValues() const { return m_value.empty() ? single() : nullptr; }
    // The cellCount() variances of Storage::Single with the second moments,
    // in the same order; null otherwise.
    const float *singleVariances() const
    {
        return m_overVariance ? m_overVariance
                              : (m_singleVariance.empty() ? nullptr : m_singleVariance.data());
    }
    std::size_t memoryBytes() const;

private:
    struct Kept
    {
    };
    ValueTable(Rules rules, Kept);

    static constexpr std::uint32_t kAbsent = ~std::uint32_t{0};

    // The first cell of a state's row, or kAbsent.
    std::size_t rowStart(unsigned open, bool bonus50) const
    {
        const std::uint32_t start = m_start[open & kAllOpen];
        if (start == kAbsent)
            return kAbsent;
        const bool second = bonus50 && !(open & categoryBit(Category::Quintak));
        return second ? start + m_last[open & kAllOpen] + 1u : start;
    }
    // The cell of a state's value at `upper`, or kAbsent.
    std::size_t cell(unsigned open, int upper, bool bonus50) const
    {
        const std::size_t start = rowStart(open, bonus50);
        if (start == kAbsent)
            return kAbsent;
        return start + static_cast<std::size_t>(std::min<int>(upper, m_last[open & kAllOpen]));
    }
    const float *single() const { return m_over ? m_over : m_single.data(); }
    void layOut();
    void build(unsigned threads, bool spread, const std::atomic<bool> *cancel);
    void keepSingle();

    Rules m_rules;
    unsigned m_within = kAllOpen;
    bool m_complete = false;
    std::size_t m_cells = 0;
    // By set of open categories: the first cell of its row, followed by the
    // row of the filled five-of-a-kind line holding 50 where that exists.
    std::vector<std::uint32_t> m_start;
    std::vector<std::uint8_t> m_last; // by set of open categories: maxUpper()
    std::vector<double> m_value;      // Storage::Double, and while computing
    std::vector<float> m_single;      // Storage::Single, filled once computed
    const float *m_over = nullptr;    // Storage::Single read where the values lie
    std::vector<double> m_moment2; // Storage::Double with the second moments, and while computing
    std::vector<float> m_singleVariance;   // Storage::Single with the second moments
    const float *m_overVariance = nullptr; // the same, read where they lie
};

} // namespace kwintessa::advisor
