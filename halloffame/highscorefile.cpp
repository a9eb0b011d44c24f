#include "highscorefile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kwintessa {

namespace {

// Characters of the bytes 0x80..0x9F; the rest of the code page is Latin-1.
// 0x81, 0x8D, 0x8F, 0x90 and 0x9D are undefined and keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QChar decodeByte(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHighControls[byte - 0x80]);
    return QChar(byte);
}

// The byte of `ch` in the code page, or -1 when the code page lacks it.
int byteOf(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == u)
            return int(0x80 + i);
    }
    return -1;
}

char encodeChar(QChar ch)
{
    const int byte = byteOf(ch);
    return byte < 0 ? '?' : static_cast<char>(byte);
}

QString decodeRange(const char *data, qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < size; ++i)
        out[i] = decodeByte(static_cast<unsigned char>(data[i]));
    return text;
}

// Writes all of `bytes` to `fd`; false on the first error (a full disk, a
// size limit).
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

// The temporary files of a save are named "<name>.XXXXXX", six random
// letters and digits, as those of earlier versions of the game were. Ours
// always hold a capital letter and a digit, and only such names are taken
// for leftovers: a player's own "highscore.txt.backup" or ".202612" is not.
constexpr int kTemporaryLetters = 6;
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

bool isTemporaryName(const char *entry, const QByteArray &prefix)
{
    const qsizetype size = qsizetype(std::strlen(entry));
    if (size != prefix.size() + kTemporaryLetters ||
        std::strncmp(entry, prefix.constData(), size_t(prefix.size())) != 0)
        return false;
    const char *letters = entry + prefix.size();
    const char *end = entry + size;
    return std::all_of(letters, end,
                       [](char c) { return c != '\0' && std::strchr(kTemporaryChars, c); }) &&
           std::any_of(letters, end, isCapital) && std::any_of(letters, end, isDigit);
}

// A save holds a lock (flock) on its temporary file for as long as it has it
// open; a killed save loses it. So a temporary file of ours that nobody holds
// is a leftover: removed, unless it is a link or anything but a regular file,
// or belongs to someone else.
void removeIfStale(const QByteArray &name)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held = {};
    struct stat now = {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(name.constData(), &now) == 0 &&
        now.st_dev == held.st_dev && now.st_ino == held.st_ino)
        ::unlink(name.constData());
    ::close(fd);
}

void removeStaleTemporaries(const QByteArray &name)
{
    const qsizetype slash = name.lastIndexOf('/');
    const QByteArray folder =
        slash < 0 ? QByteArray(".") : name.left(std::max<qsizetype>(slash, 1));
    const QByteArray prefix = name.mid(slash + 1) + '.';
    DIR *dir = ::opendir(folder.constData());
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
    int fd = -1;
    QByteArray name;
};

Temporary createTemporary(const QByteArray &name, mode_t mode)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto pick = [](const char *chars, std::size_t count) {
            return chars[QRandomGenerator::global()->bounded(int(count) - 1)];
        };
        QByteArray letters;
        letters += pick(kCapitals, sizeof kCapitals);
        letters += pick(kDigits, sizeof kDigits);
        while (letters.size() < kTemporaryLetters)
            letters += pick(kTemporaryChars, sizeof kTemporaryChars);
        std::shuffle(letters.begin(), letters.end(), *QRandomGenerator::global());
        const QByteArray candidate = name + '.' + letters;
        // O_EXCL makes a new file or nothing, and follows no link.
        const int fd = ::open(candidate.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        // Another save's clean-up may take the file for a leftover between
        // its creation and the lock: then it is gone or going, make another.
        // A file system without locks has no clean-up either.
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (!locked && errno != EWOULDBLOCK)
            return {fd, candidate};
        struct stat st = {};
        if (locked && ::fstat(fd, &st) == 0 && st.st_nlink > 0)
            return {fd, candidate};
        if (!locked)
            ::unlink(candidate.constData());
        ::close(fd);
    }
    errno = EEXIST;
    return {};
}

// The folder takes no new file: the regular file at `name` is rewritten
// where it lies. It is opened without following a link and checked before a
// byte is changed.
bool rewriteInPlace(const QByteArray &name, const QByteArray &bytes)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st = {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) == 0 &&
                    writeAll(fd, bytes) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

} // namespace

