#pragma once

#include "randomsource.h"

#include <cstdint>

namespace kwintessa::advisor {

// A small seeded source of fair dice for the simulation: SplitMix64, whose
// whole state is one 64-bit word, so that hundreds of thousands of games
// can each carry their own and give the same dice whatever order or thread
// plays them.
class SplitMixRandom final : public RandomSource
{
public:
    explicit SplitMixRandom(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t state() const { return m_state; }
    std::uint64_t next();
    int drawFace() override;

private:
    std::uint64_t m_state;
};

} // namespace kwintessa::advisor
