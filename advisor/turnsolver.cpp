#include "turnsolver.h"

#include <algorithm>
#include <limits>

// The vector steps are compiled twice where the compiler can pick the wider
// instruction set at load time; the sanitizer builds keep one plain version.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(KWINTESSA_NO_CLONES)
#define KWINTESSA_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KWINTESSA_VECTOR_CLONES
#endif
#if defined(__GNUC__)
#define KWINTESSA_INLINE inline __attribute__((always_inline))
#else
#define KWINTESSA_INLINE inline
#endif

namespace kwintessa::advisor {

namespace {

constexpr int kLaneCap = 64;

// One open category as the final choice of this turn sees it: where its
// entries lead for each outcome of the five-of-a-kind line.
struct Option
{
    int category;
    bool upper;
    const double *next[2];  // successor values by resulting flag, from the first lane on
    const double *next2[2]; // their second moments
};

// Everything one solve needs, laid out for the vector steps: per keep a run
// of `stride` doubles, of which the first `lanes` are used.
struct Work
{
    const DiceSets *sets;
    const RuleBook *book;
    unsigned open;
    bool flag;
    int lanes;
    std::size_t stride;
    Option options[kCategoryCount];
    int optionCount;
    double *k1, *m, *k2, *k1s, *ms, *k2s, *turn, *turn2;
    TurnSolver::Depth depth;

