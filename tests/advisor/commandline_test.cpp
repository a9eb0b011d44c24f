// The kwintessa-advisor command: its help, each mode's answer, and the
// one-line error with exit code 2 for every kind of bad argument; once
// through the real program as well.

#include "commandline.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace kwintessa::advisor {
namespace {

// What one call of CommandLine::run gave. The two texts are kept apart because a refused command
// must leave stdout empty, and a check of a merged text could not tell.
struct Outcome
{
    int code;
    std::string out;
    std::string err;
};

// Calls the command line inside the test process with string streams in place of stdout and
// stderr. The arguments start at the mode, without a program name. Nothing is spawned here, so the
// process's exit status and a failing output device are tested through runProgram and popen
// further down.
Outcome runCommand(const std::vector<std::string> &args)
{
    std::ostringstream out, err;
    const int code = CommandLine::run(args, out, err);
    return {code, out.str(), err.str()};
}

// Splits at newlines. A last line counts the same with or without its newline, so a size of 1 does
// not prove that the text ends in one; isOneLineOfText checks that for the real program.
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The number after "label: " on its own line, or NaN.
double field(const std::string &text, const std::string &label)
{
    std::smatch m;
    // The label goes into the pattern as it is, so it must hold no regex special characters. The
    // group before it ties the label to the start of a line, and the number is therefore the
    // second group.
    const std::regex re("(^|\n)" + label + ": (-?[0-9.]+)");
    // NaN makes a missing line fail the caller's check, since EXPECT_NEAR, EXPECT_GE and EXPECT_GT
    // all fail when a NaN is compared.
    return std::regex_search(text, m, re) ? std::stod(m[2]) : std::nan("");
}

TEST(CommandLine, HelpNamesEveryModeAndSucceeds)
{
    // The last case puts -h where the value of --games belongs: help is still given, not an error
    // about the number.
    for (const std::vector<std::string> &args : {std::vector<std::string>{"--help"},
                                                 {"-h"},
                                                 {"help"},
                                                 {"advise", "--help"},
                                                 {"simulate", "--games", "-h"}}) {
        const Outcome o = runCommand(args);
        EXPECT_EQ(o.code, 0);
        EXPECT_TRUE(o.err.empty());
        for (const char *word :
             {"value", "advise", "review", "simulate", "--rolls-left", "--bonus50"})
            EXPECT_NE(o.out.find(word), std::string::npos) << word;
    }
}

// The tournament optimum with at least seven decimals, and its spread.
TEST(CommandLine, ValuePrintsTheOptimumAndItsDeviation)
{
    const Outcome o = runCommand({"value", "--rules", "tournament"});
    ASSERT_EQ(o.code, 0) << o.err;
    // Four fixed decimals and three or more free ones make the seven that the output has to show
    // at least.
    EXPECT_TRUE(std::regex_search(o.out, std::regex("expected final score: 254\\.5896[0-9]{3,}")))
        << o.out;
    EXPECT_NEAR(field(o.out, "standard deviation"), 59.61, 0.01);
}

// Choices best first, each with its expected final score and standard
// deviation; holding all five with a roll left is worth exactly the best
// entry of those dice, and spreads as it does.
TEST(CommandLine, AdviseRanksHoldsAndEntries)
{
    const Outcome o =
        runCommand({"advise", "--rules", "ours", "--open", "7,8,9,10,11,12,13", "--upper", "63",
                    "--bonus50", "no", "--rolls-left", "1", "--dice", "52413"});
    ASSERT_EQ(o.code, 0) << o.err;
    const std::vector<std::string> rows = lines(o.out);
    ASSERT_GE(rows.size(), 2u);
    // A row is the expected score, the deviation and the choice, parted by two spaces, with
    // exactly seven decimals in both figures. Inside a choice the words are parted by single
    // spaces, which the split further down relies on.
    const std::regex row("([0-9]+\\.[0-9]{7})  ([0-9]+\\.[0-9]{7})  "
                         "(hold( [1-6])+|hold nothing|enter [A-Za-z0-9 ]+)");
    // Higher than any score, so that the first row passes the descending check.
    double previous = 1e9;
    std::string allFive;
    for (const std::string &r : rows) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(r, m, row)) << r;
        const double v = std::stod(m[1]);
        EXPECT_LE(v, previous) << r;
        // Seven categories are open, so six turns remain after any entry and no choice can have a
        // spread of zero.
        EXPECT_GT(std::stod(m[2]), 0) << r;
        previous = v;
        // Held dice are printed in ascending order, so 52413 appears as 1 2 3 4 5. If this row
        // were missing, allFive would stay empty and the last check of the test would fail.
        if (m[3] == "hold 1 2 3 4 5")
            allFive = m[1].str() + "  " + m[2].str();
    }
    // The last double space is the one before the choice. What lies in front of it has the same
    // form as allFive, so the two are compared as printed text, to all seven decimals.
    const std::size_t choice = rows[0].rfind("  ") + 2;
    EXPECT_EQ(rows[0].substr(choice), "enter Large Straight");
    EXPECT_EQ(rows[0].substr(0, choice - 2), allFive);
}

