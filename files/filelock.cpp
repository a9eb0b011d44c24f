#include "filelock.h"

#include "posixfile.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>

namespace kwintessa::files {

namespace {

using Clock = std::chrono::steady_clock;

enum class Outcome
{
    Held,
    Busy,        // another holder kept it past the deadline
    Unavailable, // nothing to lock there, or it cannot be opened or locked
};

// Locks the file that `open` opens, once it is a regular file that `name`
// still names, and keeps it open in `*held`; while another holder has it,
// tries again until `deadline`.
template <class Open>
Outcome lockWith(const std::string &name, const Open &open, Clock::time_point deadline, int *held)
{
    for (;;) {
        Descriptor file(open());
        if (!file.isOpen())
            return Outcome::Unavailable;
        struct stat st = {};
        if (::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode))
            return Outcome::Unavailable;
        if (::flock(file.fd(), LOCK_EX | LOCK_NB) == 0) {
            // The holder before may have removed or replaced the file between
            // its opening here and the lock: then the lock is on a file that
            // has lost its name, and the file that has it is locked instead.
            if (namesFile(file.fd(), name)) {
                *held = file.release();
                return Outcome::Held;
            }
            continue;
        }
        if (errno != EWOULDBLOCK)
            return Outcome::Unavailable;
        if (Clock::now() >= deadline)
            return Outcome::Busy;
        file.close();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

} // namespace

FileLock::FileLock(const std::string &path, int waitMs) : m_lockName(lockPath(path))
{
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
    // Readable is enough for a lock: every player of a shared folder can
    // take it. Opening never waits, whatever lies there.
    const Outcome lockFile = lockWith(
        m_lockName,
        [this] { return ::open(m_lockName.c_str(), O_RDONLY | O_CREAT | kOpenFlags, 0666); },
        deadline, &m_lockFd);
    if (lockFile == Outcome::Busy) {
        m_busy = true;
        return;
    }
    // A file the player may write but not read is locked all the same.
    const Outcome file = lockWith(
        path,
        [&path] {
            const int fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
            return fd >= 0 || errno != EACCES ? fd : ::open(path.c_str(), O_WRONLY | kOpenFlags);
        },
        deadline, &m_fileFd);
    m_busy = file == Outcome::Busy;
}

FileLock::~FileLock()
{
    if (m_fileFd >= 0)
        ::close(m_fileFd);
    if (m_lockFd >= 0) {
        // Removed while still held, so that nobody takes a lock on it
        // meanwhile.
        ::unlink(m_lockName.c_str());
        ::close(m_lockFd);
    }
}

} // namespace kwintessa::files
