#include "valuetable.h"

#include "shareout.h"
#include "turnsolver.h"

#include <algorithm>
#include <cmath>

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

int popcount(unsigned v)
{
    int n = 0;
    for (; v; v &= v - 1)
        ++n;
    return n;
}

} // namespace

ValueTable::ValueTable(Rules rules, Options options)
    : m_rules(rules), m_within(options.within & kAllOpen)
{
    const std::size_t cells = (std::size_t{kAllOpen} + 1) * 2 * kRowLength;
    m_value.assign(cells, 0.0);
    if (options.spread)
        m_moment2.assign(cells, 0.0);
    build(threadsOrAll(options.threads), options.spread);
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

double ValueTable::value(unsigned open, int upper, bool bonus50) const
{
    return row(open, bonus50)[std::min(upper, kBonusThreshold)];
}

double ValueTable::secondMoment(unsigned open, int upper, bool bonus50) const
{
    return momentRow(open, bonus50)[std::min(upper, kBonusThreshold)];
}

double ValueTable::startDeviation() const
{
    const double mean = startValue();
    const double variance = secondMoment(kAllOpen, 0, false) - mean * mean;
    return std::sqrt(std::max(0.0, variance));
}

std::size_t ValueTable::memoryBytes() const
{
    return (m_value.capacity() + m_moment2.capacity()) * sizeof(double);
}

void ValueTable::build(unsigned threads, bool spread)
{
    // No category open: only the bonus already earned remains.
    for (int flag = 0; flag < 2; ++flag) {
        double *v = mutableRow(m_value, 0, flag != 0);
        double *v2 = spread ? mutableRow(m_moment2, 0, flag != 0) : nullptr;
        for (int u = 0; u < kRowLength; ++u) {
            v[u] = u >= kBonusThreshold ? kBonus : 0;
            if (v2)
                v2[u] = v[u] * v[u];
        }
    }

    // Layers by the number of open categories; the states of one layer only
    // read the layer below and are shared out between the threads.
    struct Job
    {
        unsigned open;
        bool flag;
    };
    for (int layer = 1; layer <= kCategories; ++layer) {
        std::vector<Job> jobs;
        for (unsigned open = 1; open <= kAllOpen; ++open) {
            if (popcount(open) != layer || !covers(open))
                continue;
            jobs.push_back({open, false});
            if (!(open & categoryBit(kQuintak)))
                jobs.push_back({open, true});
        }
        // Widest rows first, so that the threads finish together.
        std::stable_sort(jobs.begin(), jobs.end(), [](const Job &a, const Job &b) {
            return maxUpper(a.open) > maxUpper(b.open);
        });
        shareOut(jobs.size(), threads, [&](auto take) {
            TurnSolver solver(*this, spread);
            for (std::size_t j = take(); j < jobs.size(); j = take()) {
                const Job &job = jobs[j];
                const int lanes = maxUpper(job.open) + 1;
                solver.solve(job.open, job.flag, 0, lanes, TurnSolver::TurnStart);
                double *v = mutableRow(m_value, job.open, job.flag);
                double *v2 = spread ? mutableRow(m_moment2, job.open, job.flag) : nullptr;
                for (int u = 0; u < kRowLength; ++u) {
                    const int lane = std::min(u, lanes - 1);
                    v[u] = solver.turnValue(lane);
                    if (v2)
                        v2[u] = solver.turnMoment(lane);
                }
            }
        });
    }
}

} // namespace kwintessa::advisor