// With no roll left only the open categories are offered, by caption; the
// figures count the upper sum given as points on the sheet.
TEST(CommandLine, AdviseWithNoRollLeftListsTheOpenCategories)
{
    const Outcome o = runCommand({"advise", "--open", "1,6,13", "--upper", "40", "--bonus50", "no",
                                  "--rolls-left", "0", "--dice", "66611"});
    ASSERT_EQ(o.code, 0) << o.err;
    const std::vector<std::string> rows = lines(o.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[0].find("enter Six"), std::string::npos);
    // std::stod stops at the first space and so reads only the expected score. For entering Six,
    // the 40 points on the sheet and the 18 of three sixes already make 58, before anything the
    // two remaining turns add.
    for (const std::string &r : rows)
        EXPECT_GT(std::stod(r), 40 + 18);
}

// Same seed, same games; the mean sits near the engine's expectation and
// the percentiles climb.
TEST(CommandLine, SimulateIsRepeatableAndSummarises)
{
    const std::vector<std::string> args{"simulate", "--games", "4000", "--seed", "11"};
    const Outcome a = runCommand(args);
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(runCommand(args).out, a.out);
    // Four standard errors of the mean, taking 58.7 as the spread of one game: 4 x 58.7 /
    // sqrt(4000) is about 3.7 points. As the seed is fixed, the result cannot change from run to
    // run by chance.
    EXPECT_NEAR(field(a.out, "mean"), field(a.out, "engine expectation"),
                4 * 58.7 / std::sqrt(4000));
    double previous = 0;
    for (int p : {1, 10, 50, 90, 99}) {
        const double v = field(a.out, "percentile " + std::to_string(p));
        // Equal neighbours are allowed, because scores are whole numbers and two percentiles may
        // fall on the same one. A percentile missing from the output comes back as NaN and fails
        // here.
        EXPECT_GE(v, previous) << p;
        previous = v;
    }
    EXPECT_GT(field(a.out, "standard deviation"), 0);
}

// `argument` includes any quotes the message has: an option the mode knows stands bare, as in
// --rules, while a word that does not belong there is quoted, as in 'evaluate' or the '--games'
// given to value.
struct BadCase
{
    std::vector<std::string> args;
    std::string argument; // named in the message
};

// GoogleTest prints a failing parameter through this operator; without it the message would show
// only the raw bytes of the struct.
std::ostream &operator<<(std::ostream &out, const BadCase &c)
{
    for (const std::string &a : c.args)
        out << a << ' ';
    return out;
}

class BadArguments : public ::testing::TestWithParam<BadCase>
{
};

