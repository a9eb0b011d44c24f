#pragma once

#include "language.h"

#include <array>
#include <vector>

namespace kwintessa::texts {

// One keyed text of the catalogue in every language (UTF-8), indexed by
// Language. A further language is a further element of each entry.
struct CatalogueEntry
{
    const char *key;
    std::array<const char *, kLanguageCount> texts;
};

namespace detail {

// The texts of the advisor and of its menu item; text() and keys() merge them
// with the rest of the catalogue.
const std::vector<CatalogueEntry> &advisorEntries();

} // namespace detail
} // namespace kwintessa::texts
