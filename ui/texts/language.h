#pragma once

#include <array>
#include <cstdint>

class QLocale;

namespace kwintessa {

// A language of the interface. Its value is the column of the text catalogue
// that holds its texts: a further language is a further value here, a
// further column in each part of the catalogue and a further row of the
// languages' table (language.cpp).
enum class Language : std::uint8_t
{
    English,
    French,
};

constexpr int kLanguageCount = 2;

// Every language, in the order of the catalogue's columns.
constexpr std::array<Language, kLanguageCount> kLanguages = {Language::English, Language::French};

// The catalogue's column of `language`.
constexpr int languageIndex(Language language)
{
    return static_cast<int>(language);
}

// False for a value that names no language.
constexpr bool isKnownLanguage(Language language)
{
    return languageIndex(language) >= 0 && languageIndex(language) < kLanguageCount;
}

// How `language` writes its numbers ("254,14" in French); English for a value
// that names no language.
QLocale localeOf(Language language);

} // namespace kwintessa
