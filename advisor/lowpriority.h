#pragma once

namespace kwintessa::advisor {

// Puts the calling thread on the lowest priority of the ordinary scheduling
// class: on Linux the batch policy (a thread that never preempts another when
// it wakes, scheduled as the long computation it is) at nice 19, the smallest
// share there is. Returns whether the batch policy was set; elsewhere the
// thread stays as it is.
//
// Not the idle class: measured on the 2-core machine the game is built on, a
// thread of the idle class delays the wake-ups of the other threads by up to
// a scheduler tick (4 ms), as the kernel wakes them on its processor and lets
// them wait there, which doubles the jitter of the dice's 60 ms clock; a batch
// thread at nice 19 leaves it as it is (bench/startup/dice_jitter.cpp).
bool lowerToBackgroundPriority();

} // namespace kwintessa::advisor
