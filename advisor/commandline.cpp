/*
 * Turns the program's arguments into one answer on the output stream, or one error line and an
 * exit code. The mode picks a runner, which parses its options, builds a value table for the
 * chosen rules and writes its results to a string stream. Any bad argument is thrown as a
 * BadArgument and caught in run(), the one place that reports it. The runners share no state, and
 * each checks its arguments before the costly table is computed. The answer goes out only once it
 * is complete, so a bad argument never leaves half an answer behind.
 */
#include "commandline.h"

#include "advisor.h"
#include "decisioncsv.h"
#include "dicesets.h"
#include "filereader.h"
#include "gamereview.h"
#include "simulator.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace kwintessa::advisor {

namespace {

constexpr const char *kProgram = "kwintessa-advisor";
// The help text states this limit as a literal too, so the two must change together.
constexpr std::uint64_t kMaxGames = 10'000'000;

// A bad argument: its name (or the text given, quoted) and what is wrong with it.
struct BadArgument
{
    // Printed as it stands, so text that comes from the user has to pass through quoted() before
    // it is put here.
    std::string argument;
    std::string problem;
};

// The pattern must take exactly one double. Results longer than 63 characters are cut by snprintf
// rather than overrunning the buffer.
std::string format(const char *pattern, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

// The length of the UTF-8 sequence that starts `text` at `at` when it is a
// well-formed one of a character a terminal shows as it is, else 0. C1
// controls (a terminal may take U+009B for an escape), the line and paragraph
// separators and the marks that reorder text are not shown as they are.
std::size_t printableSequence(const std::string &text, std::size_t at)
{
    // Plain char may be signed, and a byte such as 0xE2 would then compare as negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t code = 0;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only codes beyond
    // Unicode, so they fall through to 0. So does ASCII, which quoted() deals with before it calls
    // here.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // Has to come before the loop, which reads the following bytes without looking at the end of
    // the text.
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Indexed by sequence length, so the first two entries are only filler. E0 80 AF decodes to
    // 0x2F, which is below 0x800 for three bytes and therefore overlong.
    const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < lowest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0; // overlong, beyond Unicode, or a surrogate
    if (code <= 0x9F || code == 0x200E || code == 0x200F || code == 0x2028 || code == 0x2029 ||
        (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069))
        return 0;
    return length;
}

// An argument as given, for a one-line message: in single quotes, with each
// control character, quote and backslash escaped C-style (\n, \x1b ...) and
// each byte that is not plain printable text as \xHH, and cut after
// kShownBytes with its length noted, so that whatever was typed the message
// stays one short line and sends nothing to the terminal but text.
std::string quoted(const std::string &text)
{
    // Counts the bytes after escaping, without the outer quotes and the length note.
    constexpr std::size_t kShownBytes = 64;
    std::string shown;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::string piece;
        std::size_t taken = 1;
        if (c == '\\' || c == '\'') {
            // The braces make a string of two characters, the backslash and the character itself.
            piece = {'\\', static_cast<char>(c)};
        } else if (c == '\n') {
            piece = "\\n";
        } else if (c == '\r') {
            piece = "\\r";
        } else if (c == '\t') {
            piece = "\\t";
        } else if (c >= 0x20 && c < 0x7F) {
            piece = static_cast<char>(c);
        } else if (const std::size_t length = printableSequence(text, i); length > 0) {
            piece = text.substr(i, length);
            taken = length;
        } else {
            // Room for the backslash, the x, two hex digits and the terminating null.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            piece = hex;
        }
        // Tested before the piece is added, so an escape or a UTF-8 character is never cut in the
        // middle. After 63 letters a newline would need two more bytes, 65 in all, so the text
        // ends at 63.
        if (shown.size() + piece.size() > kShownBytes)
            break;
        shown += piece;
        i += taken;
    }
    std::string result = "'" + shown + "'";
    // Input is left over only when the loop stopped early. The number given is the length of the
    // original text, not of the escaped one.
    if (i < text.size())
        result += "... (" + std::to_string(text.size()) + " bytes)";
    return result;
}

// Takes decimal digits only: no sign, space or empty text. The largest 64-bit value has 20 digits,
// so longer text is refused outright, leading zeros included.
std::optional<std::uint64_t> parseNumber(const std::string &text)
{
    if (text.empty() || text.size() > 20)
        return std::nullopt;
    std::uint64_t v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        const std::uint64_t digit = static_cast<std::uint64_t>(ch - '0');
        // Tests for overflow before it can happen. With v at 1844674407370955161 a further 5 just
        // fits, while for a 6 the bound drops to 1844674407370955160 and the text is refused.
        if (v > (~std::uint64_t{0} - digit) / 10)
            return std::nullopt;
        v = v * 10 + digit;
    }
    return v;
}

