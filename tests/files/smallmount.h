// A small disk of the test's own: a tmpfs mounted on a new folder, which the
// test fills up or makes read-only, and which is unmounted and removed when
// done. Mounting needs root (or the right to mount); without it the fixture
// says why, for the test to skip.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class SmallMount
{
public:
    // A disk of `bytes` (whole pages).
    explicit SmallMount(std::size_t bytes = 64 * 1024)
    {
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kwintessa-disk.XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            m_reason = "no folder to mount on: " + std::string(std::strerror(errno));
            return;
        }
        m_path = pattern;
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        if (::mount("kwintessa-disk", m_path.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            m_reason = "cannot mount a small tmpfs (" + std::string(std::strerror(errno)) +
                       "): it needs root";
            return;
        }
        m_mounted = true;
    }
    ~SmallMount()
    {
        if (m_mounted)
            ::umount2(m_path.c_str(), MNT_DETACH);
        if (!m_path.empty())
            ::rmdir(m_path.c_str());
    }
    SmallMount(const SmallMount &) = delete;
    SmallMount &operator=(const SmallMount &) = delete;

    bool isMounted() const { return m_mounted; }
    // Why it is not mounted.
    const std::string &reason() const { return m_reason; }
    const std::string &path() const { return m_path; }
    std::string file(const std::string &name) const { return m_path + '/' + name; }

    // Writes a file of the test's.
    bool put(const std::string &name, const std::string &bytes) const
    {
        const int fd = ::open(file(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        const bool whole = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
        return ::close(fd) == 0 && whole;
    }
    // Fills what is left of the disk with a file named "filler", until the
    // disk says it is full.
    bool fill() const
    {
        const int fd =
            ::open(file("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const std::string block(4096, 'x');
        int error = 0;
        for (;;) {
            const ssize_t n = ::write(fd, block.data(), block.size());
            if (n <= 0) {
                error = n < 0 ? errno : ENOSPC;
                break;
            }
        }
        ::close(fd);
        return error == ENOSPC;
    }
    // Mounts the disk again, read-only.
    bool makeReadOnly() const
    {
        return ::mount("kwintessa-disk", m_path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                       nullptr) == 0;
    }

private:
    std::string m_path;
    std::string m_reason;
    bool m_mounted = false;
};
