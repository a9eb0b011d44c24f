#include "catalogue.h"

namespace kwintessa::texts::detail {

const std::vector<CatalogueEntry> &advisorEntries()
{
    static const std::vector<CatalogueEntry> entries{
        {"Form1.Advice1", {"&Advice ...", "&Conseil ..."}},
    };
    return entries;
}

} // namespace kwintessa::texts::detail
