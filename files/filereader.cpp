#include "filereader.h"

#include "posixfile.h"

#include <algorithm>

#include <fcntl.h>

namespace kwintessa::files {

FileError readFile(const std::string &path, std::size_t maxBytes, std::string *bytes)
{
    using Step = FileError::Step;
    // Opened before anything is asked of it: what is checked is what was
    // opened. Neither a pipe nor a device makes the opening wait.
    Descriptor file(
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen())
        return {errno == ELOOP ? Step::Check : Step::Open, errno};
    struct stat st = {};
    if (::fstat(file.fd(), &st) != 0)
        return {Step::Check, errno};
    if (!S_ISREG(st.st_mode))
        return {Step::Check, notRegularError(st.st_mode)};

    std::string data;
    // The size is only a hint: the file may grow or shrink while it is read.
    data.reserve(std::min(maxBytes, std::size_t(st.st_size)));
    char buffer[64 * 1024];
    while (data.size() < maxBytes) {
        const ssize_t n =
            ::read(file.fd(), buffer, std::min(sizeof buffer, maxBytes - data.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {Step::Read, errno};
        if (n == 0)
            break;
        data.append(buffer, std::size_t(n));
    }
    *bytes = std::move(data);
    return {};
}

} // namespace kwintessa::files
