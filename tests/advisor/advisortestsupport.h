#pragma once

#include "valuetable.h"

namespace kwintessa::advisor::test {

// One table per rule set for the whole test program: each takes a second or so.
inline const ValueTable &sharedTable(Rules rules)
{
    static const ValueTable ours(Rules::Ours);
    static const ValueTable tournament(Rules::Tournament);
    return rules == Rules::Ours ? ours : tournament;
}

constexpr unsigned openOnly(std::initializer_list<int> categories)
{
    unsigned open = 0;
    for (int c : categories)
        open |= categoryBit(c);
    return open;
}

} // namespace kwintessa::advisor::test
