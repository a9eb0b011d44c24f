// The kwintessa-advisor command: its help, each mode's answer, and the
// one-line error with exit code 2 for every kind of bad argument; once
// through the real program as well.

#include "commandline.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace kwintessa::advisor {
namespace {

struct Outcome
{
    int code;
    std::string out;
    std::string err;
};

Outcome runCommand(const std::vector<std::string> &args)
{
    std::ostringstream out, err;
    const int code = CommandLine::run(args, out, err);
    return {code, out.str(), err.str()};
}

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
    const std::regex re("(^|\n)" + label + ": (-?[0-9.]+)");
    return std::regex_search(text, m, re) ? std::stod(m[2]) : std::nan("");
}

TEST(CommandLine, HelpNamesEveryModeAndSucceeds)
{
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--help"}, {"advise", "--help"}}) {
        const Outcome o = runCommand(args);
        EXPECT_EQ(o.code, 0);
        EXPECT_TRUE(o.err.empty());
        for (const char *word : {"value", "advise", "simulate", "--rolls-left", "--bonus50"})
            EXPECT_NE(o.out.find(word), std::string::npos) << word;
    }
}

// The tournament optimum with at least seven decimals, and its spread.
TEST(CommandLine, ValuePrintsTheOptimumAndItsDeviation)
{
    const Outcome o = runCommand({"value", "--rules", "tournament"});
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_TRUE(std::regex_search(o.out, std::regex("expected final score: 254\\.5896[0-9]{3,}")))
        << o.out;
    EXPECT_NEAR(field(o.out, "standard deviation"), 59.61, 0.01);
}

// Choices best first, each with its expected final score; holding all five
// with a roll left is worth exactly the best entry of those dice.
TEST(CommandLine, AdviseRanksHoldsAndEntries)
{
    const Outcome o =
        runCommand({"advise", "--rules", "ours", "--open", "7,8,9,10,11,12,13", "--upper", "63",
                    "--bonus50", "no", "--rolls-left", "1", "--dice", "52413"});
    ASSERT_EQ(o.code, 0) << o.err;
    const std::vector<std::string> rows = lines(o.out);
    ASSERT_GE(rows.size(), 2u);
    const std::regex row("([0-9]+\\.[0-9]{7})  (hold( [1-6])+|hold nothing|enter [A-Za-z0-9 ]+)");
    double previous = 1e9;
    double allFive = -1;
    for (const std::string &r : rows) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(r, m, row)) << r;
        const double v = std::stod(m[1]);
        EXPECT_LE(v, previous) << r;
        previous = v;
        if (m[2] == "hold 1 2 3 4 5")
            allFive = v;
    }
    EXPECT_EQ(rows[0].substr(rows[0].find("  ") + 2), "enter Large Straight");
    EXPECT_EQ(std::stod(rows[0]), allFive);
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
    EXPECT_NEAR(field(a.out, "mean"), field(a.out, "engine expectation"),
                4 * 58.7 / std::sqrt(4000));
    double previous = 0;
    for (int p : {1, 10, 50, 90, 99}) {
        const double v = field(a.out, "percentile " + std::to_string(p));
        EXPECT_GE(v, previous) << p;
        previous = v;
    }
    EXPECT_GT(field(a.out, "standard deviation"), 0);
}

struct BadCase
{
    std::vector<std::string> args;
    std::string argument; // named in the message
};

std::ostream &operator<<(std::ostream &out, const BadCase &c)
{
    for (const std::string &a : c.args)
        out << a << ' ';
    return out;
}

class BadArguments : public ::testing::TestWithParam<BadCase>
{
};

std::vector<std::string> advise(std::vector<std::string> replace)
{
    std::vector<std::string> args{"advise", "--open",       "all", "--upper", "0",    "--bonus50",
                                  "no",     "--rolls-left", "2",   "--dice",  "12345"};
    for (std::size_t i = 0; i + 1 < replace.size(); i += 2) {
        auto it = std::find(args.begin(), args.end(), replace[i]);
        if (replace[i + 1] == "<drop>") {
            args.erase(it, it + 2);
        } else if (it == args.end()) {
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
    EXPECT_EQ(o.err.rfind("kwintessa-advisor: " + c.argument + ": ", 0), 0u) << o.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadArguments,
    ::testing::Values(
        BadCase{{}, "MODE"}, BadCase{{"evaluate"}, "evaluate"},
        BadCase{{"value", "--rules", "house"}, "--rules"},
        BadCase{{"value", "--games", "3"}, "--games"}, BadCase{{"value", "--rules"}, "--rules"},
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
    for (const Run &r : {Run{"--help", 0, "Usage: kwintessa-advisor"},
                         Run{"advise --open 13 --upper 70 --bonus50 no --rolls-left 0 --dice 12345",
                             0, "120.0000000  enter Chance"},
                         Run{"advise --upper 70", 2, ""}}) {
        const std::string command =
            quoted(KWINTESSA_ADVISOR_PROGRAM) + " " + r.args + " 2>/dev/null";
        FILE *pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        const int status = pclose(pipe);
        ASSERT_TRUE(WIFEXITED(status)) << r.args;
        EXPECT_EQ(WEXITSTATUS(status), r.code) << r.args;
        EXPECT_EQ(out.rfind(r.stdoutStart, 0), 0u) << r.args << ": " << out;
    }
}

} // namespace
} // namespace kwintessa::advisor