// Both bounds are inclusive. Callers that narrow the result to int rely on a small upper bound. A
// number too large for 64 bits gets the same message as one out of range.
std::uint64_t numberIn(const std::string &name, const std::string &text, std::uint64_t low,
                       std::uint64_t high)
{
    const std::optional<std::uint64_t> v = parseNumber(text);
    if (!v || *v < low || *v > high)
        throw BadArgument{name, "expects a whole number from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ", not " + quoted(text)};
    return *v;
}

Rules parseRules(const std::string &text)
{
    if (text == "ours")
        return Rules::Ours;
    if (text == "tournament")
        return Rules::Tournament;
    throw BadArgument{"--rules", "expects ours or tournament, not " + quoted(text)};
}

unsigned parseOpen(const std::string &text)
{
    if (text == "all")
        return kAllOpen;
    unsigned open = 0;
    std::size_t from = 0;
    // The test is <= so that an empty last item is still looked at: "1," leaves from equal to the
    // size, and the empty item is refused. After a real last item, from is one past the size and
    // the loop ends.
    while (from <= text.size()) {
        // Without a further comma, find() gives npos, which min() turns into the end of the text.
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string item = text.substr(from, comma - from);
        const std::optional<std::uint64_t> id = parseNumber(item);
        if (!id || *id < 1 || *id > static_cast<std::uint64_t>(kCategoryCount))
            throw BadArgument{"--open", "expects category ids 1 to 13 separated by commas, or "
                                        "all, not " +
                                            quoted(text)};
        // "1,3" sets bits 0 and 2, mask 5. An id given twice sets the same bit again and does no
        // harm.
        open |= categoryBit(static_cast<int>(*id));
        from = comma + 1;
    }
    return open;
}

std::array<int, 5> parseDice(const std::string &text)
{
    std::array<int, 5> dice{};
    bool ok = text.size() == 5;
    // Stops at the first bad digit; text of the wrong length never enters the loop, so text[i]
    // stays in range.
    for (std::size_t i = 0; ok && i < 5; ++i) {
        ok = text[i] >= '1' && text[i] <= '6';
        dice[i] = text[i] - '0';
    }
    if (!ok)
        throw BadArgument{"--dice",
                          "expects five digits from 1 to 6, such as 13346, not " + quoted(text)};
    return dice;
}

bool parseYesNo(const std::string &name, const std::string &text)
{
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    throw BadArgument{name, "expects yes or no, not " + quoted(text)};
}

// The options after the mode, as --name value or --name=value, each at most once.
std::map<std::string, std::string> parseOptions(const std::vector<std::string> &args,
                                                const std::set<std::string> &known,
                                                const std::string &mode)
{
    std::map<std::string, std::string> options;
    // Element 0 is skipped: it is the mode, or for a review the file's path.
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        const std::size_t equals = name.find('=');
        // Only the first equals sign splits, so a value may contain others. An empty value as in
        // "--dice=" counts as given and does not take the next argument; parseDice() then refuses
        // it.
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            hasValue = true;
        }
        // The name is still raw user text here, hence quoted; past this test it is one of the
        // known names and can be shown as it is.
        if (!known.count(name))
            throw BadArgument{quoted(name), "is not an argument of " + mode + " (see --help)"};
        if (options.count(name))
            throw BadArgument{name, "is given twice"};
        if (!hasValue) {
            if (i + 1 >= args.size())
                throw BadArgument{name, "needs a value"};
            // The next argument is the value whatever it looks like, even when it starts with
            // dashes. The index moves on so that it is not read as a name as well.
            value = args[++i];
        }
        options[name] = value;
    }
    return options;
}

// The reference points into the map, so the map must outlive its use. An option given with an
// empty value counts as present; the parser of that value decides on it.
const std::string &required(const std::map<std::string, std::string> &options,
                            const std::string &name)
{
    const auto it = options.find(name);
    if (it == options.end())
        throw BadArgument{name, "is missing"};
    return it->second;
}

Rules rulesOf(const std::map<std::string, std::string> &options)
{
    const auto it = options.find("--rules");
    return it == options.end() ? Rules::Ours : parseRules(it->second);
}

