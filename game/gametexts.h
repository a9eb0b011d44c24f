#pragma once

#include <cstdint>
#include <string>

namespace kwintessa {

// Interface language: 0 English, 1 French. Further languages are further
// columns of the tables in gametexts.cpp and of the window's catalogue.
using Language = std::uint8_t;
constexpr Language English = 0;
constexpr Language French = 1;
constexpr int kLanguageCount = 2;

constexpr bool isKnownLanguage(int language)
{
    return language >= 0 && language < kLanguageCount;
}

enum class RollState
{
    Ready,
    Turning
};

// The few texts that the game itself decides (UTF-8). Unknown languages
// give an empty text.
namespace gametexts {

// Caption of the roll button: it carries the roll state.
std::string rollCaption(RollState state, Language language);
// The prompt under the dice for a roll count 0..3.
std::string rollPrompt(int rollcounter, Language language);
// The refusal of a score entry before the first roll of a turn.
std::string rollDiceFirst(Language language);

} // namespace gametexts
} // namespace kwintessa
