#pragma once

// Small helpers of the file library's own, over the POSIX calls.

#include <cerrno>
#include <string>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace kwintessa::files {

// An open file descriptor, closed when it goes out of scope unless close()
// was called to see what the close says.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(Descriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // False, with errno set, when the system reports an error at the close.
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd = -1;
};

// The error number that says what kind of thing other than a regular file
// lies in a place: ELOOP a link, EISDIR a folder, ENODEV anything else.
inline int notRegularError(mode_t mode)
{
    if (S_ISLNK(mode))
        return ELOOP;
    return S_ISDIR(mode) ? EISDIR : ENODEV;
}

// Whether `name` still names the file open as `fd` (not a link to it).
inline bool namesFile(int fd, const std::string &name)
{
    struct stat held = {};
    struct stat now = {};
    return ::fstat(fd, &held) == 0 && ::lstat(name.c_str(), &now) == 0 &&
           held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

// The folder part of a path: "." for a bare name, "/" for a file at the root.
inline std::string folderOf(const std::string &name)
{
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : name.substr(0, slash);
}

} // namespace kwintessa::files