void runValue(const std::vector<std::string> &args, std::ostream &out)
{
    const auto options = parseOptions(args, {"--rules"}, "value");
    const Rules rules = rulesOf(options);
    ValueTable::Options settings;
    // The deviation printed below comes from the second moments, which the table holds only when
    // asked to.
    settings.spread = true;
    const ValueTable table(rules, settings);
    out << "rules: " << RuleBook::name(rules) << '\n'
        << "expected final score: " << format("%.8f", table.startValue()) << '\n'
        << "standard deviation: " << format("%.8f", table.startDeviation()) << '\n';
}

void runAdvise(const std::vector<std::string> &args, std::ostream &out)
{
    const auto options = parseOptions(
        args, {"--rules", "--open", "--upper", "--bonus50", "--rolls-left", "--dice"}, "advise");
    const Rules rules = rulesOf(options);
    Position position;
    position.open = parseOpen(required(options, "--open"));
    // 105 is five of each face: 5 * (1 + 2 + 3 + 4 + 5 + 6).
    position.upper = static_cast<int>(numberIn("--upper", required(options, "--upper"), 0, 105));
    position.bonus50 = parseYesNo("--bonus50", required(options, "--bonus50"));
    const int rollsLeft =
        static_cast<int>(numberIn("--rolls-left", required(options, "--rolls-left"), 0, 2));
    const std::array<int, 5> dice = parseDice(required(options, "--dice"));
    // These two tests mirror Advisor::problem(). Without them choices() would return an empty list
    // and the user would see no output instead of the argument at fault.
    if (!ValueTable::upperReachable(position.open, position.upper))
        throw BadArgument{"--upper", std::to_string(position.upper) +
                                         " cannot be the sum of the filled upper categories"};
    if (position.bonus50 && (position.open & categoryBit(Category::Quintak)))
        throw BadArgument{"--bonus50", "yes needs the QUINTAK category (12) filled, not open"};

    // Only the states that can follow this position are needed, with their
    // second moments for the deviations.
    ValueTable::Options settings;
    settings.within = position.open;
    settings.spread = true;
    const ValueTable table(rules, settings);
    Advisor advisor(table);
    for (const Choice &c : advisor.choices(position, rollsLeft, dice)) {
        // The value counts only points still to come, so the upper sum is added: 20 on the sheet
        // and 180.5 to come print as 200.5. Adding a known number leaves the deviation as it is.
        out << format("%.7f", position.upper + c.value) << "  " << format("%.7f", c.deviation)
            << "  " << describeChoice(c) << '\n';
    }
}

void runSimulate(const std::vector<std::string> &args, std::ostream &out)
{
    const auto options = parseOptions(args, {"--rules", "--games", "--seed"}, "simulate");
    const Rules rules = rulesOf(options);
    const std::uint64_t games = numberIn("--games", required(options, "--games"), 1, kMaxGames);
    // The whole 64-bit range is allowed, so the range test can only fail for text that
    // parseNumber() refuses.
    const std::uint64_t seed =
        numberIn("--seed", required(options, "--seed"), 0, ~std::uint64_t{0});

    // No second moments are asked for: the deviation printed here is measured over the simulated
    // games.
    const ValueTable table(rules);
    const SimulationSummary s = Simulator(table).run(games, seed);
    out << "rules: " << RuleBook::name(rules) << '\n'
        << "games: " << s.games << '\n'
        << "seed: " << seed << '\n'
        << "mean: " << format("%.4f", s.mean) << '\n'
        << "standard deviation: " << format("%.4f", s.deviation) << '\n';
    for (std::size_t i = 0; i < s.percentiles.size(); ++i) {
        out << "percentile " << SimulationSummary::kPercentiles[i] << ": " << s.percentiles[i]
            << '\n';
    }
    // The deviation of the mean itself: 40 points over 10000 games give 0.4, so a mean 0.6 above
    // the expectation is reported as 1.50 standard errors.
    const double standardError = s.deviation / std::sqrt(static_cast<double>(s.games));
    out << "engine expectation: " << format("%.8f", table.startValue());
    // Keeps a zero deviation, as when all the games score the same, from being divided by.
    if (standardError > 0) {
        out << " (the mean is " << format("%.2f", (s.mean - table.startValue()) / standardError)
            << " standard errors from it)";
    }
    out << '\n';
}

