#include "idlepriority.h"

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace kwintessa {

bool lowerToIdlePriority()
{
#if defined(__linux__)
    // Qt's QThread::IdlePriority asks for the same class, but only for a
    // thread Qt starts itself; this works on any thread. The idle class makes
    // the nice value moot, but tools that list priorities show it.
    sched_param param{};
    param.sched_priority = 0;
    const bool idle = pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) == 0;
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
    return idle;
#else
    return false;
#endif
}

} // namespace kwintessa
