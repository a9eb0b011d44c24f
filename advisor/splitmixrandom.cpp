/*
 * Steps a 64-bit word by a fixed odd constant and scrambles a copy, so equal seeds give equal
 * draws.
 */
#include "splitmixrandom.h"

namespace kwintessa::advisor {

std::uint64_t SplitMixRandom::next()
{
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

int SplitMixRandom::drawFace()
{
    return fairFace([this] { return next(); });
}

} // namespace kwintessa::advisor
