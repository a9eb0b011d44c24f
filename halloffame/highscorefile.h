#pragma once

#include "fileerror.h"
#include "filelock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace kwintessa {

// The byte form of the hall of fame: highscore.txt.
//
// The file is 8-bit Windows-1252 text without a byte-order mark. Reading
// follows the old text-file rules: a NUL byte ends the text, CR LF ends one
// line, every other CR and every other LF ends a line by itself, a last line
// without a line end still counts, and nothing is trimmed. Writing ends every
// line with CR LF and replaces the file whole through a temporary file beside
// it, so the old table stays intact until the new one is complete. Where the
// folder takes no new file but the file itself may be written (a shared
// game), the file is rewritten in place instead. A save that was killed
// leaves its temporary file behind; the next save removes it.
//
// Only a regular file is ever written. A symbolic link in the file's place
// may point at anything anywhere (a device, someone else's file, a place
// that does not exist yet), so writing refuses it, like a folder, a pipe or
// a device: the file is replaced or rewritten only where it is a regular
// file or nothing at all, and no link is ever followed for writing.
//
// The file is outside input: whatever it holds, reading is bounded by
// kMaxBytes and kMaxLines, far beyond the ten short lines the game writes.
class HighScoreFile
{
public:
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
    static constexpr int kMaxLines = 10000;

    // Windows-1252 to text. Each of the 256 bytes has its own character: the
    // five bytes the code page leaves undefined become the C1 controls of
    // the same value, so decoding and encoding again gives the same bytes.
    static QString decodeText(const QByteArray &bytes);
    // Text to Windows-1252; a character the code page lacks becomes '?'.
    static QByteArray encodeText(const QString &text);
    // Whether a line of the file can hold `ch` as it is: a character of the
    // code page that ends no line and no text (not CR, LF or NUL).
    static bool canHold(QChar ch);
    // `text` as one line of the file: the characters that would end the line
    // or the file's text (CR, LF, NUL) are left out.
    static QString oneLine(const QString &text);

    // The lines of a file's bytes, by the reading rules above.
    static QStringList decode(const QByteArray &bytes);
    // Every line followed by CR LF.
    static QByteArray encode(const QStringList &lines);

    // Reads the file at `path` into `lines`. False, with `lines` untouched
    // and the reason in `error`, when there is no regular file there (a link
    // counts as none) or it cannot be opened or read.
    static bool read(const QString &path, QStringList *lines, files::FileError *error = nullptr);
    // Replaces the file at `path` with `lines`. False, with the reason in
    // `error`, when the new file could not be written in full, or when
    // something other than a regular file is in its place; the old file, if
    // any, is then left as it was.
    static bool write(const QString &path, const QStringList &lines,
                      files::FileError *error = nullptr);

    // The integer value of a score text: an optional sign and decimal digits
    // within the signed 32-bit range, nothing else (no spaces).
    static bool toScore(const QString &text, std::int32_t *value);

    // The lock of the file at a path: a lock file beside it, `path` + ".lock".
    static QString lockPath(const QString &path) { return path + QStringLiteral(".lock"); }

    // Held while a game compares the file with what it expects and writes
    // it, so that games on one table save one after another: the lock file
    // where it can be had, and the table itself (files::FileLock). Not held
    // when neither can be had or another game does not let go within
    // `waitMs`; the save then goes ahead and the player is told.
    class Lock
    {
    public:
        static constexpr int kWaitMs = files::FileLock::kWaitMs;

        explicit Lock(const QString &path, int waitMs = kWaitMs);

        bool isLocked() const { return m_lock.isLocked(); }

    private:
        files::FileLock m_lock;
    };
};

} // namespace kwintessa