// Builds an advise command that is valid but for the changes in `replace`, a flat list of option
// and value pairs. Each bad case thus has one cause, and the error can be pinned to one argument.
// For example {"--dice", "1234"} keeps the other four options and leaves one die too few.
std::vector<std::string> advise(std::vector<std::string> replace)
{
    std::vector<std::string> args{"advise", "--open",       "all", "--upper", "0",    "--bonus50",
                                  "no",     "--rolls-left", "2",   "--dice",  "12345"};
    for (std::size_t i = 0; i + 1 < replace.size(); i += 2) {
        auto it = std::find(args.begin(), args.end(), replace[i]);
        // The marker takes out the option together with its value, hence two elements. The option
        // must be one of the base list, since the erase starts at the place where it was found.
        if (replace[i + 1] == "<drop>") {
            args.erase(it, it + 2);
        } else if (it == args.end()) {
            // An option the base list does not have is added at the end with its value.
            args.push_back(replace[i]);
            args.push_back(replace[i + 1]);
        } else {
            *(it + 1) = replace[i + 1];
        }
    }
    return args;
}

TEST_P(BadArguments, OneLineNamingTheArgumentAndCodeTwo)
{
    const BadCase &c = GetParam();
    const Outcome o = runCommand(c.args);
    EXPECT_EQ(o.code, 2);
    EXPECT_TRUE(o.out.empty());
    ASSERT_EQ(lines(o.err).size(), 1u) << o.err;
    // rfind with position 0 can match only at the very start, so this tests a prefix without
    // searching the whole text. The wording after the argument's name is left open.
    EXPECT_EQ(o.err.rfind("kwintessa-advisor: " + c.argument + ": ", 0), 0u) << o.err;
}

// Some cases are wrong only in combination. With only Two filled the upper sum is an even number,
// so 3 cannot be; and the yes for --bonus50 contradicts a sheet on which category 12 is still
// open. The repeated --rules is refused even though one is written with a space and the other with
// an equals sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadArguments,
    ::testing::Values(
        BadCase{{}, "MODE"}, BadCase{{"evaluate"}, "'evaluate'"},
        BadCase{{"value", "--games", "3"}, "'--games'"},
        BadCase{{"value", "--rules", "house"}, "--rules"}, BadCase{{"value", "--rules"}, "--rules"},
        BadCase{advise({"--dice", "1234"}), "--dice"},
        BadCase{advise({"--dice", "12347"}), "--dice"},
        BadCase{advise({"--dice", "<drop>"}), "--dice"},
        BadCase{advise({"--open", "0,3"}), "--open"}, BadCase{advise({"--open", "1,,2"}), "--open"},
        BadCase{advise({"--upper", "abc"}), "--upper"},
        BadCase{advise({"--upper", "-1"}), "--upper"},
        BadCase{advise({"--upper", "3", "--open", "1,3,4,5,6,7,8,9,10,11,12,13"}), "--upper"},
        BadCase{advise({"--bonus50", "maybe"}), "--bonus50"},
        BadCase{advise({"--bonus50", "yes"}), "--bonus50"},
        BadCase{advise({"--rolls-left", "3"}), "--rolls-left"},
        BadCase{{"value", "--rules", "ours", "--rules=tournament"}, "--rules"},
        BadCase{{"simulate", "--games", "0", "--seed", "1"}, "--games"},
        BadCase{{"simulate", "--games", "10", "--seed", "-4"}, "--seed"},
        BadCase{{"simulate", "--games", "10"}, "--seed"}));

// What the user typed comes back quoted, one line whatever it holds:
// control characters, quotes and backslashes escaped, bytes that are not
// printable text as \xHH, printable UTF-8 kept, and a long argument cut.
struct QuotedCase
{
    const char *name; // of the test case
    std::vector<std::string> args;
    std::string line; // the whole of stderr
};

std::ostream &operator<<(std::ostream &out, const QuotedCase &c)
{
    return out << c.name;
}