// In the Check step the error number tells what kind of thing the path names; in other steps it is
// a plain system error and strerror() words it.
std::string reasonOf(const files::FileError &error)
{
    if (error.step == files::FileError::Step::Check)
        return error.number == ELOOP    ? "is a symbolic link, not a file"
               : error.number == EISDIR ? "is a folder, not a file"
                                        : "is not a regular file";
    return std::string("cannot be read: ") + std::strerror(error.number);
}

void runReview(const std::vector<std::string> &args, std::ostream &out)
{
    // The file has to come straight after the mode; an option in its place is reported as a
    // missing file.
    if (args.size() < 2 || args[1].rfind("--", 0) == 0)
        throw BadArgument{"FILE", "is missing: the CSV file of a game's decisions"};
    const std::string &path = args[1];
    // Begins with the path, not the mode, because parseOptions() skips the first element. From
    // "review g.csv --rules ours" it gets "g.csv --rules ours".
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    const Rules rules = rulesOf(parseOptions(rest, {"--rules"}, "review"));

    std::string bytes;
    // The limit passed is one byte above the largest size allowed, so that a file that is too
    // large can be told from one of exactly kMaxCsvBytes, which is accepted.
    const files::FileError error = files::readFile(path, kMaxCsvBytes + 1, &bytes);
    if (error.failed())
        throw BadArgument{quoted(path), reasonOf(error)};
    if (bytes.size() > kMaxCsvBytes)
        throw BadArgument{quoted(path), "is larger than " + std::to_string(kMaxCsvBytes) +
                                            " bytes: not a game's decisions"};
    std::vector<Decision> decisions;
    CsvProblem problem;
    if (!readDecisionsCsv(bytes, &decisions, &problem)) {
        std::string where = quoted(path) + " line " + std::to_string(problem.line);
        if (!problem.column.empty())
            where += ", " + problem.column;
        // The text found comes out of the file and may hold anything, so it is quoted like an
        // argument.
        throw BadArgument{where, problem.problem +
                                     (problem.hasFound ? ", not " + quoted(problem.found) : "")};
    }

    // Built only after the file has been read as decisions, so a bad file is reported without the
    // wait for the table.
    const ValueTable table(rules);
    Advisor advisor(table);
    std::vector<Rating> ratings;
    // Ratings stand in the order of the decisions, one for each. One advisor serves them all, so
    // it can reuse the turn it solved last.
    for (const Decision &d : decisions)
        ratings.push_back(rate(d, advisor));
    const GameReview review(decisions, ratings, table.startValue());
    const SkillGrade &g = review.grade;
    out << "rules: " << RuleBook::name(rules) << '\n'
        << "decisions: " << decisions.size() << " (" << g.decisions << " weighed)\n";
    if (review.over)
        out << "final score: " << review.finalScore << '\n';
    else
        out << "final score: the game is not over\n";
    out << "expected final score: " << format("%.2f", review.expectedNow()) << '\n'
        << "optimal expectation: " << format("%.2f", review.optimalStart) << '\n'
        << "points given up: " << format("%.2f", review.givenUp) << " (dice held "
        << format("%.2f", review.holdsGivenUp) << ", entries "
        << format("%.2f", review.entriesGivenUp) << ")\n"
        << "luck: " << format("%+.2f", review.luck()) << '\n'
        << "grade: " << format("%.2f", g.meanGivenUp) << " given up per decision; best "
        << g.count(DecisionClass::Best) << ", inaccuracies " << g.count(DecisionClass::Inaccuracy)
        << ", mistakes " << g.count(DecisionClass::Mistake) << ", blunders "
        << g.count(DecisionClass::Blunder) << '\n';
}

} // namespace

