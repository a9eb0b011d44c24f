#pragma once

#include "language.h"
#include "texts.h"

#include <QString>

#include <array>
#include <cstddef>
#include <iterator>

namespace kwintessa::texts::detail {

// One text of a part of the catalogue in every language (UTF-8), indexed by
// Language. A further language is a further element of each entry.
template <typename Id> struct CatalogueEntry
{
    Id id;
    std::array<const char *, kLanguageCount> texts;
};

using Entry = CatalogueEntry<TextId>;

// True when `entries` hold the ids from `first` on, one each and in order,
// each with a non-empty text in every language: the parts of the catalogue
// assert it at compile time.
template <typename Id, std::size_t N>
constexpr bool coversInOrder(const CatalogueEntry<Id> (&entries)[N], Id first)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<int>(entries[i].id) != static_cast<int>(first) + static_cast<int>(i))
            return false;
        for (const char *t : entries[i].texts) {
            if (t == nullptr || t[0] == '\0')
                return false;
        }
    }
    return true;
}

// The text of `id` in `language`, from a part whose entries cover its ids
// from the first on, in order; empty for an id or a language it does not
// know.
template <typename Id, std::size_t N>
QString textOf(const CatalogueEntry<Id> (&entries)[N], Id id, Language language)
{
    const auto index = static_cast<std::size_t>(id);
    if (index >= N || !isKnownLanguage(language))
        return QString();
    return QString::fromUtf8(entries[index].texts[languageIndex(language)]);
}

// The texts of the advisor and of its menu item, TextId::AdviceItem on.
const Entry &advisorEntry(TextId id);

} // namespace kwintessa::texts::detail
