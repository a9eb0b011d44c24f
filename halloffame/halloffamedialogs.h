#pragma once

#include "fileerror.h"

#include <QString>

namespace kwintessa {

// What the hall of fame's store asks of the window that shows it: the
// messages and the question of its failure paths, and the print that follows
// a failed save. The store decides when; the window decides how (texts in the
// right language, message boxes, the printer).
class HallOfFameDialogs
{
public:
    virtual ~HallOfFameDialogs() = default;

    // The file was missing or unreadable at a load step.
    virtual void fileMissing() = 0;
    // Asks whether to reset the table; true for Yes, false for Abort.
    virtual bool confirmReset() = 0;
    // Recording could not write the file, for the reason `why`; print()
    // follows.
    virtual void saveFailed(const files::FileError &why) = 0;
    // Prints the line buffer.
    virtual void print() = 0;
    // The general error report for a score text that is not an integer.
    virtual void notAnInteger(const QString &text) = 0;
    // The general error report for a file the reset could not write, and why.
    virtual void cannotCreate(const QString &path, const files::FileError &why) = 0;
    // A save went ahead without the file's lock (HighScoreFile::Lock): a game
    // saving at the same moment may have lost its entry.
    virtual void savedWithoutLock() = 0;
    // The table's folder cannot hold it (missing, no folder, not writable),
    // for the reason `why`. Said once per run, in place of the missing file's
    // message and the reset question, which could not help.
    virtual void folderUnusable(const QString &folder, const files::FileError &why) = 0;
};

} // namespace kwintessa
