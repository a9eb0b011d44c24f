#include "exactdistribution.h"

#include "dicesets.h"
#include "shareout.h"
#include "turnsolver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace kwintessa::advisor {

namespace {

// One entry a state's turn can end in: the category and its points, extra
// included, with the chance of ending the turn so.
struct Outcome
{
    std::uint16_t category;
    std::uint16_t points;
    double p;
};

// The category's own points of an entry: an extra is 100 on top of at most 50.
int ownPoints(const Outcome &o)
{
    return o.points >= kExtraPoints ? o.points - kExtraPoints : o.points;
}

// The probabilities a state carries: of the points scored on the way to it,
// less its upper total as capped (lane 63 holds the bonus and what the upper
// half made beyond 63), from `low` up.
struct Mass
{
    int low = 0;
    std::vector<double> p;
};

// The states of one set of open categories and one five-of-a-kind flag, by
// upper total; and once the turn is solved, each state's outcomes.
struct Row
{
    std::vector<Mass> lanes;
    std::vector<std::vector<Outcome>> outcomes;
};

std::size_t rowKey(unsigned open, bool flag)
{
    return static_cast<std::size_t>(open) * 2 + (flag ? 1 : 0);
}

// Scratch of one thread for the turns it follows.
class TurnFollower
{
public:
    explicit TurnFollower(const ValueTable &table) : m_solver(table) { m_solver.reserveWidest(); }

    // Solves the turn of `row`'s states and notes their outcomes.
    void follow(unsigned open, bool flag, Row &row)
    {
        const int lanes = static_cast<int>(row.lanes.size());
        int first = lanes;
        int last = -1;
        for (int u = 0; u < lanes; ++u) {
            if (!row.lanes[u].p.empty()) {
                first = std::min(first, u);
                last = u;
            }
        }
        row.outcomes.assign(row.lanes.size(), {});
        if (last < 0)
            return;
        m_solver.solve(open, flag, first, last - first + 1, TurnSolver::TwoRollsLeft);
        for (int u = first; u <= last; ++u) {
            if (!row.lanes[u].p.empty())
                row.outcomes[u] = outcomes(open, flag, u - first);
        }
    }

private:
    // The best keep inside every multiset for `rollsLeft`: the first best in
    // index order, as Simulator takes the first best of a roll's sub-keeps
    // (which come in index order).
    void bestKeeps(int rollsLeft, int lane)
    {
        for (int keep = 0; keep < DiceSets::kKeepCount; ++keep)
            m_value[keep] = m_solver.keepValue(rollsLeft, keep, lane);
        for (int keep = 0; keep < DiceSets::kKeepCount; ++keep) {
            int best = keep;
            double value = m_value[keep];
            for (int parent : m_sets.parents(keep)) {
                const int candidate = m_best[parent];
                const double v = m_value[candidate];
                if (v > value || (v == value && candidate < best)) {
                    best = candidate;
                    value = v;
                }
            }
            m_best[keep] = best;
        }
    }

    // Rolls the dice not held: the chance of each keep of fewer than five
    // passes, a sixth to each face, to the keep of one die more, up to the rolls.
    void rollOn()
    {
        for (int keep = 0; keep < DiceSets::kFirstRoll; ++keep) {
            const double share = m_mass[keep] / 6;
            m_mass[keep] = 0;
            if (share == 0)
                continue;
            for (int face = 1; face <= 6; ++face)
                m_mass[m_sets.child(keep, face)] += share;
        }
    }

    // Holds the best keep of each roll in hand, for `rollsLeft`.
    void hold(int rollsLeft, int lane)
    {
        bestKeeps(rollsLeft, lane);
        for (int r = DiceSets::kFirstRoll; r < DiceSets::kKeepCount; ++r) {
            const double p = m_mass[r];
            m_mass[r] = 0;
            m_mass[m_best[r]] += p;
        }
        rollOn();
    }

    std::vector<Outcome> outcomes(unsigned open, bool flag, int lane)
    {
        m_mass.fill(0);
        for (int r = 0; r < DiceSets::kRollCount; ++r)
            m_mass[DiceSets::kFirstRoll + r] = m_sets.rollProbability(r);
        hold(2, lane);
        hold(1, lane);

        // The best entry of each final roll, the lowest category among equals.
        std::array<int, DiceSets::kRollCount> category{};
        std::array<int, DiceSets::kRollCount> points{};
        for (int r = 0; r < DiceSets::kRollCount; ++r) {
            if (m_mass[DiceSets::kFirstRoll + r] == 0)
                continue;
            category[r] = m_solver.bestEntry(r, lane);
            points[r] = m_solver.entryPoints(open, flag, category[r], r);
        }

        // By category, then points.
        std::vector<Outcome> out;
        for (int c = 1; c <= kCategoryCount; ++c) {
            const std::size_t from = out.size();
            for (int r = 0; r < DiceSets::kRollCount; ++r) {
                const double p = m_mass[DiceSets::kFirstRoll + r];
                if (category[r] != c || p == 0)
                    continue;
                auto at = std::find_if(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
                                       [&](const Outcome &o) { return o.points == points[r]; });
                if (at == out.end())
                    out.push_back(
                        {static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(points[r]), p});
                else
                    at->p += p;
            }
            std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
                      [](const Outcome &a, const Outcome &b) { return a.points < b.points; });
        }
        return out;
    }

    const DiceSets &m_sets = DiceSets::instance();
    TurnSolver m_solver;
    std::array<double, DiceSets::kKeepCount> m_mass{};
    std::array<double, DiceSets::kKeepCount> m_value{};
    std::array<int, DiceSets::kKeepCount> m_best{};
};

