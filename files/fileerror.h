#pragma once

namespace kwintessa::files {

// Why a file could not be read, written or locked: the step that failed and
// the system's error number (errno) at that step. The windows turn it into a
// sentence of the language in use.
//
// A place that holds something other than a regular file fails at
// Step::Check: with ELOOP for a symbolic link, EISDIR for a folder and ENODEV
// for anything else (a pipe, a device, a socket).
struct FileError
{
    enum class Step
    {
        None,     // no error
        Check,    // what is in the file's place, and whether it may be replaced
        Open,     // opening the file to read it
        Read,     // reading it
        Create,   // the new file beside the old one
        Allocate, // room for the new bytes, before a byte of the old ones changes
        Write,    // the new bytes
        Sync,     // the new bytes to the disk (fsync)
        Close,    // the new file closed: the system's last word on its bytes
        Replace,  // the new file takes the old one's name
    };

    Step step = Step::None;
    int number = 0;

    bool failed() const { return step != Step::None; }
};

} // namespace kwintessa::files
