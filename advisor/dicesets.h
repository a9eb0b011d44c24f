#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kwintessa::advisor {

// Dice as multisets. A keep is what the player holds between rolls: 0 to 5
// dice, their order ignored; there are 462 of them. The 252 keeps of five dice
// are the rolls. Keeps are indexed by size, smallest first: the empty keep is
// 0 and the rolls are kFirstRoll .. kKeepCount - 1, so every keep's children
// (one die more) have higher indices and its parents (one die fewer) lower.
//
// The tables are built once and shared read-only by every thread.
class DiceSets
{
public:
    static constexpr int kKeepCount = 462;
    static constexpr int kRollCount = 252;
    static constexpr int kFirstRoll = kKeepCount - kRollCount;
    static constexpr int kMaxSubKeeps = 32;

    using Counts = std::array<std::uint8_t, 7>; // index 1..6: dice showing that face

    static const DiceSets &instance();

    const Counts &counts(int keep) const { return m_keeps[keep].counts; }
    int size(int keep) const { return m_keeps[keep].size; }
    // The keep with one more die showing `face` (1..6); -1 for a keep of five.
    int child(int keep, int face) const { return m_keeps[keep].child[face - 1]; }
    // The keeps with one die fewer, one per face present.
    const std::vector<int> &parents(int keep) const { return m_keeps[keep].parents; }
    // Every distinct sub-multiset of a roll (the roll itself and the empty keep included).
    const std::vector<int> &subKeeps(int roll) const { return m_keeps[roll].subKeeps; }
    // Probability that five fair dice show this roll, in any order (roll index 0..251).
    double rollProbability(int rollIndex) const { return m_rollProbability[rollIndex]; }
    bool allEqual(int keep) const { return m_keeps[keep].allEqual; }

    // The keep of these counts, or -1 when they hold more than five dice.
    int indexOf(const Counts &counts) const;
    // The keep of these dice values (each 1..6); -1 when a value is out of range.
    int indexOfDice(const std::vector<int> &values) const;
    // The dice of a keep in ascending order.
    std::vector<int> dice(int keep) const;

private:
    DiceSets();

    struct Keep
    {
        Counts counts{};
        int size = 0;
        bool allEqual = false; // five dice of one face
        std::array<int, 6> child{};
        std::vector<int> parents;
        std::vector<int> subKeeps;
    };
    static int code(const Counts &counts);

    std::vector<Keep> m_keeps;
    std::vector<int> m_indexByCode; // base-6 code of the counts -> keep index
    std::array<double, kRollCount> m_rollProbability{};
};

} // namespace kwintessa::advisor