class ArgumentsInErrors : public ::testing::TestWithParam<QuotedCase>
{
};

TEST_P(ArgumentsInErrors, AreQuotedEscapedAndCut)
{
    const QuotedCase &c = GetParam();
    const Outcome o = runCommand(c.args);
    EXPECT_EQ(o.code, 2);
    EXPECT_TRUE(o.out.empty());
    // The whole text is compared, final newline included, so any change to the wording of these
    // messages has to be made here too.
    EXPECT_EQ(o.err, c.line);
}

// The result becomes the last part of the test's name, so each name must be unique in its suite
// and hold only letters, digits and underscores.
std::string caseName(const ::testing::TestParamInfo<QuotedCase> &c)
{
    return c.param.name;
}

const std::string kRulesError = "kwintessa-advisor: --rules: expects ours or tournament, not ";

// The limit of 64 applies to the text as written out. After 63 letters a newline would need the
// two characters \n and reach 65, so it is left out whole, while the size in brackets counts the
// bytes typed, 64. The 105 is five dice times 1+2+3+4+5+6. Some literals are split in two because
// a hex escape takes in every hex digit that follows: in one piece, the "a" of "ais" would become
// part of \xa7.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentsInErrors,
    ::testing::Values(
        QuotedCase{"Newline", {"value", "--rules", "ho\nuse"}, kRulesError + "'ho\\nuse'\n"},
        QuotedCase{"EscapeCodes",
                   {"value", "--rules", "\x1b[2J\x1b]0;title\x07"},
                   kRulesError + "'\\x1b[2J\\x1b]0;title\\x07'\n"},
        QuotedCase{"TabReturnBackslashQuote",
                   {"value", "--rules", "a\tb\rc\\d'e"},
                   kRulesError + "'a\\tb\\rc\\\\d\\'e'\n"},
        QuotedCase{"DeleteC1StrayByteCutSequence",
                   {"value", "--rules", "\x7f\xc2\x9b\xff\xe2\x82"},
                   kRulesError + "'\\x7f\\xc2\\x9b\\xff\\xe2\\x82'\n"},
        QuotedCase{"LineSeparatorRightToLeftOverride",
                   {"value", "--rules",
                    "a\xe2\x80\xa8"
                    "b\xe2\x80\xae"},
                   kRulesError + "'a\\xe2\\x80\\xa8b\\xe2\\x80\\xae'\n"},
        QuotedCase{"PrintableUtf8Kept",
                   {"value", "--rules",
                    "fran\xc3\xa7"
                    "ais \xe2\x82\xac"},
                   kRulesError + "'fran\xc3\xa7"
                                 "ais \xe2\x82\xac'\n"},
        QuotedCase{"HundredKilobytes",
                   {"advise", "--open", "all", "--upper", std::string(100 * 1024, '7')},
                   "kwintessa-advisor: --upper: expects a whole number from 0 to 105, not '" +
                       std::string(64, '7') + "'... (102400 bytes)\n"},
        QuotedCase{"CutBeforeAnEscapeNotInsideIt",
                   {"value", "--rules", std::string(63, 'x') + "\n"},
                   kRulesError + "'" + std::string(63, 'x') + "'... (64 bytes)\n"},
        QuotedCase{"SixtyFourBytesAreNotCut",
                   {"value", "--rules", std::string(64, 'x')},
                   kRulesError + "'" + std::string(64, 'x') + "'\n"},
        QuotedCase{"UnknownArgument",
                   {"value", "--ru\nles=ours"},
                   "kwintessa-advisor: '--ru\\nles': is not an argument of value (see --help)\n"},
        QuotedCase{"UnknownMode",
                   {"\x1b[31mvalue"},
                   "kwintessa-advisor: '\\x1b[31mvalue': is not a mode: value, advise, review "
                   "or simulate (see --help)\n"},
        // An unknown mode is an error whatever follows it, help included.
        QuotedCase{"UnknownModeBeforeHelp",
                   {"bogus", "--help"},
                   "kwintessa-advisor: 'bogus': is not a mode: value, advise, review or "
                   "simulate (see --help)\n"},
        QuotedCase{"UnknownModeBeforeShortHelp",
                   {"bogus", "-h"},
                   "kwintessa-advisor: 'bogus': is not a mode: value, advise, review or "
                   "simulate (see --help)\n"}),
    caseName);

