#pragma once

namespace kwintessa {

// Puts the calling thread on the lowest priority the system has: on Linux the
// idle scheduling class, whose threads run only when no other thread wants
// the processor, and the highest nice value (19), which is what tools show.
// Returns whether the idle class was set; elsewhere the thread stays as it is.
bool lowerToIdlePriority();

} // namespace kwintessa
