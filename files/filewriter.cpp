#include "filewriter.h"

#include "posixfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kwintessa::files {

namespace {

using Step = FileError::Step;

FileError failedAt(Step step, int number)
{
    return {step, number};
}

// Writes all of `bytes` to `fd`, at `offset` when it is not negative, else
// where the file stands; false on the first error, with errno set.
bool writeAll(int fd, std::string_view bytes, off_t offset = -1)
{
    const char *data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = offset < 0 ? ::write(fd, data, left) : ::pwrite(fd, data, left, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC; // no progress: nothing more fits
            return false;
        }
        data += n;
        left -= std::size_t(n);
        if (offset >= 0)
            offset += n;
    }
    return true;
}

// The temporary files of a save are named "<name>.XXXXXX", six random
// letters and digits, as those of earlier versions of the game were. Ours
// always hold a capital letter and a digit, and only such names are taken
// for leftovers: a player's own "highscore.txt.backup" or ".202612" is not.
constexpr std::size_t kTemporaryLetters = 6;
constexpr char kTemporaryChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr char kCapitals[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr char kDigits[] = "0123456789";

bool isCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isTemporaryName(const std::string &entry, const std::string &prefix)
{
    if (entry.size() != prefix.size() + kTemporaryLetters ||
        entry.compare(0, prefix.size(), prefix))
        return false;
    const auto letters = entry.begin() + std::ptrdiff_t(prefix.size());
    return std::all_of(letters, entry.end(),
                       [](char c) { return c != '\0' && std::strchr(kTemporaryChars, c); }) &&
           std::any_of(letters, entry.end(), isCapital) &&
           std::any_of(letters, entry.end(), isDigit);
}

// A save holds a lock (flock) on its temporary file for as long as it has it
// open; a killed save loses it. So a temporary file of ours that nobody holds
// is a leftover: removed, unless it is a link or anything but a regular file,
// or belongs to someone else.
void removeIfStale(const std::string &name)
{
    Descriptor file(
        ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen())
        return;
    struct stat held = {};
    if (::fstat(file.fd(), &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        ::flock(file.fd(), LOCK_EX | LOCK_NB) == 0 && namesFile(file.fd(), name))
        ::unlink(name.c_str());
}

void removeStaleTemporaries(const std::string &name)
{
    const std::string folder = folderOf(name);
    const std::size_t slash = name.rfind('/');
    const std::string prefix = name.substr(slash == std::string::npos ? 0 : slash + 1) + '.';
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        if (isTemporaryName(entry->d_name, prefix))
            removeIfStale(folder + '/' + entry->d_name);
    }
    ::closedir(dir);
}

// A new temporary file beside `name`, open for writing and locked until it
// is closed.
struct Temporary
{
    Descriptor file;
    std::string name;
};

Temporary createTemporary(const std::string &name, mode_t mode)
{
    thread_local std::mt19937_64 random{std::random_device{}()};
    const auto pick = [](const char *chars, std::size_t count) {
        return chars[std::uniform_int_distribution<std::size_t>(0, count - 2)(random)];
    };
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string letters;
        letters += pick(kCapitals, sizeof kCapitals);
        letters += pick(kDigits, sizeof kDigits);
        while (letters.size() < kTemporaryLetters)
            letters += pick(kTemporaryChars, sizeof kTemporaryChars);
        std::shuffle(letters.begin(), letters.end(), random);
        std::string candidate = name + '.' + letters;
        // O_EXCL makes a new file or nothing, and follows no link.
        Descriptor file(::open(candidate.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                               mode));
        if (!file.isOpen()) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        // Another save's clean-up may take the file for a leftover between
        // its creation and the lock: then it is gone or going, make another.
        // A file system without locks has no clean-up either.
        const bool locked = ::flock(file.fd(), LOCK_EX | LOCK_NB) == 0;
        if (!locked && errno != EWOULDBLOCK)
            return {std::move(file), std::move(candidate)};
        struct stat st = {};
        if (locked && ::fstat(file.fd(), &st) == 0 && st.st_nlink > 0)
            return {std::move(file), std::move(candidate)};
        if (!locked)
            ::unlink(candidate.c_str());
    }
    errno = EEXIST;
    return {};
}

