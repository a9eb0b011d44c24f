#pragma once

#include "strategydata.h"

namespace kwintessa::advisor {

// The strategy made by this build's engine (kwintessa-strategy-data) and
// carried in the program itself: it comes with every copy of the game,
// installed or not, and needs no file beside it. The engine checks it before
// use (StrategyData::read()) like any other bytes.
StrategyBytes shippedStrategy();

} // namespace kwintessa::advisor
