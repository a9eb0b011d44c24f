#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kwintessa::advisor {

// The kwintessa-advisor command: parses its arguments, runs one mode and
// writes the answer. Kept apart from main() so that tests can run it with
// string streams.
//
//   value    [--rules ours|tournament]
//   advise   [--rules R] --open LIST --upper N --bonus50 yes|no --rolls-left K --dice DDDDD
//   simulate --games N --seed S [--rules R]
//
// A bad argument writes one line naming it to `err` and gives exit code 2;
// an answer that cannot be written to `out` (a full disk, a closed output)
// writes one line saying so to `err` and gives exit code 1. Arguments as given
// appear in the error quoted, escaped and cut short.
class CommandLine
{
public:
    static constexpr int kOutputFailed = 1;
    static constexpr int kBadArguments = 2;

    // `args` without the program name. Returns the exit code.
    static int run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

    static const char *help();
};

} // namespace kwintessa::advisor
