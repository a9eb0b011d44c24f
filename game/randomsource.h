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

// A face 1..6 from a source of uniform 64-bit words. Words from the top of
// the range that cannot be shared out evenly among six faces are drawn
// again, so every face is exactly equally likely and, unlike
// std::uniform_int_distribution, the same on every standard library.
template <typename NextWord> int fairFace(NextWord &&nextWord)
{
    constexpr std::uint64_t limit = (~std::uint64_t{0} / 6) * 6;
    std::uint64_t v;
    do {
        v = nextWord();
    } while (v >= limit);
    return static_cast<int>(v % 6) + 1;
}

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
