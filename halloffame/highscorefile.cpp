/*
 * Converts the table between its file form, single-byte text with one item per line, and Unicode
 * strings, and parses score texts. Reading goes from bytes through decode() to lines; writing goes
 * through encode() and overwrites the file in place. A NUL byte marks the end of the text, which
 * is why decode() stops there and oneLine() removes NUL from names. Failures come back as a false
 * result, with details in an optional error object.
 */
#include "highscorefile.h"

#include "filereader.h"
#include "filewriter.h"

#include <QFile>

#include <array>
#include <limits>
#include <string>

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
    // Only this range needs the table: 0x80 becomes U+20AC through index 0, while 0xE9 is U+00E9
    // unchanged.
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
    // Searches the decoding table backwards: U+201C is found at index 19 and gives byte 0x93.
    // U+0080 is not in the table and gives -1.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == u)
            return int(0x80 + i);
    }
    return -1;
}

char encodeChar(QChar ch)
{
    // A character the code page lacks becomes a question mark, so the text keeps its length.
    const int byte = byteOf(ch);
    return byte < 0 ? '?' : static_cast<char>(byte);
}

QString decodeRange(const char *data, qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    QChar *out = text.data();
    // The string starts uninitialised, so every position must be filled here.
    for (qsizetype i = 0; i < size; ++i)
        out[i] = decodeByte(static_cast<unsigned char>(data[i]));
    return text;
}

} // namespace

QString HighScoreFile::decodeText(const QByteArray &bytes)
{
    // Decodes all bytes, including NUL and line breaks; only decode() gives those a meaning.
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
    // Greater than zero rules out both -1 for an unknown character and NUL, which would end the
    // table early.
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
    // Anything from the first NUL on is left over from a longer table and is ignored.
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
        // CR LF counts as one break; without the skip, the LF would add an empty line and shift
        // names against scores.
        if (c == '\r' && i + 1 < end && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Keeps a last line that has no break. Text ending in a break adds nothing: "A\r\n5\r\n" gives
    // two lines.
    if (start < end && lines.size() < kMaxLines)
        lines.append(decodeRange(data + start, end - start));
    return lines;
}

QByteArray HighScoreFile::encode(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes.append(encodeText(line));
        // Every line, the last included, ends in CR LF, which decode() reads back as one break.
        bytes.append("\r\n", 2);
    }
    return bytes;
}

bool HighScoreFile::read(const QString &path, QStringList *lines, files::FileError *error)
{
    std::string bytes;
    const files::FileError failure =
        files::readFile(QFile::encodeName(path).toStdString(), std::size_t(kMaxBytes), &bytes);
    if (error)
        *error = failure;
    // On failure the caller's lines stay untouched.
    if (failure.failed())
        return false;
    *lines = decode(QByteArray::fromStdString(bytes));
    return true;
}

bool HighScoreFile::write(const QString &path, const QStringList &lines, files::FileError *error)
{
    const QByteArray bytes = encode(lines);
    files::WriteOptions options;
    // A NUL byte ends the table's text: the tail of a longer old table,
    // overwritten with it, is never read as part of the new one.
    options.rewriteInPlace = true;
    options.padding = '\0';
    const files::FileError failure =
        files::writeFile(QFile::encodeName(path).toStdString(),
                         std::string_view(bytes.constData(), std::size_t(bytes.size())), options);
    if (error)
        *error = failure;
    return !failure.failed();
}

HighScoreFile::Lock::Lock(const QString &path, int waitMs)
    : m_lock(QFile::encodeName(path).toStdString(), waitMs)
{}

bool HighScoreFile::toScore(const QString &text, std::int32_t *value)
{
    qsizetype i = 0;
    bool negative = false;
    // One sign is allowed; a sign alone, or empty text, is rejected just below.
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
        // For "-12" the result runs 0, -1, -12; for "12" it is the same and is negated at the end.
        // Checking the limit after each digit keeps the 64-bit value from overflowing, however
        // long the text is.
        result = result * 10 - (c - u'0');
        if (result < limit)
            return false;
    }
    *value = static_cast<std::int32_t>(negative ? result : -result);
    return true;
}

} // namespace kwintessa
