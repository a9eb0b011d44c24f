#include "randomsource.h"

#include <chrono>

namespace kwintessa {

SeededRandom::SeededRandom() : SeededRandom(timeOfDayMilliseconds()) {}

SeededRandom::SeededRandom(std::uint64_t seed) : m_engine(seed) {}

int SeededRandom::drawFace()
{
    // Rejection sampling keeps the draw exactly uniform and, unlike
    // std::uniform_int_distribution, the same on every standard library.
    constexpr std::uint64_t limit = (~std::uint64_t{0} / 6) * 6;
    std::uint64_t v;
    do {
        v = m_engine();
    } while (v >= limit);
    return static_cast<int>(v % 6) + 1;
}

std::uint64_t SeededRandom::timeOfDayMilliseconds()
{
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<std::uint64_t>(now % (24LL * 60 * 60 * 1000));
}

} // namespace kwintessa
