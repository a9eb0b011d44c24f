#pragma once

#include "fileerror.h"

#include <cstddef>
#include <string>

namespace kwintessa::files {

// Reads at most `maxBytes` of the regular file at `path` into `bytes`, which
// is left untouched on failure.
//
// The file is opened first, without following a symbolic link and without
// waiting (O_NOFOLLOW | O_NONBLOCK), and read only when what was opened is a
// regular file: a link, a folder, a pipe or a device in its place fails at
// Step::Check. Nothing put in its place between a look and the opening can
// make the reader wait for ever.
FileError readFile(const std::string &path, std::size_t maxBytes, std::string *bytes);

} // namespace kwintessa::files
