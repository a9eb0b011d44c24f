#pragma once

#include "scoredistribution.h"
#include "valuetable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kwintessa::advisor {

// Bytes that hold a strategy made before: the program's own, made at build
// time (shippedstrategy.h), or any other.
struct StrategyBytes
{
    const unsigned char *data = nullptr;
    std::size_t size = 0;
    // The bytes last as long as the program (its own read-only data): a
    // table read from them may read its values where they lie.
    bool lasting = false;
};

// The game's table in single precision, with the variance of every state,
// and the optimal player's exact final scores, as the program ships them, and
// reading them back.
//
// The build runs the engine itself once (kwintessa-strategy-data) and puts
// what it made into the program. The bytes say which engine made them: the
// fingerprint of the sources that decide the values (a hash taken by the
// build, enginefingerprint.h) and the format. read() takes them only when
// they are whole (sizes and checksum) and made by this very engine, so that
// a broken or stale copy never gives advice: the engine then computes afresh.
//
// Layout, integers little-endian, floats as their IEEE bits likewise:
//    0  "KWSTRAT" and a zero byte
//    8  u32 format (kFormat)
//   12  u32 rules (0 ours, 1 tournament)
//   16  u64 engine fingerprint
//   24  u32 the table's values (ValueTable::cellCount())
//   28  u32 final scores (0 .. n-1)
//   32  u64 checksum of the bytes from 40 on (64-bit FNV-1a on little-endian
//       words of eight bytes, then on the bytes left)
//   40  the table's values, f32 each; then their variances (ValueTable::
//       singleVariances()), f32 each; then the probability of each final
//       score, f64 each
// Format 1 carried no variances: such bytes are refused as another format.
struct StrategyData
{
    static constexpr std::uint32_t kFormat = 2;
    static constexpr std::size_t kHeaderBytes = 40;

    std::shared_ptr<const ValueTable> table;
    std::shared_ptr<const ScoreDistribution> distribution;

    // The fingerprint of this engine's sources, as the build took it.
    static std::uint64_t engineFingerprint();

    // `table` of Storage::Single with the second moments and `distribution`
    // exact, marked as made by the engine of `fingerprint`. A table without
    // them is written as none, which read() refuses.
    static std::vector<unsigned char> write(const ValueTable &table,
                                            const ScoreDistribution &distribution,
                                            std::uint64_t fingerprint = engineFingerprint());
    // The strategy in `bytes` if they are sound and this engine's; otherwise
    // nothing, and `problem` (if given) says why.
    static StrategyData read(StrategyBytes bytes, Rules rules, std::string *problem = nullptr);
    bool empty() const { return !table || !distribution; }

    static std::uint64_t checksum(const unsigned char *data, std::size_t size);
};

} // namespace kwintessa::advisor
