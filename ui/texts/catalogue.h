#pragma once

#include "language.h"
#include "texts.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace kwintessa::texts::detail {

// One text of the catalogue in every language (UTF-8), indexed by Language.
// A further language is a further element of each entry.
struct Entry
{
    TextId id;
    std::array<const char *, kLanguageCount> texts;
};

// True when `entries` hold the ids from `first` on, one each and in order,
// each with a non-empty text in every language: the parts of the catalogue
// assert it at compile time.
template <std::size_t N> constexpr bool coversInOrder(const Entry (&entries)[N], TextId first)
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

// The texts of the advisor and of its menu item, TextId::AdviceItem on.
const Entry &advisorEntry(TextId id);

} // namespace kwintessa::texts::detail
