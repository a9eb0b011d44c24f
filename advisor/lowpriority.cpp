/*
 * Asks for the batch policy and then the nice value in separate calls, so that a refusal of the
 * first does not keep the second from being tried.
 */
#include "lowpriority.h"

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace kwintessa::advisor {

bool lowerToBackgroundPriority()
{
#if defined(__linux__)
    sched_param param{};
    // Linux accepts only 0 here for the batch policy.
    param.sched_priority = 0;
    const bool batch = pthread_setschedparam(pthread_self(), SCHED_BATCH, &param) == 0;
    // Nice applies to the one thread on Linux.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
    return batch;
#else
    return false;
#endif
}

} // namespace kwintessa::advisor
