/*
 * Supplies die faces from a 64-bit Mersenne twister, seeded by the caller or from the clock.
 */
#include "randomsource.h"

#include <chrono>

namespace kwintessa {

SeededRandom::SeededRandom() : SeededRandom(timeOfDayMilliseconds()) {}

SeededRandom::SeededRandom(std::uint64_t seed) : m_engine(seed) {}

int SeededRandom::drawFace()
{
    return fairFace([this] { return std::uint64_t{m_engine()}; });
}

std::uint64_t SeededRandom::timeOfDayMilliseconds()
{
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // The remainder keeps the milliseconds since midnight UTC, 0 to 86399999.
    return static_cast<std::uint64_t>(now % (24LL * 60 * 60 * 1000));
}

} // namespace kwintessa
