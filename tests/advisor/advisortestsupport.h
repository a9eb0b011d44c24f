#pragma once

#include "valuetable.h"

namespace kwintessa::advisor::test {

// One table per rule set for the whole test program, with the second
// moments: each takes a second or so, many more under the sanitizers.
inline const ValueTable &sharedTable(Rules rules)
{
    static const ValueTable::Options options{0, true};
    static const ValueTable ours(Rules::Ours, options);
    static const ValueTable tournament(Rules::Tournament, options);
    return rules == Rules::Ours ? ours : tournament;
}

constexpr unsigned openOnly(std::initializer_list<Category> categories)
{
    unsigned open = 0;
    for (Category c : categories)
        open |= categoryBit(c);
    return open;
}

} // namespace kwintessa::advisor::test
