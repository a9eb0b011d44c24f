#pragma once

#include "fileerror.h"

#include <string>
#include <string_view>

namespace kwintessa::files {

// How writeFile() may proceed where the folder takes no new file.
struct WriteOptions
{
    // Where the folder refuses new files (a game shared by its players, whose
    // folder they may not change but whose file they may write), the file
    // is rewritten where it lies. For formats whose text ends at `padding`
    // only: the old bytes beyond the new ones are overwritten with it in the
    // same write that puts the new bytes in place, so that the file reads
    // as the old one before that write and as the new one after it; then
    // the file is cut to its new length.
    bool rewriteInPlace = false;
    char padding = '\0';
};

// Writes `bytes` as the whole of the file at `path`, or leaves the file as it
// was: the one way the program writes a file.
//
// The bytes go to a new temporary file beside the old one (made with O_EXCL,
// so a new file or nothing, following no link), readable only by its owner
// until it takes the old file's permissions; it is written, flushed to the
// disk (fsync) and closed, and only when all of that succeeded does it take
// the old file's name (rename). A failure at any step (a full disk at the
// write, the flush or the close) removes the temporary file and leaves the
// old file whole. A new file gets the permissions 0666 less the umask.
//
// Only a regular file is ever replaced or rewritten: not a symbolic link,
// whose target may be anything anywhere, nor a folder, a pipe or a device,
// nor a file the caller may not write.
//
// A write killed half way leaves its temporary file behind
// ("<name>.XXXXXX", six letters and digits among which a capital and a
// digit); the next write to the same file removes such leftovers of its own
// (a temporary file is locked while it is written, so a leftover is one that
// nobody holds).
FileError writeFile(const std::string &path, std::string_view bytes,
                    const WriteOptions &options = {});

// Whether `folder` can hold a file of the program's: a folder that exists
// and that the program may add files to. Step::Check and the system's reason
// when not.
FileError checkFolder(const std::string &folder);

} // namespace kwintessa::files