QString HighScoreFile::decodeText(const QByteArray &bytes)
{
    return decodeRange(bytes.constData(), bytes.size());
}

QByteArray HighScoreFile::encodeText(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = encodeChar(text.at(i));
    return bytes;
}

bool HighScoreFile::canHold(QChar ch)
{
    const int byte = byteOf(ch);
    return byte > 0 && byte != '\r' && byte != '\n';
}

QString HighScoreFile::oneLine(const QString &text)
{
    QString line = text;
    line.removeIf([](QChar ch) { return ch == u'\r' || ch == u'\n' || ch == u'\0'; });
    return line;
}

QStringList HighScoreFile::decode(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype end = bytes.indexOf('\0');
    if (end < 0)
        end = bytes.size();

    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < end && lines.size() < kMaxLines; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(decodeRange(data + start, i - start));
        if (c == '\r' && i + 1 < end && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < end && lines.size() < kMaxLines)
        lines.append(decodeRange(data + start, end - start));
    return lines;
}

QByteArray HighScoreFile::encode(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes.append(encodeText(line));
        bytes.append("\r\n", 2);
    }
    return bytes;
}

bool HighScoreFile::read(const QString &path, QStringList *lines)
{
    // Only a regular file: a folder, a pipe or a device in its place would
    // fail to open, block, or never end.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // read() sets aside as much as it is asked for: ask for no more than is there.
    const QByteArray bytes = file.read(std::min(kMaxBytes, file.size()));
    if (file.error() != QFileDevice::NoError)
        return false;
    *lines = decode(bytes);
    return true;
}

bool HighScoreFile::write(const QString &path, const QStringList &lines)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat old = {};
    const bool exists = ::lstat(name.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return false;
    // Nothing but a regular file is replaced: not a link, whose target may
    // be anything anywhere, nor a folder, a pipe or a device.
    if (exists && (!S_ISREG(old.st_mode) || ::access(name.constData(), W_OK) != 0))
        return false;

    removeStaleTemporaries(name);
    const QByteArray bytes = encode(lines);
    // The new table goes to a file of its own, unreadable to others until it
    // takes over the old file's permissions.
    const Temporary temp = createTemporary(name, exists ? 0600 : 0666);
    if (temp.fd < 0) {
        // A shared game's folder may refuse new files while its table may be
        // rewritten: then the file itself is written, or nothing could be saved.
        return exists && errno == EACCES && rewriteInPlace(name, bytes);
    }
    bool ok = (!exists || ::fchmod(temp.fd, old.st_mode & 0777) == 0) && writeAll(temp.fd, bytes) &&
              ::fsync(temp.fd) == 0;
    // The rename replaces whatever has the name by then, a link included,
    // and never writes through it.
    ok = ok && ::rename(temp.name.constData(), name.constData()) == 0;
    if (!ok)
        ::unlink(temp.name.constData());
    return ::close(temp.fd) == 0 && ok;
}

HighScoreFile::Lock::Lock(const QString &path, int waitMs)
    : m_name(QFile::encodeName(lockPath(path)))
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // Readable is enough for a lock: every player of a shared folder
        // can take it.
        const int fd =
            ::open(m_name.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            return;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before may have removed the file between its
            // opening here and the lock: then the lock is on a file that is
            // gone, and the next one is made.
            struct stat held = {};
            struct stat now = {};
            if (::fstat(fd, &held) == 0 && ::lstat(m_name.constData(), &now) == 0 &&
                held.st_dev == now.st_dev && held.st_ino == now.st_ino) {
                m_fd = fd;
                return;
            }
            ::close(fd);
            continue;
        }
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        if (!busy || waited.elapsed() >= waitMs)
            return;
        QThread::msleep(10);
    }
}

HighScoreFile::Lock::~Lock()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so that nobody takes a lock on it meanwhile.
    ::unlink(m_name.constData());
    ::close(m_fd);
}

bool HighScoreFile::toScore(const QString &text, std::int32_t *value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return false;
    // Accumulated as a negative number so that the lowest value fits too.
    const qint64 limit = negative ? qint64(std::numeric_limits<std::int32_t>::min())
                                  : -qint64(std::numeric_limits<std::int32_t>::max());
    qint64 result = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        result = result * 10 - (c - u'0');
        if (result < limit)
            return false;
    }
    *value = static_cast<std::int32_t>(negative ? result : -result);
    return true;
}

} // namespace kwintessa