// The category ids, ranges, size limit and exit codes are written out by hand here; a change to
// the checks in the code needs the same change in this text.
const char *CommandLine::help()
{
    return "Usage: kwintessa-advisor MODE [ARGUMENTS]\n"
           "Exact optimal play of Kwintessa's dice game: the strategy that maximises the\n"
           "expected final score.\n"
           "\n"
           "Modes:\n"
           "  value [--rules R]\n"
           "      The expected final score of optimal play from an empty sheet, and its\n"
           "      standard deviation.\n"
           "  advise [--rules R] --open LIST --upper N --bonus50 yes|no --rolls-left K\n"
           "         --dice DDDDD\n"
           "      Every choice for the dice in hand, best first, one per line: the\n"
           "      expected final score, its standard deviation, then the dice to hold\n"
           "      (and roll the others) or the category to enter now.\n"
           "  review FILE [--rules R]\n"
           "      Weighs again every decision of a game saved by the review as CSV, and\n"
           "      prints the review's totals: the final score, the expected final score,\n"
           "      the points given up, the luck of the dice and the grade.\n"
           "  simulate --games N --seed S [--rules R]\n"
           "      Plays N games by the optimal strategy with dice seeded by S, scores\n"
           "      them with the game's own scoring, and prints the mean, standard\n"
           "      deviation and 1st/10th/50th/90th/99th percentiles of the final score\n"
           "      beside the engine's expectation.\n"
           "\n"
           "Arguments:\n"
           "  --rules ours|tournament  ours (the default): five equal dice score 25 in\n"
           "             Full House and 0 in both straights, no joker. tournament: Full\n"
           "             House needs three of one face and two of another; once QUINTAK\n"
           "             is filled, five equal dice may go in any open category, and\n"
           "             where their upper category is filled too they are a joker\n"
           "             (Full House 25, Small Straight 30, Large Straight 40).\n"
           "             Both: upper bonus 35 at 63; 100 for five equal dice entered\n"
           "             elsewhere while QUINTAK holds 50.\n"
           "  --open LIST   the open categories as ids separated by commas, or all:\n"
           "             1 Ace .. 6 Six, 7 3 of a Kind, 8 4 of a Kind, 9 Full House,\n"
           "             10 Small Straight, 11 Large Straight, 12 QUINTAK, 13 Chance\n"
           "  --upper N     the sum of the upper half so far (0 to 105)\n"
           "  --bonus50 yes|no  whether QUINTAK holds 50\n"
           "  --rolls-left K    rolls still allowed this turn (0 to 2)\n"
           "  --dice DDDDD  the five dice, such as 13346\n"
           "  --games N     1 to 10000000;  --seed S  0 to 18446744073709551615\n"
           "\n"
           "The expected final scores of advise count the upper sum N and its bonus as\n"
           "the points on the sheet: add the lower half and extras already scored.\n"
           "A bad argument gives a one-line error naming it and exit code 2; an answer\n"
           "that cannot be written (a full disk, a closed output) gives a one-line\n"
           "error and exit code 1. A CSV file that cannot be read, is larger than 1 MiB\n"
           "or is not a game's decisions gives a one-line error and exit code 2.\n";
}

int CommandLine::run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    // The answer is made in full first and then written at once, so that a
    // failed write (a full disk, a closed pipe) is seen in one place.
    std::ostringstream answer;
    // Only BadArgument is caught; other exceptions, such as a failed allocation, pass on to the
    // caller.
    try {
        if (args.empty())
            throw BadArgument{"MODE", "is missing: value, advise, review or simulate (see --help)"};
        const std::string &mode = args[0];
        const auto isHelp = [](const std::string &a) { return a == "--help" || a == "-h"; };
        const bool knownMode =
            mode == "value" || mode == "advise" || mode == "review" || mode == "simulate";
        // Help after a mode is that mode's; after anything else the first
        // word is still no mode.
        bool help = mode == "help" || isHelp(mode);
        // Help wins wherever it stands after a known mode, before any option is checked: "advise
        // --dice 9 --help" prints the help and not an error about the dice.
        for (const std::string &a : args)
            help = help || (knownMode && isHelp(a));
        if (help)
            answer << CommandLine::help();
        else if (mode == "value")
            runValue(args, answer);
        else if (mode == "advise")
            runAdvise(args, answer);
        else if (mode == "review")
            runReview(args, answer);
        else if (mode == "simulate")
            runSimulate(args, answer);
        else
            throw BadArgument{quoted(mode),
                              "is not a mode: value, advise, review or simulate (see --help)"};
    } catch (const BadArgument &bad) {
        err << kProgram << ": " << bad.argument << ": " << bad.problem << '\n' << std::flush;
        return kBadArguments;
    }

    // Cleared so that an error left over from earlier work is not given as the reason for a failed
    // write.
    errno = 0;
    const std::string text = answer.str();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // A buffered stream may notice a full disk only when it is flushed, so the state is tested
    // after this.
    out.flush();
    if (!out) {
        // Saved at once, because writing to err may change errno.
        const int error = errno;
        err << kProgram << ": cannot write the output";
        // A stream can fail without setting errno; the message then gives no reason.
        if (error != 0)
            err << ": " << std::strerror(error);
        err << '\n' << std::flush;
        return kOutputFailed;
    }
    return 0;
}

} // namespace kwintessa::advisor