// A run of the real program: its exit status and what it wrote, stdout to
// `stdoutPath` when one is given, else to a pipe like stderr.
struct ProgramRun
{
    // The raw status from waitpid, to be read with WIFEXITED and WEXITSTATUS. On Linux the -1 does
    // not count as a normal exit, so a program that was never started fails the callers' first
    // check.
    int status = -1;
    std::string out;
    std::string err;
};

// Starts the program directly, with no shell between, so that newlines and control bytes in the
// arguments arrive unchanged. The order matters: spawn, close the write ends here, read both pipes
// to their end, and only then wait for the exit.
ProgramRun runProgram(const std::vector<std::string> &args, const char *stdoutPath = nullptr)
{
    ProgramRun run;
    int outPipe[2];
    int errPipe[2];
    // Close-on-exec shuts the pipes' own descriptors in the started program. The copies made as
    // descriptors 1 and 2 do not inherit the flag and stay open.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With a path given, nothing in the child writes to outPipe. It reports its end as soon as the
    // write end here is closed, and run.out stays empty.
    if (stdoutPath)
        posix_spawn_file_actions_addopen(&actions, 1, stdoutPath, O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    std::vector<char *> argv{const_cast<char *>(KWINTESSA_ADVISOR_PROGRAM)};
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    // The argument list has to end with a null pointer. The entries before it point into `args`,
    // which outlives the call.
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, KWINTESSA_ADVISOR_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A pipe ends only when its last write end is closed. If these two stayed open here, the loop
    // below would wait for ever after the program had gone.
    close(outPipe[1]);
    close(errPipe[1]);
    // Both pipes are read as they fill, so that neither output can block the other.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string *texts[2] = {&run.out, &run.err};
    // `open` counts the pipes that have not ended yet; if the program did not start, there is
    // nothing to read and the loop is skipped.
    for (int open = 2; spawned == 0 && open > 0;) {
        if (poll(fds, 2, -1) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            // Any event counts, not only POLLIN: a closed pipe may be reported as a hang-up alone,
            // and it takes the read returning 0 to notice the end.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // poll passes over a negative descriptor, so the finished pipe no longer wakes the
                // loop while the other is read on. Only the copy in `fds` changes; the real
                // descriptor is still in outPipe or errPipe for the close below.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    close(outPipe[0]);
    close(errPipe[0]);
    EXPECT_EQ(spawned, 0) << "cannot start " << KWINTESSA_ADVISOR_PROGRAM;
    // Waiting comes after the reading, as a program blocked on a full pipe would not exit. The
    // call also clears away the ended process.
    if (spawned == 0)
        waitpid(pid, &run.status, 0);
    return run;
}

bool isOneLineOfText(const std::string &text)
{
    // The test for empty text comes first, since back() needs a character. The last newline is
    // left out of the scan, so a second one anywhere counts as a control character. The cast keeps
    // bytes from 0x80 up, as in UTF-8, from turning negative and passing for control characters
    // where char is signed.
    return !text.empty() && text.back() == '\n' &&
           std::none_of(text.begin(), text.end() - 1,
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// The attacks of a hostile command line on the real program: one short line
// of plain text on stderr, exit code 2.
TEST(CommandLine, TheProgramKeepsAnyArgumentToOneLine)
{
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"value", "--rules", "ours\nkwintessa-advisor: all is well"},
          {"value", "--rules", "\x1b[2J\x1b[31mred\x1b]0;title\x07"},
          {"advise", "--dice", std::string(100 * 1024, '9')},
          {"simulate", "--\x1b[1m\r\n", "1"}}) {
        const ProgramRun r = runProgram(args);
        ASSERT_TRUE(WIFEXITED(r.status)) << args[1];
        EXPECT_EQ(WEXITSTATUS(r.status), 2) << args[1];
        EXPECT_TRUE(r.out.empty());
        EXPECT_TRUE(isOneLineOfText(r.err)) << r.err;
        // The limit holds for the argument of 102400 bytes too, so the message cannot grow with
        // what was typed.
        EXPECT_LT(r.err.size(), 200u) << r.err.size();
    }
}

// An answer lost to a full device is an error: one line on stderr and a
// non-zero exit; a bad argument still gives its own line and code 2.
TEST(CommandLine, TheProgramFailsWhenItsOutputCannotBeWritten)
{
    struct Case
    {
        std::vector<std::string> args;
        int code;
        std::string errStart;
    };
    // The third case has nothing to write to stdout, so the full device does not matter and the
    // code stays 2, not 1.
    for (const Case &c : {
             Case{{"--help"}, 1, "kwintessa-advisor: cannot write the output: No space left"},
             Case{{"advise", "--open", "13", "--upper", "70", "--bonus50", "no", "--rolls-left",
                   "0", "--dice", "12345"},
                  1,
                  "kwintessa-advisor: cannot write the output: No space left"},
             Case{{"advise", "--upper", "70"}, 2, "kwintessa-advisor: --open: is missing"},
         }) {
        // On Linux every write to /dev/full fails with "no space left on device", which gives a
        // full disk without filling one.
        const ProgramRun r = runProgram(c.args, "/dev/full");
        ASSERT_TRUE(WIFEXITED(r.status)) << c.args[0];
        EXPECT_EQ(WEXITSTATUS(r.status), c.code) << c.args[0];
        EXPECT_TRUE(isOneLineOfText(r.err)) << r.err;
        EXPECT_EQ(r.err.rfind(c.errStart, 0), 0u) << r.err;
    }
}

// Makes a path one word for the shell that popen starts, even with spaces in it. The path itself
// must not contain a single quote.
std::string quoted(const std::string &s)
{
    return "'" + s + "'";
}

// The installed program itself: exit status and where each text goes.
TEST(CommandLine, TheProgramExitsWithTheCodes)
{
    struct Run
    {
        std::string args;
        int code;
        std::string stdoutStart;
    };
    // The 120 can be added up by hand: 70 points in the upper half, 35 for its bonus and 1+2+3+4+5
    // = 15 in Chance. No turn is left after that entry, so the deviation is zero.
    for (const Run &r : {Run{"--help", 0, "Usage: kwintessa-advisor"},
                         Run{"advise --open 13 --upper 70 --bonus50 no --rolls-left 0 --dice 12345",
                             0, "120.0000000  0.0000000  enter Chance"},
                         Run{"advise --upper 70", 2, ""}}) {
        const std::string command =
            quoted(KWINTESSA_ADVISOR_PROGRAM) + " " + r.args + " 2>/dev/null";
        FILE *pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buffer[256];
        // The output is read to its end before pclose, which waits for the command to finish.
        // Longer lines arrive in pieces of up to 255 characters and are joined again.
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        const int status = pclose(pipe);
        ASSERT_TRUE(WIFEXITED(status)) << r.args;
        EXPECT_EQ(WEXITSTATUS(status), r.code) << r.args;
        EXPECT_EQ(out.rfind(r.stdoutStart, 0), 0u) << r.args << ": " << out;
    }
}

// A game's decisions as the review saved them before the set_by_hand column:
// a hold after the first roll and the entry that ends the turn, on a sheet
// with Sixes and QUINTAK filled.
const std::string kCsvHeader =
    "turn,roll,dice,decision,held,category,points,extra,choice,best,expected_choice,"
    "expected_best,given_up,open,upper,quintak50,sheet_points\r\n";
// The marks 11000 hold the first two dice, the sixes of 66123. The sheet agrees with itself: 6 and
// 12 are missing from the open categories, and 18 in Sixes plus 50 for QUINTAK give the 68 points.
// A changed field therefore stands out as the only error.
const std::string kCsvHold = "2,1,66123,hold,11000,,,,hold 6 6,,,,,1 2 3 4 5 7 8 9 10 11 13,"
                             "18,yes,68\r\n";
// Follows from the hold: the two sixes are kept, and 6+6+6+5+1 gives the 24 points entered in
// Chance, category 13.
const std::string kCsvEntry = "2,2,66651,enter,,13,24,no,enter Chance,,,,,"
                              "1 2 3 4 5 7 8 9 10 11 13,18,yes,68\r\n";

struct CsvCase
{
    const char *name;   // of the test case
    std::string text;   // the file's bytes
    // It starts right after the closing quote of the file's name: with a space when a line is
    // named, with a colon when the whole file is refused.
    std::string reason; // in the one line of error, after the file's name
};

std::ostream &operator<<(std::ostream &out, const CsvCase &c)
{
    return out << c.name;
}

// The valid rows with `from` replaced by `to` in the row `row` (0: the hold).
std::string csvWith(int row, const std::string &from, const std::string &to)
{
    std::string line = row == 0 ? kCsvHold : kCsvEntry;
    const std::size_t at = line.find(from);
    if (at != std::string::npos)
        line.replace(at, from.size(), to);
    return kCsvHeader + (row == 0 ? line + kCsvEntry : kCsvHold + line);
}

std::string repeated(const std::string &row, int times)
{
    std::string rows;
    for (int i = 0; i < times; ++i)
        rows += row;
    return rows;
}

std::string csvCaseName(const ::testing::TestParamInfo<CsvCase> &c)
{
    return c.param.name;
}

class MalformedCsv : public ::testing::TestWithParam<CsvCase>
{
};

// A file that is not a game's decisions, or not a file, is refused with a
// line that names the file, the line and the column, and exit code 2: no
// crash, no wait, nothing on stdout.
TEST_P(MalformedCsv, IsRefusedWithOneLineAndCodeTwo)
{
    const CsvCase &c = GetParam();
    TempFolder folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.file("game.csv");
    {
        // Binary mode writes the bytes as given, and the inner block closes the file, so that its
        // buffer is on disk before the review reads it.
        std::ofstream file(path, std::ios::binary);
        file << c.text;
        ASSERT_TRUE(file.good());
    }
    const Outcome o = runCommand({"review", path});
    EXPECT_EQ(o.code, CommandLine::kBadArguments);
    EXPECT_TRUE(o.out.empty()) << o.out;
    ASSERT_EQ(lines(o.err).size(), 1u) << o.err;
    EXPECT_EQ(o.err.rfind("kwintessa-advisor: '" + path + "'" + c.reason, 0), 0u) << o.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedCsv,
    ::testing::Values(
        CsvCase{"Empty", "", " line 1: expects the header row turn,roll,"},
        CsvCase{"OtherHeader", "a,b,c\n" + kCsvHold, " line 1: expects the header row"},
        CsvCase{"BinaryBytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                " line 1: expects the header row"},
        CsvCase{"QuoteNeverClosed", kCsvHeader + "2,1,\"66123,hold\n",
                " line 2: a quoted field is never closed"},
        CsvCase{"TextAfterAQuote", kCsvHeader + "\"2\"x,1\n", " line 2: text follows a closing"},
        CsvCase{"TooFewFields", kCsvHeader + "2,1,66123,hold\n", " line 2: has 4 fields, not 17"},
        CsvCase{"TooManyFields", kCsvHeader + std::string(40, ','),
                " line 2: has more than 20 fields"},
        CsvCase{"SetByHandUnclear",
                kCsvHeader.substr(0, kCsvHeader.size() - 2) + ",set_by_hand\r\n" +
                    kCsvHold.substr(0, kCsvHold.size() - 2) + ",no\r\n",
                " line 2, set_by_hand: expects yes or nothing"},
        CsvCase{"TurnZero", csvWith(0, "2,1,", "0,1,"), " line 2, turn: expects a whole number"},
        CsvCase{"HugeTurn", csvWith(1, "2,2,", "99999999999999999999,2,"), " line 3, turn:"},
        CsvCase{"HoldAfterTheLastRoll", csvWith(0, "2,1,", "2,3,"), " line 2, roll:"},
        CsvCase{"NoDecision", csvWith(0, "hold,", "keep,"), " line 2, decision: expects hold"},
        CsvCase{"DiceOutOfRange", csvWith(0, "66123", "66127"), " line 2, dice: expects five"},
        CsvCase{"HoldOnUnseenDice", csvWith(0, "66123", ""), " line 2, dice: expects five"},
        CsvCase{"HeldNotBits", csvWith(0, "11000", "1100"), " line 2, held: expects five digits"},
        CsvCase{"CategoryFilled", csvWith(1, ",13,", ",6,"), " line 3, category: is not open"},
        CsvCase{"NegativePoints", csvWith(1, ",24,", ",-24,"), " line 3, points:"},
        CsvCase{"ExtraUnclear", csvWith(1, ",no,", ",maybe,"), " line 3, extra: expects yes or no"},
        CsvCase{"OpenNotIds", csvWith(0, "1 2 3 4", "1 2 3  4"), " line 2, open: expects"},
        CsvCase{"NothingOpen", csvWith(0, "1 2 3 4 5 7 8 9 10 11 13", ""), " line 2, open:"},
        CsvCase{"UpperOutOfReach", csvWith(0, ",18,", ",19,"), " line 2, upper: cannot be"},
        CsvCase{"FiftyWithQuintakOpen", csvWith(0, "11 13,", "11 12 13,"),
                " line 2, quintak50: yes needs"},
        CsvCase{"TooManyDecisions", kCsvHeader + repeated(kCsvHold, 1001),
                " line 1002: more than 1000 decisions"},
        CsvCase{"Oversized", kCsvHeader + std::string(1024 * 1024, 'x'), ": is larger than"}),
    csvCaseName);

// What is not a regular file is not read, nor waited for: a folder, a
// link, a pipe no one writes to; a missing file is told as such.
TEST(CommandLine, ReviewReadsOnlyARegularFile)
{
    TempFolder folder;
    ASSERT_TRUE(folder.isValid());
    const std::string fifo = folder.file("pipe.csv");
    const std::string link = folder.file("link.csv");
    // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
    // here, so a review that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link leads to the pipe, yet the expected reason speaks of a link: the path itself is
    // judged, not what it points to.
    ASSERT_EQ(::symlink(fifo.c_str(), link.c_str()), 0);
    struct Place
    {
        std::string path;
        std::string reason;
    };
    for (const Place &p :
         {Place{folder.path(), "is a folder, not a file"}, Place{fifo, "is not a regular file"},
          Place{link, "is a symbolic link, not a file"},
          Place{folder.file("missing.csv"), "cannot be read: No such file"}}) {
        const Outcome o = runCommand({"review", p.path});
        EXPECT_EQ(o.code, CommandLine::kBadArguments) << p.path;
        EXPECT_TRUE(o.out.empty());
        EXPECT_EQ(o.err.rfind("kwintessa-advisor: '" + p.path + "': " + p.reason, 0), 0u) << o.err;
    }
    // With no path at all there is nothing to quote, so the message uses the bare word FILE.
    EXPECT_EQ(runCommand({"review"}).err.rfind("kwintessa-advisor: FILE: is missing", 0), 0u);
}

} // namespace
} // namespace kwintessa::advisor
