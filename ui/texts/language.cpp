/*
 * Gives each interface language its Qt locale, through a constant table whose row number is the
 * language's value; the order is checked at compile time.
 */
#include "language.h"

#include <QLocale>

#include <iterator>

namespace kwintessa {

namespace {

// What each language needs beyond its texts.
struct LanguageRow
{
    Language language;
    QLocale::Language locale;
};

constexpr LanguageRow kLanguageRows[] = {
    {Language::English, QLocale::English},
    {Language::French, QLocale::French},
};

constexpr bool coversEveryLanguageInOrder()
{
    // Compared first, so that the loop below cannot read past the end of kLanguages.
    if (std::size(kLanguageRows) != std::size_t(kLanguageCount))
        return false;
    for (std::size_t i = 0; i < std::size(kLanguageRows); ++i) {
        if (kLanguageRows[i].language != kLanguages[i])
            return false;
    }
    return true;
}
static_assert(coversEveryLanguageInOrder(), "one row per language, in the catalogue's order");

} // namespace

QLocale localeOf(Language language)
{
    // Replaced before indexing, as an unknown value would fall outside the table.
    const Language known = isKnownLanguage(language) ? language : Language::English;
    return QLocale(kLanguageRows[languageIndex(known)].locale);
}

} // namespace kwintessa