// Where an outcome of a state at upper total `upper` leads: the lane of the
// next state and how far the points carried move.
struct Step
{
    int lane;
    int shift;
};

Step stepOf(const Outcome &o, int upper)
{
    if (!isUpper(o.category))
        return {upper, o.points};
    const int own = ownPoints(o);
    const int next = std::min(upper + own, static_cast<int>(kBonusThreshold));
    const int bonus = upper < kBonusThreshold && upper + own >= kBonusThreshold ? kBonus : 0;
    return {next, upper + o.points + bonus - next};
}

} // namespace

std::vector<double> ExactDistribution::compute(const ValueTable &table, Options options)
{
    if (!table.covers(kAllOpen))
        return {};
    const unsigned threads = threadsOrAll(options.threads);
    const auto cancelled = [&options] {
        return options.cancel && options.cancel->load(std::memory_order_relaxed);
    };

    std::vector<Row> rows(rowKey(kAllOpen, true) + 1);
    Row &start = rows[rowKey(kAllOpen, false)];
    start.lanes.resize(static_cast<std::size_t>(ValueTable::maxUpper(kAllOpen)) + 1);
    start.lanes[0].p = {1.0};

    // The rows of each number of open categories, in key order.
    std::vector<std::vector<std::size_t>> layers(kCategoryCount + 1);
    for (unsigned open = 0; open <= kAllOpen; ++open) {
        for (int flag = 0; flag < (ValueTable::quintakFilled(open) ? 2 : 1); ++flag)
            layers[ValueTable::openCount(open)].push_back(rowKey(open, flag != 0));
    }

    for (int layer = kCategoryCount; layer >= 1; --layer) {
        // The turns of this layer's states.
        const std::vector<std::size_t> &sources = layers[layer];
        shareOut(sources.size(), threads, [&](auto take) {
            TurnFollower follower(table);
            for (std::size_t i = take(); i < sources.size(); i = take()) {
                if (cancelled())
                    return;
                const std::size_t key = sources[i];
                Row &row = rows[key];
                if (!row.lanes.empty())
                    follower.follow(static_cast<unsigned>(key / 2), key % 2 != 0, row);
            }
        });
        if (cancelled())
            return {};

        // Each state of the next layer gathers what its predecessors pass
        // on: by the category entered, then the predecessor's upper total,
        // then the outcome's points, whatever thread runs it.
        const std::vector<std::size_t> &targets = layers[layer - 1];
        shareOut(targets.size(), threads, [&](auto take) {
            for (std::size_t i = take(); i < targets.size(); i = take()) {
                if (cancelled())
                    return;
                const std::size_t key = targets[i];
                const unsigned next = static_cast<unsigned>(key / 2);
                const bool flag = key % 2 != 0;
                const auto visit = [&](auto use) {
                    for (int c = 1; c <= kCategoryCount; ++c) {
                        if (next & categoryBit(c))
                            continue;
                        const bool fromFlag = c == categoryId(Category::Quintak) ? false : flag;
                        const Row &from = rows[rowKey(next | categoryBit(c), fromFlag)];
                        for (std::size_t u = 0; u < from.outcomes.size(); ++u) {
                            const Mass &mass = from.lanes[u];
                            for (const Outcome &o : from.outcomes[u]) {
                                if (o.category != c || (c == categoryId(Category::Quintak) &&
                                                        (o.points == kQuintakPoints) != flag))
                                    continue;
                                use(mass, o, stepOf(o, static_cast<int>(u)));
                            }
                        }
                    }
                };
                Row &row = rows[key];
                std::vector<int> low(static_cast<std::size_t>(ValueTable::maxUpper(next)) + 1,
                                     1 << 30);
                std::vector<int> high(low.size(), -1);
                visit([&](const Mass &mass, const Outcome &, Step s) {
                    low[s.lane] = std::min(low[s.lane], mass.low + s.shift);
                    high[s.lane] = std::max(high[s.lane], mass.low + s.shift +
                                                              static_cast<int>(mass.p.size()) - 1);
                });
                if (std::all_of(high.begin(), high.end(), [](int h) { return h < 0; }))
                    continue;
                row.lanes.resize(low.size());
                for (std::size_t u = 0; u < low.size(); ++u) {
                    if (high[u] < 0)
                        continue;
                    row.lanes[u].low = low[u];
                    row.lanes[u].p.assign(static_cast<std::size_t>(high[u] - low[u] + 1), 0.0);
                }
                visit([&](const Mass &mass, const Outcome &o, Step s) {
                    Mass &to = row.lanes[s.lane];
                    double *out = to.p.data() + (mass.low + s.shift - to.low);
                    const double p = o.p;
                    const double *in = mass.p.data();
                    const std::size_t n = mass.p.size();
                    for (std::size_t k = 0; k < n; ++k)
                        out[k] += p * in[k];
                });
            }
        });
        if (cancelled())
            return {};
        // What this layer's states carried has been passed on.
        for (std::size_t key : sources)
            rows[key] = Row();
    }

    // The end of the game: the points carried plus the upper total.
    std::vector<double> scores;
    for (std::size_t key : layers[0]) {
        const Row &row = rows[key];
        for (std::size_t u = 0; u < row.lanes.size(); ++u) {
            const Mass &mass = row.lanes[u];
            for (std::size_t k = 0; k < mass.p.size(); ++k) {
                const std::size_t score = static_cast<std::size_t>(mass.low) + u + k;
                if (scores.size() <= score)
                    scores.resize(score + 1, 0.0);
                scores[score] += mass.p[k];
            }
        }
    }
    return scores;
}

} // namespace kwintessa::advisor
