#include "valuetable.h"

#include "shareout.h"
#include "turnsolver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace kwintessa::advisor {

namespace {

int filledUpperSum(unsigned open)
{
    int sum = 0;
    for (int face = 1; face <= 6; ++face) {
        if (!(open & categoryBit(face)))
            sum += face;
    }
    return sum;
}

// A double value as a float that prints like it with two decimals: the
// nearest float, or the next one towards the value when a rounding boundary
// of the second decimal lies between the two, or when the nearest float lies
// exactly on a boundary (printers break such ties differently). Both
// products are exact in x87 extended precision (24 or 53 bits times 7).
float nearestPrintingAlike(double v)
{
    float f = static_cast<float>(v);
    if (static_cast<double>(f) == v)
        return f;
    const long double nearest = static_cast<long double>(f) * 100;
    const long double exact = static_cast<long double>(v) * 100;
    const bool tie = nearest - std::floor(nearest) == 0.5L;
    if (tie || std::floor(nearest + 0.5L) != std::floor(exact + 0.5L))
        f = std::nextafter(f, v > static_cast<double>(f) ? std::numeric_limits<float>::infinity()
                                                         : -std::numeric_limits<float>::infinity());
    return f;
}

} // namespace

ValueTable::ValueTable(Rules rules, Options options)
    : m_rules(rules), m_within(options.within & kAllOpen)
{
    layOut();
    // The single-precision values are placed before the double ones they are
    // made from, so that the memory freed at the end lies above what stays.
    if (options.storage == Storage::Single) {
        m_single.resize(m_cells);
        if (options.spread)
            m_singleVariance.resize(m_cells);
    }
    m_value.assign(m_cells, 0.0);
    if (options.spread)
        m_moment2.assign(m_cells, 0.0);
    build(threadsOrAll(options.threads), options.spread, options.cancel);
    if (options.storage == Storage::Single)
        keepSingle();
}

ValueTable::ValueTable(Rules rules, Kept) : m_rules(rules)
{
    layOut();
}

std::unique_ptr<ValueTable> ValueTable::fromSingle(Rules rules, std::vector<float> values,
                                                   std::vector<float> variances)
{
    std::unique_ptr<ValueTable> table(new ValueTable(rules, Kept{}));
    if (values.size() != table->m_cells ||
        (!variances.empty() && variances.size() != table->m_cells))
        return nullptr;
    table->m_single = std::move(values);
    table->m_singleVariance = std::move(variances);
    table->m_complete = true;
    return table;
}

std::unique_ptr<ValueTable> ValueTable::overSingle(Rules rules, const float *values,
                                                   std::size_t count, const float *variances)
{
    std::unique_ptr<ValueTable> table(new ValueTable(rules, Kept{}));
    if (!values || count != table->m_cells)
        return nullptr;
    table->m_over = values;
    table->m_overVariance = variances;
    table->m_complete = true;
    return table;
}

void ValueTable::layOut()
{
    m_start.assign(std::size_t{kAllOpen} + 1, kAbsent);
    m_last.assign(std::size_t{kAllOpen} + 1, 0);
    std::size_t cells = 0;
    for (unsigned open = 0; open <= kAllOpen; ++open) {
        m_last[open] = static_cast<std::uint8_t>(maxUpper(open));
        if (!covers(open))
            continue;
        m_start[open] = static_cast<std::uint32_t>(cells);
        const std::size_t length = static_cast<std::size_t>(m_last[open]) + 1;
        cells += quintakFilled(open) ? 2 * length : length;
    }
    m_cells = cells;
}

void ValueTable::keepSingle()
{
    if (!m_moment2.empty()) {
        // The variance from the double value and second moment; never below
        // 0, where a state with nothing left to chance rounds so.
        for (std::size_t i = 0; i < m_cells; ++i) {
            const double variance = m_moment2[i] - m_value[i] * m_value[i];
            m_singleVariance[i] = static_cast<float>(std::max(0.0, variance));
        }
        std::vector<double>().swap(m_moment2);
    }
    std::transform(m_value.begin(), m_value.end(), m_single.begin(), nearestPrintingAlike);
    std::vector<double>().swap(m_value);
}

int ValueTable::openCount(unsigned open)
{
    int n = 0;
    for (; open; open &= open - 1)
        ++n;
    return n;
}

int ValueTable::maxUpper(unsigned open)
{
    return std::min(kBonusThreshold, 5 * filledUpperSum(open));
}

bool ValueTable::upperReachable(unsigned open, int upper)
{
    if (upper < 0)
        return false;
    // Sums of f * n (n = 0..5) over the filled upper faces.
    std::vector<bool> can(5 * 21 + 1, false);
    can[0] = true;
    for (int face = 1; face <= 6; ++face) {
        if (open & categoryBit(face))
            continue;
        std::vector<bool> next(can.size(), false);
        for (std::size_t s = 0; s < can.size(); ++s) {
            for (int n = 0; n <= 5 && can[s]; ++n) {
                if (s + face * n < next.size())
                    next[s + face * n] = true;
            }
        }
        can.swap(next);
    }
    return static_cast<std::size_t>(upper) < can.size() && can[upper];
}