    double *at(double *base, int keep) const { return base + keep * stride; }
};

// Final dice: the best entry for every roll.
template <bool Spread, int Lanes> KWINTESSA_INLINE void finalChoice(const Work &w)
{
    const int lanes = Lanes ? Lanes : w.lanes;
    for (int r = 0; r < DiceSets::kRollCount; ++r) {
        const int keep = DiceSets::kFirstRoll + r;
        const bool five = w.sets->allEqual(keep);
        const bool joker = five && w.book->joker(w.open, r);
        double *__restrict out = w.at(w.k1, keep);
        double *__restrict out2 = Spread ? w.at(w.k1s, keep) : nullptr;
        for (int i = 0; i < lanes; ++i)
            out[i] = -std::numeric_limits<double>::infinity();
        for (int j = 0; j < w.optionCount; ++j) {
            const Option &o = w.options[j];
            const int score = w.book->score(o.category, r, joker);
            const bool extra = w.flag && five && o.category != categoryId(Category::Quintak);
            const double a = score + (extra ? kExtraPoints : 0);
            const int f = o.category == categoryId(Category::Quintak) && five ? 1 : 0;
            const int shift = o.upper ? score : 0;
            const double *__restrict src = o.next[f] + shift;
            if constexpr (Spread) {
                const double *__restrict src2 = o.next2[f] + shift;
                for (int i = 0; i < lanes; ++i) {
                    const double v = a + src[i];
                    const double v2 = a * a + 2 * a * src[i] + src2[i];
                    const bool better = v > out[i];
                    out[i] = better ? v : out[i];
                    out2[i] = better ? v2 : out2[i];
                }
            } else {
                for (int i = 0; i < lanes; ++i) {
                    const double v = a + src[i];
                    out[i] = v > out[i] ? v : out[i];
                }
            }
        }
    }
}

// Keeps of four dice down to none: the average over one more die.
template <int Lanes> KWINTESSA_INLINE void average(const Work &w, double *values)
{
    const int lanes = Lanes ? Lanes : w.lanes;
    for (int keep = DiceSets::kFirstRoll - 1; keep >= 0; --keep) {
        double *__restrict out = w.at(values, keep);
        const double *__restrict c0 = w.at(values, w.sets->child(keep, 1));
        const double *__restrict c1 = w.at(values, w.sets->child(keep, 2));
        const double *__restrict c2 = w.at(values, w.sets->child(keep, 3));
        const double *__restrict c3 = w.at(values, w.sets->child(keep, 4));
        const double *__restrict c4 = w.at(values, w.sets->child(keep, 5));
        const double *__restrict c5 = w.at(values, w.sets->child(keep, 6));
        for (int i = 0; i < lanes; ++i)
            out[i] = (c0[i] + c1[i] + c2[i] + c3[i] + c4[i] + c5[i]) * (1.0 / 6);
    }
}

// The best keep inside every multiset: the multiset itself, or the best
// inside one of its parents (one die fewer).
template <bool Spread, int Lanes>
KWINTESSA_INLINE void bestInside(const Work &w, double *keeps, double *keeps2, double *best,
                                 double *best2)
{
    const int lanes = Lanes ? Lanes : w.lanes;
    for (int keep = 0; keep < DiceSets::kKeepCount; ++keep) {
        double *__restrict out = w.at(best, keep);
        const double *__restrict own = w.at(keeps, keep);
        std::copy(own, own + lanes, out);
        double *__restrict out2 = nullptr;
        if constexpr (Spread) {
            out2 = w.at(best2, keep);
            const double *own2 = w.at(keeps2, keep);
            std::copy(own2, own2 + lanes, out2);
        }
        for (int p : w.sets->parents(keep)) {
            const double *__restrict in = w.at(best, p);
            if constexpr (Spread) {
                const double *__restrict in2 = w.at(best2, p);
                for (int i = 0; i < lanes; ++i) {
                    const bool better = in[i] > out[i];
                    out[i] = better ? in[i] : out[i];
                    out2[i] = better ? in2[i] : out2[i];
                }
            } else {
                for (int i = 0; i < lanes; ++i)
                    out[i] = in[i] > out[i] ? in[i] : out[i];
            }
        }
    }
}

// `Lanes` fixes the number of lanes at compile time (a single-lane query);
// 0 takes it from the work.
template <bool Spread, int Lanes> KWINTESSA_INLINE void solveTurn(const Work &w)
{
    finalChoice<Spread, Lanes>(w);
    average<Lanes>(w, w.k1);
    if constexpr (Spread)
        average<Lanes>(w, w.k1s);
    if (w.depth == TurnSolver::OneRollLeft)
        return;

    // With two rolls left a roll of five is worth the best keep inside it.
    bestInside<Spread, Lanes>(w, w.k1, w.k1s, w.m, w.ms);
    const std::size_t first = DiceSets::kFirstRoll * w.stride;
    const std::size_t end = DiceSets::kKeepCount * w.stride;
    std::copy(w.m + first, w.m + end, w.k2 + first);
    average<Lanes>(w, w.k2);
    if constexpr (Spread) {
        std::copy(w.ms + first, w.ms + end, w.k2s + first);
        average<Lanes>(w, w.k2s);
    }
    if (w.depth == TurnSolver::TwoRollsLeft)
        return;

    bestInside<Spread, Lanes>(w, w.k2, w.k2s, w.m, w.ms);
    const int lanes = Lanes ? Lanes : w.lanes;
    double *__restrict turn = w.turn;
    double *__restrict turn2 = w.turn2;
    std::fill(turn, turn + lanes, 0.0);
    std::fill(turn2, turn2 + lanes, 0.0);
    for (int r = 0; r < DiceSets::kRollCount; ++r) {
        const double p = w.sets->rollProbability(r);
        const double *__restrict v = w.at(w.m, DiceSets::kFirstRoll + r);
        for (int i = 0; i < lanes; ++i)
            turn[i] += p * v[i];
        if constexpr (Spread) {
            const double *__restrict v2 = w.at(w.ms, DiceSets::kFirstRoll + r);
            for (int i = 0; i < lanes; ++i)
                turn2[i] += p * v2[i];
        }
    }
}

KWINTESSA_VECTOR_CLONES void solveValues(const Work &w)
{
    solveTurn<false, 0>(w);
}

KWINTESSA_VECTOR_CLONES void solveWithSpread(const Work &w)
{
    solveTurn<true, 0>(w);
}

void solveOneLane(const Work &w)
{
    solveTurn<false, 1>(w);
}

void solveOneLaneWithSpread(const Work &w)
{
    solveTurn<true, 1>(w);
}

} // namespace

TurnSolver::TurnSolver(const ValueTable &table, bool spread)
    : m_table(table), m_book(RuleBook::instance(table.rules())),
      m_spread(spread && table.hasSpread())
{}

void TurnSolver::reserveWidest()
{
    grow(kAllOpen, kLaneCap, kLaneCap);
}

void TurnSolver::grow(unsigned open, int lanes, std::size_t stride)
{
    const std::size_t cells = DiceSets::kKeepCount * stride;
    for (std::vector<double> *v : {&m_k1, &m_m, &m_k2}) {
        if (v->size() < cells)
            v->resize(cells);
    }
    if (m_spread) {
        for (std::vector<double> *v : {&m_k1s, &m_ms, &m_k2s}) {
            if (v->size() < cells)
                v->resize(cells);
        }
    }
    if (m_turn.size() < static_cast<std::size_t>(lanes)) {
        m_turn.resize(lanes);
        m_turn2.resize(lanes);
    }
    // The successors' values: each open category's lanes, shifted by what an
    // upper entry adds; the five-of-a-kind line has two successors.
    std::size_t successorCells = 0;
    for (int c = 1; c <= kCategoryCount; ++c) {
        if (open & categoryBit(c))
            successorCells += static_cast<std::size_t>(
                (lanes + (isUpper(c) ? 5 * c : 0)) * (c == categoryId(Category::Quintak) ? 2 : 1));
    }
    if (m_next.size() < successorCells)
        m_next.resize(successorCells);
    if (m_spread && m_next2.size() < successorCells)
        m_next2.resize(successorCells);
}

void TurnSolver::solve(unsigned open, bool bonus50, int upper0, int lanes, Depth depth)
{
    Work w;
    w.sets = &DiceSets::instance();
    w.book = &m_book;
    w.open = open;
    const bool quintakFilled = !(open & categoryBit(Category::Quintak));
    w.flag = bonus50 && quintakFilled;
    w.lanes = std::clamp(lanes, 1, kLaneCap);
    // Runs of four lanes suit the vector steps; a single lane is packed.
    w.stride = static_cast<std::size_t>(w.lanes == 1 ? 1 : (w.lanes + 3) & ~3);
    m_stride = static_cast<int>(w.stride);
    w.depth = depth;

    // The scratch grows to the widest solve asked of this solver: a solver
    // that answers single positions keeps a few kilobytes.
    grow(open, w.lanes, w.stride);

    // The successors' values, copied from the table for the upper totals
    // this solve reads: its lanes, shifted by what an upper entry adds; only
    // the five-of-a-kind line leads to two successors.
    auto successorLanes = [&w](int c) { return w.lanes + (isUpper(c) ? 5 * c : 0); };
    w.optionCount = 0;
    std::size_t at = 0;
    for (int c = 1; c <= kCategoryCount; ++c) {
        if (!(open & categoryBit(c)))
            continue;
        Option &o = w.options[w.optionCount];
        Entry &e = m_entries[static_cast<std::size_t>(w.optionCount++)];
        e.category = c;
        o.category = c;
        o.upper = isUpper(c);
        const int count = successorLanes(c);
        const unsigned rest = open & ~categoryBit(c);
        for (int f = 0; f < 2; ++f) {
            const bool nextFlag = c == categoryId(Category::Quintak) ? f != 0 : w.flag;
            // Only the five-of-a-kind line reads its second successor.
            if (f == 1 && c != categoryId(Category::Quintak)) {
                o.next[1] = o.next[0];
                o.next2[1] = o.next2[0];
                e.next[1] = e.next[0];
                continue;
            }
            m_table.copyValues(rest, nextFlag, upper0, count, m_next.data() + at);
            o.next[f] = m_next.data() + at;
            e.next[f] = at;
            o.next2[f] = nullptr;
            if (m_spread) {
                m_table.copyMoments(rest, nextFlag, upper0, count, m_next2.data() + at);
                o.next2[f] = m_next2.data() + at;
            }
            at += static_cast<std::size_t>(count);
        }
    }
    m_entryCount = w.optionCount;
    m_open = open;
    m_flag = w.flag;
    w.k1 = m_k1.data();
    w.m = m_m.data();
    w.k2 = m_k2.data();
    w.k1s = m_spread ? m_k1s.data() : nullptr;
    w.ms = m_spread ? m_ms.data() : nullptr;
    w.k2s = m_spread ? m_k2s.data() : nullptr;
    w.turn = m_turn.data();
    w.turn2 = m_turn2.data();
    if (m_spread && w.lanes == 1)
        solveOneLaneWithSpread(w);
    else if (m_spread)
        solveWithSpread(w);
    else if (w.lanes == 1)
        solveOneLane(w);
    else
        solveValues(w);
}

int TurnSolver::bestEntry(int roll, int lane) const
{
    const bool five = DiceSets::instance().allEqual(DiceSets::kFirstRoll + roll);
    const bool joker = five && m_book.joker(m_open, roll);
    int best = 0;
    double bestValue = 0;
    // As finalChoice() weighs them, from the same successors' values.
    for (int j = 0; j < m_entryCount; ++j) {
        const Entry &e = m_entries[static_cast<std::size_t>(j)];
        const int score = m_book.score(e.category, roll, joker);
        const bool extra = m_flag && five && e.category != categoryId(Category::Quintak);
        const double a = score + (extra ? kExtraPoints : 0);
        const int f = e.category == categoryId(Category::Quintak) && five ? 1 : 0;
        const int shift = isUpper(e.category) ? score : 0;
        const double v = a + m_next[e.next[f] + static_cast<std::size_t>(lane + shift)];
        if (best == 0 || v > bestValue) {
            best = e.category;
            bestValue = v;
        }
    }
    return best;
}

int TurnSolver::entryPoints(unsigned open, bool bonus50, int category, int roll) const
{
    const bool quintakFilled = !(open & categoryBit(Category::Quintak));
    const bool five = DiceSets::instance().allEqual(DiceSets::kFirstRoll + roll);
    const bool extra =
        bonus50 && quintakFilled && five && category != categoryId(Category::Quintak);
    return m_book.score(category, roll, m_book.joker(open, roll)) + (extra ? kExtraPoints : 0);
}

TurnSolver::Successor TurnSolver::successor(unsigned open, bool bonus50, int upper, int category,
                                            int roll) const
{
    const bool quintakFilled = !(open & categoryBit(Category::Quintak));
    const bool five = DiceSets::instance().allEqual(DiceSets::kFirstRoll + roll);
    const int score = m_book.score(category, roll, m_book.joker(open, roll));
    const bool flag = category == categoryId(Category::Quintak) ? five : bonus50 && quintakFilled;
    const int next =
        std::min(upper, static_cast<int>(kBonusThreshold)) + (isUpper(category) ? score : 0);
    return {open & ~categoryBit(category), next, flag};
}

double TurnSolver::entryValue(unsigned open, bool bonus50, int upper, int category, int roll) const
{
    const Successor next = successor(open, bonus50, upper, category, roll);
    return entryPoints(open, bonus50, category, roll) +
           m_table.value(next.open, next.upper, next.bonus50);
}

double TurnSolver::entryDeviation(unsigned open, bool bonus50, int upper, int category,
                                  int roll) const
{
    const Successor next = successor(open, bonus50, upper, category, roll);
    return m_table.deviation(next.open, next.upper, next.bonus50);
}

} // namespace kwintessa::advisor
