#pragma once

#include <string>

namespace kwintessa::files {

// Held while a program compares a file with what it expects and writes it,
// so that programs saving the same file save one after another.
//
// Two locks (flock), taken in this order, each where it can be had:
// - the lock file beside the file, `path` + ".lock", made when missing and
//   removed by its holder when done. It serves when the file does not exist
//   yet. Where it cannot be made or opened (a folder that takes no new file,
//   someone else's lock file the player may not open) or is no regular file
//   (a pipe would block its opening), it is left out;
// - the file itself, when it is there: whoever cannot have the lock file
//   still meets every other saver here. A save that replaces the file
//   (rename) leaves a waiter holding the old file: it then locks the file
//   that has the name by then.
// The system releases both when their holder ends in any way: a program
// killed while saving leaves no lock to be judged stale. A link in either
// place is never followed.
//
// isLocked() is false when neither lock could be had, or when another holder
// did not let go within `waitMs`: the caller then saves without the lock,
// and says so.
class FileLock
{
public:
    static constexpr int kWaitMs = 5000;

    explicit FileLock(const std::string &path, int waitMs = kWaitMs);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    static std::string lockPath(const std::string &path) { return path + ".lock"; }

    bool isLocked() const { return !m_busy && (m_lockFd >= 0 || m_fileFd >= 0); }
    bool holdsLockFile() const { return m_lockFd >= 0; }
    bool holdsFile() const { return m_fileFd >= 0; }

private:
    std::string m_lockName;
    int m_lockFd = -1;
    int m_fileFd = -1;
    bool m_busy = false; // another holder kept a lock past the wait
};

} // namespace kwintessa::files
