/*
 * Builds tables of all multisets of up to five dice and answers lookups in them. The constructor
 * lists the multisets, sorts them by size, and numbers them through a base-6 code of their face
 * counts. Links between neighbours, the sub-keeps of each roll and the roll probabilities come
 * after that, since they rely on the numbering.
 */
#include "dicesets.h"

#include <algorithm>

namespace kwintessa::advisor {

namespace {

void collect(DiceSets::Counts &counts, int face, int left, std::vector<DiceSets::Counts> &out)
{
    if (face == 7) {
        out.push_back(counts);
        return;
    }
    // Faces still to come get what is left, so each multiset turns up exactly once.
    for (int n = 0; n <= left; ++n) {
        counts[face] = static_cast<std::uint8_t>(n);
        collect(counts, face + 1, left - n, out);
    }
    counts[face] = 0;
}

int sizeOf(const DiceSets::Counts &c)
{
    return c[1] + c[2] + c[3] + c[4] + c[5] + c[6];
}

} // namespace

const DiceSets &DiceSets::instance()
{
    static const DiceSets sets;
    return sets;
}

// Face 1 is the lowest digit: two 1s and one 3 give 2 + 36 = 38. Counts must be at most 5 to be
// digits.
int DiceSets::code(const Counts &counts)
{
    int code = 0;
    for (int face = 6; face >= 1; --face)
        code = code * 6 + counts[face];
    return code;
}

DiceSets::DiceSets()
{
    std::vector<Counts> all;
    Counts scratch{};
    collect(scratch, 1, 5, all);
    std::stable_sort(all.begin(), all.end(),
                     [](const Counts &a, const Counts &b) { return sizeOf(a) < sizeOf(b); });

    m_indexByCode.assign(6 * 6 * 6 * 6 * 6 * 6, -1);
    m_keeps.resize(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        m_keeps[i].counts = all[i];
        m_keeps[i].size = sizeOf(all[i]);
        m_keeps[i].allEqual =
            std::any_of(all[i].begin() + 1, all[i].end(), [](std::uint8_t n) { return n == 5; });
        m_indexByCode[code(all[i])] = static_cast<int>(i);
    }
    // Needs the index of every keep, hence a second pass.
    for (Keep &k : m_keeps) {
        for (int face = 1; face <= 6; ++face) {
            Counts c = k.counts;
            ++c[face];
            k.child[face - 1] = k.size < 5 ? indexOf(c) : -1;
            if (k.counts[face] > 0) {
                // Takes back the die added above and one more: a count of 3 went to 4 and now
                // becomes 2.
                c[face] -= 2;
                k.parents.push_back(indexOf(c));
            }
        }
    }

    // Sub-multisets of each roll, and the multinomial probability of the roll.
    const double sixPowFive = 6.0 * 6 * 6 * 6 * 6;
    const int factorial[6] = {1, 1, 2, 6, 24, 120};
    for (int r = kFirstRoll; r < kKeepCount; ++r) {
        const Counts &c = m_keeps[r].counts;
        // Going up by index leaves subKeeps in ascending order, smallest keeps first.
        for (int keep = 0; keep < kKeepCount; ++keep) {
            const Counts &k = m_keeps[keep].counts;
            bool inside = true;
            for (int face = 1; face <= 6; ++face)
                inside = inside && k[face] <= c[face];
            if (inside)
                m_keeps[r].subKeeps.push_back(keep);
        }
        // For 6 6 6 2 1 this is 120 / 6 = 20 orders out of 7776.
        int arrangements = factorial[5];
        for (int face = 1; face <= 6; ++face)
            arrangements /= factorial[c[face]];
        m_rollProbability[r - kFirstRoll] = arrangements / sixPowFive;
    }
}

int DiceSets::indexOf(const Counts &counts) const
{
    // Must precede code(), where a count of 6 would spill into the next face's digit.
    if (sizeOf(counts) > 5)
        return -1;
    return m_indexByCode[code(counts)];
}

int DiceSets::indexOfDice(const std::vector<int> &values) const
{
    Counts c{};
    for (int v : values) {
        if (v < 1 || v > 6)
            return -1;
        ++c[v];
    }
    return indexOf(c);
}

std::vector<int> DiceSets::dice(int keep) const
{
    std::vector<int> out;
    for (int face = 1; face <= 6; ++face)
        out.insert(out.end(), m_keeps[keep].counts[face], face);
    return out;
}

} // namespace kwintessa::advisor