double ValueTable::secondMoment(unsigned open, int upper, bool bonus50) const
{
    double v = 0;
    copyMoments(open, bonus50, upper, 1, &v);
    return v;
}

void ValueTable::copyValues(unsigned open, bool bonus50, int from, int count, double *out) const
{
    const std::size_t start = rowStart(open, bonus50);
    if (start == kAbsent) {
        std::fill(out, out + count, 0.0);
        return;
    }
    const int last = m_last[open & kAllOpen];
    if (m_value.empty()) {
        const float *row = single() + start;
        for (int i = 0; i < count; ++i)
            out[i] = row[std::min(from + i, last)];
    } else {
        const double *row = m_value.data() + start;
        for (int i = 0; i < count; ++i)
            out[i] = row[std::min(from + i, last)];
    }
}

void ValueTable::copyMoments(unsigned open, bool bonus50, int from, int count, double *out) const
{
    const std::size_t start = rowStart(open, bonus50);
    const float *variances = singleVariances();
    if (start == kAbsent || (m_moment2.empty() && !variances)) {
        std::fill(out, out + count, 0.0);
        return;
    }
    const int last = m_last[open & kAllOpen];
    if (m_moment2.empty()) {
        const float *row = single() + start;
        const float *spread = variances + start;
        for (int i = 0; i < count; ++i) {
            const int at = std::min(from + i, last);
            const double v = row[at];
            out[i] = static_cast<double>(spread[at]) + v * v;
        }
        return;
    }
    const double *row = m_moment2.data() + start;
    for (int i = 0; i < count; ++i)
        out[i] = row[std::min(from + i, last)];
}

double ValueTable::deviation(unsigned open, int upper, bool bonus50) const
{
    if (!hasSpread())
        return std::numeric_limits<double>::quiet_NaN();
    const std::size_t at = cell(open, upper, bonus50);
    if (at == kAbsent)
        return 0;
    if (m_moment2.empty())
        return std::sqrt(static_cast<double>(singleVariances()[at]));
    const double mean = m_value[at];
    return std::sqrt(std::max(0.0, m_moment2[at] - mean * mean));
}

std::size_t ValueTable::memoryBytes() const
{
    return m_start.capacity() * sizeof(std::uint32_t) + m_last.capacity() +
           (m_value.capacity() + m_moment2.capacity()) * sizeof(double) +
           (m_single.capacity() + m_singleVariance.capacity()) * sizeof(float);
}

void ValueTable::build(unsigned threads, bool spread, const std::atomic<bool> *cancel)
{
    // No category open: only the bonus already earned remains.
    for (int flag = 0; flag < 2; ++flag) {
        const std::size_t start = rowStart(0, flag != 0);
        for (int u = 0; u <= kBonusThreshold; ++u) {
            const double v = u >= kBonusThreshold ? kBonus : 0;
            m_value[start + u] = v;
            if (spread)
                m_moment2[start + u] = v * v;
        }
    }

    // Layers by the number of open categories; the states of one layer only
    // read the layer below and are shared out between the threads.
    struct Job
    {
        unsigned open;
        bool flag;
    };
    // One solver per thread for the whole computation: its scratch is made
    // once, not again for every layer.
    std::vector<std::unique_ptr<TurnSolver>> solvers(threads);
    for (auto &solver : solvers)
        solver = std::make_unique<TurnSolver>(*this, spread);
    std::atomic<bool> stopped{false};
    for (int layer = 1; layer <= kCategoryCount && !stopped; ++layer) {
        std::vector<Job> jobs;
        for (unsigned open = 1; open <= kAllOpen; ++open) {
            if (openCount(open) != layer || !covers(open))
                continue;
            jobs.push_back({open, false});
            if (quintakFilled(open))
                jobs.push_back({open, true});
        }
        // Widest rows first, so that the threads finish together.
        std::stable_sort(jobs.begin(), jobs.end(), [](const Job &a, const Job &b) {
            return maxUpper(a.open) > maxUpper(b.open);
        });
        std::atomic<std::size_t> slot{0};
        shareOut(jobs.size(), threads, [&](auto take) {
            TurnSolver &solver = *solvers[slot++];
            for (std::size_t j = take(); j < jobs.size(); j = take()) {
                if (cancel && cancel->load(std::memory_order_relaxed)) {
                    stopped = true;
                    return;
                }
                const Job &job = jobs[j];
                const int lanes = maxUpper(job.open) + 1;
                solver.solve(job.open, job.flag, 0, lanes, TurnSolver::TurnStart);
                const std::size_t start = rowStart(job.open, job.flag);
                for (int u = 0; u < lanes; ++u) {
                    m_value[start + u] = solver.turnValue(u);
                    if (spread)
                        m_moment2[start + u] = solver.turnMoment(u);
                }
            }
        });
    }
    m_complete = !stopped;
}

} // namespace kwintessa::advisor
