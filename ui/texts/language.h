#pragma once

#include <cstdint>

namespace kwintessa {

// Interface language: 0 English, 1 French. A further language is a further
// column of the text catalogue.
using Language = std::uint8_t;
constexpr Language English = 0;
constexpr Language French = 1;
constexpr int kLanguageCount = 2;

constexpr bool isKnownLanguage(int language)
{
    return language >= 0 && language < kLanguageCount;
}

} // namespace kwintessa
