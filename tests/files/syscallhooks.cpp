/*
 * Puts wrappers in front of the C library's file calls, each of which asks shared bookkeeping what
 * to do before handing over to the real function. The wrappers of calls that change or flush files
 * go through pass(), which counts the call and may kill the process or refuse the call. Those that
 * open files go through opening(), which may run a stored action first. The counters belong to one
 * thread and start afresh at each arming, while the stored action is shared by the whole program
 * and is set independently of them. runKilledAt() joins arming and forking, so that the kill hits
 * a child and the caller reads the outcome from its exit status.
 */
#include "syscallhooks.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace syscallhooks {

namespace {

struct State
{
    // Counts calls of every kind, whereas failCount below counts only those of kind failCall. A
    // killAt or failAt of 0 means that nothing is stopped.
    int calls = 0;
    int killAt = 0;
    Call failCall = Call::Write;
    int failAt = 0;
    int failCount = 0;
    int failError = 0;
};

// The watched thread's flags are plain values, so that a thread of a library
// that ends late still finds them; the rest is touched only when armed.
thread_local bool t_armed = false;
thread_local bool t_busy = false; // inside an action of the test's: nothing is watched
thread_local State t_state;
// Seen by all threads, unlike the counters above: the first matching opening takes the action,
// whichever thread makes it.
bool g_openArmed = false;
std::string g_openPath;
std::function<void()> g_openAction;

// The next definition of `name` after this program's: the C library's (or a
// sanitizer's in between).
template <class F> F next(const char *name)
{
    void *symbol = ::dlsym(RTLD_NEXT, name);
    if (!symbol) {
        std::fprintf(stderr, "syscallhooks: no %s\n", name);
        std::abort();
    }
    return reinterpret_cast<F>(symbol);
}

// Counts a call of kind `call`; false, with errno set, when it must fail.
bool pass(Call call)
{
    if (!t_armed || t_busy)
        return true;
    State &state = t_state;
    ++state.calls;
    if (state.killAt > 0 && state.calls == state.killAt)
        ::raise(SIGKILL);
    // The kind is compared before the increment, so other kinds leave failCount alone. With
    // failAt(Call::Fsync, 2, EIO) and the calls write, fsync, write, fsync, the fourth call brings
    // failCount to 2 and fails; a later fsync makes it 3 and passes.
    if (state.failAt > 0 && call == state.failCall && ++state.failCount == state.failAt) {
        errno = state.failError;
        return false;
    }
    return true;
}

// Paths are compared as text, so another spelling of the same file does not match.
void opening(const char *path)
{
    if (!g_openArmed || t_busy || !path || g_openPath != path)
        return;
    // Disarmed and emptied before the action runs, so the action happens once and may itself call
    // beforeOpening() for a later opening.
    g_openArmed = false;
    const std::function<void()> action = std::move(g_openAction);
    g_openAction = nullptr;
    t_busy = true;
    action();
    t_busy = false;
}

// Replaces the whole state, so a kill and a failure cannot be armed together: the later call wins
// and counting restarts at 0.
void arm(const State &state)
{
    t_state = state;
    t_armed = true;
}

bool needsMode(int flags)
{
    // O_TMPFILE shares a bit with O_DIRECTORY, hence the comparison with the whole mask. A plain
    // folder opening would otherwise read a mode argument that was never passed.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
}

} // namespace

void killAt(int n)
{
    State state;
    state.killAt = n;
    arm(state);
}

void failAt(Call call, int n, int error)
{
    State state;
    state.failCall = call;
    state.failAt = n;
    state.failError = error;
    arm(state);
}

void beforeOpening(const std::string &path, std::function<void()> action)
{
    g_openPath = path;
    g_openAction = std::move(action);
    g_openArmed = true;
}

int counted()
{
    return t_state.calls;
}

void count()
{
    arm(State());
}

// Leaves t_state as it is, so counted() still gives the total afterwards.
void disarm()
{
    t_armed = false;
    g_openArmed = false;
    g_openAction = nullptr;
}

