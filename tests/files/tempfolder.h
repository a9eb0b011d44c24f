// A new folder of the test's own under TMPDIR (or /tmp), removed with
// everything in it when done, for the tests that need no Qt.
#pragma once

#include <cstdlib>
#include <string>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

class TempFolder
{
public:
    TempFolder()
    {
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kwintessa-test.XXXXXX";
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempFolder()
    {
        if (m_path.empty())
            return;
        // Opened up first, so that folders the test made read-only go too.
        ::nftw(
            m_path.c_str(),
            [](const char *path, const struct stat *st, int type, FTW *) {
                if (type == FTW_D)
                    ::chmod(path, (st->st_mode & 07777) | 0700);
                return 0;
            },
            16, FTW_PHYS);
        ::nftw(
            m_path.c_str(),
            [](const char *path, const struct stat *, int type, FTW *) {
                return type == FTW_DP ? ::rmdir(path) : ::unlink(path);
            },
            16, FTW_DEPTH | FTW_PHYS);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    bool isValid() const { return !m_path.empty(); }
    const std::string &path() const { return m_path; }
    std::string file(const std::string &name) const { return m_path + '/' + name; }

private:
    std::string m_path;
};