// After a rename, the folder's entry is on the disk too; a file system that
// cannot flush a folder is left as it is.
void syncFolder(const std::string &name)
{
    Descriptor folder(::open(folderOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isOpen())
        ::fsync(folder.fd());
}

// The folder takes no new file: the regular file at `name` is rewritten
// where it lies, opened without following a link and checked before a byte
// is changed. At every step the file reads as the old one or as the new one
// (see WriteOptions): room is made first, then one write puts the new bytes
// and the padding over the old bytes, and only then is the file cut short.
// A write that fails half way puts the old bytes back.
FileError rewriteInPlace(const std::string &name, std::string_view bytes, char padding)
{
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    Descriptor file(::open(name.c_str(), O_RDWR | kFlags));
    const bool readable = file.isOpen();
    if (!readable && errno == EACCES)
        file = Descriptor(::open(name.c_str(), O_WRONLY | kFlags));
    if (!file.isOpen())
        return failedAt(Step::Check, errno);
    struct stat st = {};
    if (::fstat(file.fd(), &st) != 0)
        return failedAt(Step::Check, errno);
    if (!S_ISREG(st.st_mode))
        return failedAt(Step::Check, notRegularError(st.st_mode));
    const std::size_t oldSize = std::size_t(st.st_size);

    std::string old;
    if (readable) {
        old.resize(oldSize);
        const ssize_t n = ::pread(file.fd(), old.data(), oldSize, 0);
        if (n != ssize_t(oldSize))
            old.clear();
    }
    const auto putBack = [&] {
        if (old.size() == oldSize && writeAll(file.fd(), old, 0) &&
            ::ftruncate(file.fd(), off_t(oldSize)) == 0)
            ::fsync(file.fd());
    };

#ifdef FALLOC_FL_KEEP_SIZE
    // A full disk refuses here, before anything has changed.
    if (bytes.size() > oldSize &&
        ::fallocate(file.fd(), FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        return failedAt(Step::Allocate, errno);
#endif
    std::string image(bytes);
    if (oldSize > bytes.size())
        image.append(oldSize - bytes.size(), padding);
    if (!writeAll(file.fd(), image, 0)) {
        const int error = errno;
        putBack();
        return failedAt(Step::Write, error);
    }
    if (::fsync(file.fd()) != 0) {
        const int error = errno;
        putBack();
        return failedAt(Step::Sync, error);
    }
    // The file already reads as the new one: cutting off the padding only
    // tidies it.
    if (oldSize > bytes.size() && ::ftruncate(file.fd(), off_t(bytes.size())) == 0)
        ::fsync(file.fd());
    if (!file.close())
        return failedAt(Step::Close, errno);
    return {};
}

} // namespace

FileError writeFile(const std::string &path, std::string_view bytes, const WriteOptions &options)
{
    const char *name = path.c_str();
    struct stat old = {};
    const bool exists = ::lstat(name, &old) == 0;
    if (!exists && errno != ENOENT)
        return failedAt(Step::Check, errno);
    // Nothing but a regular file is replaced: not a link, whose target may
    // be anything anywhere, nor a folder, a pipe or a device.
    if (exists && !S_ISREG(old.st_mode))
        return failedAt(Step::Check, notRegularError(old.st_mode));
    if (exists && ::access(name, W_OK) != 0)
        return failedAt(Step::Check, errno);

    removeStaleTemporaries(path);
    // The new bytes go to a file of their own, unreadable to others until it
    // takes over the old file's permissions.
    Temporary temp = createTemporary(path, exists ? 0600 : 0666);
    if (!temp.file.isOpen()) {
        const int error = errno;
        if (exists && error == EACCES && options.rewriteInPlace)
            return rewriteInPlace(path, bytes, options.padding);
        return failedAt(Step::Create, error);
    }
    // The temporary file stays locked through the rename, so that no other
    // save's clean-up takes it for a leftover after its close.
    const Descriptor keeper(::dup(temp.file.fd()));
    FileError error;
    if (exists && ::fchmod(temp.file.fd(), old.st_mode & 0777) != 0)
        error = failedAt(Step::Create, errno);
    else if (!writeAll(temp.file.fd(), bytes))
        error = failedAt(Step::Write, errno);
    else if (::fsync(temp.file.fd()) != 0)
        error = failedAt(Step::Sync, errno);
    // The close is the system's last word on the bytes (a disk over the
    // network may tell only then that it is full): nothing is renamed
    // before it.
    if (!temp.file.close() && !error.failed())
        error = failedAt(Step::Close, errno);
    // The rename replaces whatever has the name by then, a link included,
    // and never writes through it.
    if (!error.failed() && ::rename(temp.name.c_str(), name) != 0)
        error = failedAt(Step::Replace, errno);
    if (error.failed()) {
        ::unlink(temp.name.c_str());
        return error;
    }
    syncFolder(path);
    return {};
}

FileError checkFolder(const std::string &folder)
{
    struct stat st = {};
    if (::stat(folder.c_str(), &st) != 0)
        return failedAt(Step::Check, errno);
    if (!S_ISDIR(st.st_mode))
        return failedAt(Step::Check, ENOTDIR);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return failedAt(Step::Check, errno);
    return {};
}

} // namespace kwintessa::files
