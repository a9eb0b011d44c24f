/*
 * Ranks what a player can do with the dice in hand, using values from a precomputed table. A query
 * is checked first, then the turn is solved if rolls are left, and holds and entries go into one
 * list sorted by expected points. The solved turn stays in the object, so queries change state
 * even though the table is only read. The table is kept by reference and must outlive the advisor.
 */
#include "advisor.h"

#include <algorithm>
#include <cmath>

namespace kwintessa::advisor {

namespace {

// The deviation of a variable of mean `value` and second moment `moment`.
double deviationOf(double value, double moment)
{
    // Rounding can leave the difference slightly below zero when the outcome is certain. Its root
    // would be NaN, which Choice::deviationKnown() reads as "no second moments".
    return std::sqrt(std::max(0.0, moment - value * value));
}

} // namespace

Advisor::Advisor(const ValueTable &table) : m_table(table), m_solver(table, table.hasSpread()) {}

std::string Advisor::problem(const Position &position)
{
    if (position.open > kAllOpen)
        return "unknown category";
    // The sign is tested first, so upperReachable() is not asked about a negative total.
    if (position.upper < 0 || !ValueTable::upperReachable(position.open, position.upper))
        return "upper total " + std::to_string(position.upper) +
               " cannot be made by the filled upper categories";
    if (position.bonus50 && (position.open & categoryBit(Category::Quintak)))
        return "the QUINTAK line cannot hold 50 while it is open";
    return {};
}

bool Advisor::covers(const Position &position) const
{
    return problem(position).empty() && m_table.covers(position.open);
}

double Advisor::turnValue(const Position &position) const
{
    return m_table.value(position.open, position.upper, position.bonus50);
}

double Advisor::turnDeviation(const Position &position) const
{
    return m_table.deviation(position.open, position.upper, position.bonus50);
}

void Advisor::solveFor(const Position &position, int rollsLeft)
{
    // Totals from the threshold up share one solution: with a threshold of 63, totals of 63 and 80
    // are the same turn here.
    const int upper = std::min(position.upper, static_cast<int>(kBonusThreshold));
    const bool flag = position.bonus50 && !(position.open & categoryBit(Category::Quintak));
    const int depth = rollsLeft >= 2 ? TurnSolver::TwoRollsLeft : TurnSolver::OneRollLeft;
    // A turn solved with two rolls left also serves one roll left, so the next roll of that turn
    // costs no new solve. The reverse case solves again.
    if (m_solved && m_open == position.open && m_flag == flag && m_upper == upper &&
        m_depth >= depth)
        return;
    m_solver.solve(position.open, flag, upper, 1, static_cast<TurnSolver::Depth>(depth));
    m_solved = true;
    m_open = position.open;
    m_flag = flag;
    m_upper = upper;
    m_depth = depth;
}

std::vector<Choice> Advisor::choices(const Position &position, int rollsLeft,
                                     const std::array<int, 5> &dice)
{
    const DiceSets &sets = DiceSets::instance();
    const int rollKeep = sets.indexOfDice(std::vector<int>(dice.begin(), dice.end()));
    std::vector<Choice> out;
    if (rollKeep < DiceSets::kFirstRoll || !covers(position) || rollsLeft < 0 || rollsLeft > 2)
        return out;
    // Full rolls are numbered from kFirstRoll among the keeps; the entry functions take the roll's
    // number counted from zero.
    const int roll = rollKeep - DiceSets::kFirstRoll;

    if (rollsLeft > 0) {
        // Only holds need the solved turn, so with no rolls left this step is skipped.
        solveFor(position, rollsLeft);
        for (int keep : sets.subKeeps(rollKeep)) {
            Choice c;
            c.kind = Choice::Hold;
            c.keep = keep;
            c.value = m_solver.keepValue(rollsLeft, keep, 0);
            if (m_solver.spread())
                c.deviation = deviationOf(c.value, m_solver.keepMoment(rollsLeft, keep, 0));
            out.push_back(c);
        }
    }
    for (int category = 1; category <= kCategoryCount; ++category) {
        if (!(position.open & categoryBit(category)))
            continue;
        Choice c;
        c.kind = Choice::Enter;
        c.category = category;
        c.points = m_solver.entryPoints(position.open, position.bonus50, category, roll);
        c.value =
            m_solver.entryValue(position.open, position.bonus50, position.upper, category, roll);
        // The points entered are certain: what stays to chance is the state's
        // that follows.
        c.deviation = m_solver.entryDeviation(position.open, position.bonus50, position.upper,
                                              category, roll);
        out.push_back(c);
    }
    // Best first; among equals, entering now before holding all five and
    // rolling for nothing, the lower category first, more dice held first.
    std::stable_sort(out.begin(), out.end(), [&sets](const Choice &a, const Choice &b) {
        // Values are compared exactly: a tolerance would not be transitive, and the sort needs a
        // consistent order.
        if (a.value != b.value)
            return a.value > b.value;
        if (a.kind != b.kind)
            return a.kind == Choice::Enter;
        if (a.kind == Choice::Hold)
            return sets.size(a.keep) > sets.size(b.keep);
        return a.category < b.category;
    });
    return out;
}

unsigned Advisor::holdMask(int keep, const std::array<int, 5> &dice)
{
    if (keep < 0 || keep >= DiceSets::kKeepCount)
        return 0;
    // A copy to count down, so surplus equal dice stay out. Keeping two 3s of 3 1 3 3 6 marks dice
    // 0 and 2, mask 5.
    DiceSets::Counts left = DiceSets::instance().counts(keep);
    unsigned mask = 0;
    for (int i = 0; i < 5; ++i) {
        const int face = dice[i];
        if (face >= 1 && face <= 6 && left[face] > 0) {
            --left[face];
            mask |= 1u << i;
        }
    }
    return mask;
}

} // namespace kwintessa::advisor
