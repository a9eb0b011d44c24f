#pragma once

#include <cstdint>
#include <random>

namespace kwintessa {

// Where the dice get their faces from. The game draws from exactly one
// source; tests may hand it a seeded or scripted one.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // A value uniform over 1..6.
    virtual int drawFace() = 0;
};

// A Mersenne twister drawing uniformly over 1..6. Without a seed it is
// seeded from the time of day in milliseconds, as the dice are at start-up.
class SeededRandom final : public RandomSource
{
public:
    SeededRandom();
    explicit SeededRandom(std::uint64_t seed);

    int drawFace() override;

    static std::uint64_t timeOfDayMilliseconds();

private:
    std::mt19937_64 m_engine;
};

} // namespace kwintessa
