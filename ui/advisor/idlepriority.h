#pragma once

#include <thread>

namespace kwintessa {

// Puts the calling thread on the lowest priority the system has: on Linux the
// idle scheduling class, whose threads run only when no other thread wants
// the processor, and the highest nice value (19), which is what tools show.
// Returns whether the idle class was set; elsewhere the thread stays as it is.
bool lowerToIdlePriority();

// Takes the calling thread, or `thread`, out of the idle class again, into the
// ordinary one at the nice value it has (19 after lowerToIdlePriority). A
// thread of the idle class may wait indefinitely while other work keeps the
// processor busy; one that takes a lock the game's own thread needs, or that
// the game waits for, must not wait so long.
void leaveIdlePriority();
void leaveIdlePriority(std::thread &thread);

} // namespace kwintessa