// If `body` makes three counted calls, n from 1 to 3 gives true and 4 gives false, so a caller can
// raise n until false to cover every step.
bool runKilledAt(int n, const std::function<void()> &body, const std::function<void()> &setUp)
{
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (setUp)
            setUp();
        killAt(n);
        body();
        disarm();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        std::fprintf(stderr, "syscallhooks: no child process\n");
        std::abort();
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return true;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "syscallhooks: the child ended with status %d\n", status);
        std::abort();
    }
    return false;
}

} // namespace syscallhooks

using syscallhooks::Call;
using syscallhooks::pass;

extern "C" {

ssize_t write(int fd, const void *buffer, size_t size)
{
    // Looked up once, at the first call, and kept for the later ones.
    static const auto real = syscallhooks::next<ssize_t (*)(int, const void *, size_t)>("write");
    return pass(Call::Write) ? real(fd, buffer, size) : -1;
}

ssize_t pwrite(int fd, const void *buffer, size_t size, off_t offset)
{
    static const auto real =
        syscallhooks::next<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    return pass(Call::Write) ? real(fd, buffer, size, offset) : -1;
}

ssize_t pwrite64(int fd, const void *buffer, size_t size, off64_t offset)
{
    static const auto real =
        syscallhooks::next<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
    return pass(Call::Write) ? real(fd, buffer, size, offset) : -1;
}

int fallocate(int fd, int mode, off_t offset, off_t length)
{
    static const auto real = syscallhooks::next<int (*)(int, int, off_t, off_t)>("fallocate");
    return pass(Call::Allocate) ? real(fd, mode, offset, length) : -1;
}

int fchmod(int fd, mode_t mode) noexcept
{
    static const auto real = syscallhooks::next<int (*)(int, mode_t)>("fchmod");
    return pass(Call::Fchmod) ? real(fd, mode) : -1;
}

int fsync(int fd)
{
    static const auto real = syscallhooks::next<int (*)(int)>("fsync");
    return pass(Call::Fsync) ? real(fd) : -1;
}

int fdatasync(int fd)
{
    static const auto real = syscallhooks::next<int (*)(int)>("fdatasync");
    return pass(Call::Fsync) ? real(fd) : -1;
}

int ftruncate(int fd, off_t length) noexcept
{
    static const auto real = syscallhooks::next<int (*)(int, off_t)>("ftruncate");
    return pass(Call::Ftruncate) ? real(fd, length) : -1;
}

int dup(int fd) noexcept
{
    static const auto real = syscallhooks::next<int (*)(int)>("dup");
    return pass(Call::Dup) ? real(fd) : -1;
}

int close(int fd)
{
    static const auto real = syscallhooks::next<int (*)(int)>("close");
    // A close that reports an error has still closed the descriptor.
    if (pass(Call::Close))
        return real(fd);
    // The real close may overwrite errno, so the chosen error is saved and put back.
    const int error = errno;
    real(fd);
    errno = error;
    return -1;
}

int rename(const char *from, const char *to) noexcept
{
    static const auto real = syscallhooks::next<int (*)(const char *, const char *)>("rename");
    return pass(Call::Rename) ? real(from, to) : -1;
}

int unlink(const char *path) noexcept
{
    static const auto real = syscallhooks::next<int (*)(const char *)>("unlink");
    return pass(Call::Unlink) ? real(path) : -1;
}

int open(const char *path, int flags, ...)
{
    static const auto real = syscallhooks::next<int (*)(const char *, int, ...)>("open");
    mode_t mode = 0;
    if (syscallhooks::needsMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    syscallhooks::opening(path);
    return real(path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    static const auto real = syscallhooks::next<int (*)(const char *, int, ...)>("open64");
    mode_t mode = 0;
    if (syscallhooks::needsMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    syscallhooks::opening(path);
    return real(path, flags, mode);
}

int openat(int folder, const char *path, int flags, ...)
{
    static const auto real = syscallhooks::next<int (*)(int, const char *, int, ...)>("openat");
    mode_t mode = 0;
    if (syscallhooks::needsMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    syscallhooks::opening(path);
    return real(folder, path, flags, mode);
}

} // extern "C"
