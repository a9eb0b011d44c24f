/*
 * Turns a value table and a final-score distribution into one checksummed block of bytes, and
 * turns such a block back into the two objects. Writing fills a 40-byte header with a zero
 * checksum, appends the numbers, then patches the checksum in. Reading goes through the header in
 * order and stops at the first mismatch, so the numbers are decoded only once length and checksum
 * agree. Both directions share the same little-endian helpers and rules code, so a layout change
 * must be made on both sides.
 */
#include "strategydata.h"

#include "enginefingerprint.h"

#include <cstring>
#include <limits>

namespace kwintessa::advisor {

namespace {

constexpr unsigned char kMagic[8] = {'K', 'W', 'S', 'T', 'R', 'A', 'T', 0};

void put(std::vector<unsigned char> &out, std::uint64_t value, int bytes)
{
    // Lowest byte first, whatever the machine's own order: 0x0102 in 4 bytes becomes 02 01 00 00.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

std::uint64_t get(const unsigned char *at, int bytes)
{
    std::uint64_t value = 0;
    // Starts at the highest byte, so each shift makes room for the next lower one: 02 01 00 00
    // gives 0x0102 again.
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | at[i];
    return value;
}

// Whether the floats stored at `at` can be read where they lie: this machine
// keeps floats as IEEE little-endian bits, and `at` is aligned for them.
bool nativeFloats(const unsigned char *at)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The cast to an integer tests the address without reading through it.
    return std::numeric_limits<float>::is_iec559 &&
           reinterpret_cast<std::uintptr_t>(at) % alignof(float) == 0;
#else
    (void)at;
    return false;
#endif
}

// These codes are stored in the bytes, so renumbering them would make existing data read as the
// wrong rules.
std::uint32_t rulesCode(Rules rules)
{
    return rules == Rules::Tournament ? 1 : 0;
}

} // namespace

std::uint64_t StrategyData::engineFingerprint()
{
    return kEngineFingerprint;
}

std::uint64_t StrategyData::checksum(const unsigned char *data, std::size_t size)
{
    // FNV-1a taken eight bytes at a time: one multiplication per word keeps
    // the check of the whole strategy under a millisecond.
    constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::uint64_t hash = 0xcbf29ce484222325ull;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8)
        hash = (hash ^ get(data + i, 8)) * kPrime;
    // The tail goes in byte by byte, unpadded: 13 bytes make one word and five single steps. What
    // write() produces after the header is a multiple of 8, so this loop then does nothing.
    for (; i < size; ++i)
        hash = (hash ^ data[i]) * kPrime;
    return hash;
}

std::vector<unsigned char> StrategyData::write(const ValueTable &table,
                                               const ScoreDistribution &distribution,
                                               std::uint64_t fingerprint)
{
    const float *values = table.singleValues();
    const float *variances = table.singleVariances();
    // The header has one count for both rows, so if either is missing neither is written.
    const std::size_t cells = values && variances ? table.cellCount() : 0;
    const std::vector<double> &shares = distribution.shares();
    std::vector<unsigned char> out(kMagic, kMagic + sizeof kMagic);
    put(out, kFormat, 4);
    put(out, rulesCode(table.rules()), 4);
    put(out, fingerprint, 8);
    put(out, cells, 4);
    put(out, shares.size(), 4);
    put(out, 0, 8); // the checksum, once the rest is written
    out.reserve(kHeaderBytes + cells * 8 + shares.size() * 8);
    for (const float *floats : {values, variances}) {
        for (std::size_t i = 0; i < cells; ++i) {
            // Copying the bits keeps the float exact.
            std::uint32_t bits = 0;
            std::memcpy(&bits, floats + i, sizeof bits);
            put(out, bits, 4);
        }
    }
    for (double p : shares) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &p, sizeof bits);
        put(out, bits, 8);
    }
    // The header is not covered by the sum, so filling in the checksum afterwards does not change
    // it.
    const std::uint64_t sum = checksum(out.data() + kHeaderBytes, out.size() - kHeaderBytes);
    for (int i = 0; i < 8; ++i)
        out[32 + i] = static_cast<unsigned char>(sum >> (8 * i));
    return out;
}

StrategyData StrategyData::read(StrategyBytes bytes, Rules rules, std::string *problem)
{
    const auto refuse = [problem](const char *why) {
        if (problem)
            *problem = why;
        return StrategyData{};
    };
    const unsigned char *at = bytes.data;
    if (!at || bytes.size == 0)
        return refuse("there is none");
    if (bytes.size < kHeaderBytes || std::memcmp(at, kMagic, sizeof kMagic) != 0)
        return refuse("it is not a strategy");
    if (get(at + 8, 4) != kFormat)
        return refuse("it is of another format");
    if (get(at + 12, 4) != rulesCode(rules))
        return refuse("it is for other rules");
    if (get(at + 16, 8) != engineFingerprint())
        return refuse("another engine made it");
    // Both counts come from 32-bit fields but are held in 64 bits, so the length sum cannot wrap.
    // With 1000 cells and 10 scores it is 40 + 8000 + 80 = 8120 bytes. This check must precede the
    // checksum and the decoding, which rely on these counts to stay within the bytes.
    const std::uint64_t cells = get(at + 24, 4);
    const std::uint64_t scores = get(at + 28, 4);
    if (bytes.size != kHeaderBytes + cells * 8 + scores * 8)
        return refuse("its length is not what its header says");
    if (get(at + 32, 8) != checksum(at + kHeaderBytes, bytes.size - kHeaderBytes))
        return refuse("its checksum does not match");

    const unsigned char *from = at + kHeaderBytes;
    // The variances start a multiple of four bytes after the values, so when the values are
    // aligned for floats these are too.
    const unsigned char *spread = from + cells * 4;
    std::shared_ptr<const ValueTable> table;
    if (bytes.lasting && nativeFloats(from)) {
        // The values as they lie: the program's own data needs no copy.
        table = ValueTable::overSingle(rules, reinterpret_cast<const float *>(from), cells,
                                       reinterpret_cast<const float *>(spread));
    } else {
        const auto floatsAt = [cells](const unsigned char *in) {
            std::vector<float> floats(cells);
            for (std::size_t i = 0; i < cells; ++i) {
                const auto bits = static_cast<std::uint32_t>(get(in + 4 * i, 4));
                std::memcpy(&floats[i], &bits, sizeof bits);
            }
            return floats;
        };
        table = ValueTable::fromSingle(rules, floatsAt(from), floatsAt(spread));
    }
    if (!table)
        return refuse("its table is not of this engine's size");
    // Skips both float rows, 4 + 4 bytes per cell.
    from += cells * 8;
    std::vector<double> shares(scores);
    for (double &p : shares) {
        const std::uint64_t bits = get(from, 8);
        std::memcpy(&p, &bits, sizeof p);
        from += 8;
    }
    auto distribution =
        std::make_shared<const ScoreDistribution>(ScoreDistribution::exact(std::move(shares)));
    if (distribution->empty())
        return refuse("it holds no final scores");
    // Clears a message left in the caller's string by an earlier refusal.
    if (problem)
        problem->clear();
    return {std::move(table), std::move(distribution)};
}

} // namespace kwintessa::advisor
