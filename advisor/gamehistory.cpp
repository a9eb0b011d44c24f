/*
 * Turns finished games into lines of text and back, works out averages over them, and keeps them
 * in a file. historyText() and readHistory() are the two halves of one format: the order of the
 * fields, the rounding and the limits checked on reading must stay in step between them.
 * GameHistory holds the list in memory, and add() and clear() both go through change(), which
 * takes the lock, loads, edits, trims and writes in that order. The figures written are rounded,
 * so a game read back can differ slightly from the one that was added.
 */
#include "gamehistory.h"

#include "filelock.h"
#include "filereader.h"
#include "filewriter.h"
#include "gamereview.h"
#include "scoredistribution.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>
#include <numeric>

#include <sys/stat.h>

namespace kwintessa::advisor {

namespace {

constexpr std::string_view kColumns = "# ended\tfinal\tgiven_up\tluck\tdecisions\tmean_given_up\t"
                                      "best\tinaccuracies\tmistakes\tblunders\tpercentile";
// Six fields before the class counts, four counts, and the percentile: 6 + 4 + 1.
constexpr std::size_t kFields = 11;
// Beyond any score the sheet can hold, and any number of decisions a game has.
constexpr int kHighestScore = 2000;
// A turn has at most two holds and one entry.
constexpr int kMostDecisions = 3 * GameReview::kTurns;

// A figure with a '.' for the decimal point, whatever the locale.
void appendFigure(std::string &out, double value, int decimals)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // to_chars() writes no terminating null, so the text's end has to come from result.ptr.
    out.append(buffer, result.ptr);
}

void appendNumber(std::string &out, long long value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// The number must fill the whole field: "12x" stops at the x and is refused, as are an empty
// field, a leading blank or '+', and a number too large for int. *value may already have changed
// when this returns false.
bool readWhole(std::string_view text, int *value)
{
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, *value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// The fixed format refuses exponents: "1e3" stops at the e. from_chars() does accept "inf" and
// "nan", which is why the result is also tested for being finite.
bool readFigure(std::string_view text, double *value)
{
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, *value, std::chars_format::fixed);
    return !text.empty() && result.ec == std::errc() && result.ptr == end && std::isfinite(*value);
}

// Empty fields are kept, so that the count shows a missing or extra tab: "a", two tabs and "b"
// give three fields, and an empty line gives one. The views point into the line's own characters
// and last no longer than they do.
std::vector<std::string_view> fieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
        if (tab == std::string_view::npos)
            return fields;
        from = tab + 1;
    }
}

// Two digits or four at `text[at]`.
bool digits(std::string_view text, std::size_t at, std::size_t count, int *value)
{
    if (at + count > text.size())
        return false;
    *value = 0;
    // Signs and blanks are refused too, which a general number parser might let through.
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        *value = *value * 10 + (text[i] - '0');
    }
    return true;
}

// Fills a local game first and copies it out only when every field was read and makes sense, so
// that *game is untouched on failure.
bool readGame(std::string_view line, PlayedGame *game)
{
    const std::vector<std::string_view> f = fieldsOf(line);
    if (f.size() != kFields)
        return false;
    PlayedGame g;
    SkillGrade &grade = g.grade;
    // historyText() writes the counts in index order, while they are read here by class name. The
    // two agree only as long as the classes are numbered best, inaccuracy, mistake, blunder.
    int &best = grade.counts[static_cast<std::size_t>(DecisionClass::Best)];
    int &inaccuracies = grade.counts[static_cast<std::size_t>(DecisionClass::Inaccuracy)];
    int &mistakes = grade.counts[static_cast<std::size_t>(DecisionClass::Mistake)];
    int &blunders = grade.counts[static_cast<std::size_t>(DecisionClass::Blunder)];
    const bool read = readUtcTime(f[0], &g.ended) && readWhole(f[1], &g.finalScore) &&
                      readFigure(f[2], &g.givenUp) && readFigure(f[3], &g.luck) &&
                      readWhole(f[4], &grade.decisions) && readFigure(f[5], &grade.meanGivenUp) &&
                      readWhole(f[6], &best) && readWhole(f[7], &inaccuracies) &&
                      readWhole(f[8], &mistakes) && readWhole(f[9], &blunders) &&
                      readFigure(f[10], &g.percentile);
    if (!read)
        return false;
    // The counts must add up to the decisions: 20, 5, 3 and 2 go with 30. The sign is tested
    // apart, since 31 and -1 would also add up to 30.
    const auto &counts = grade.counts;
    const bool countsFit =
        std::all_of(counts.begin(), counts.end(), [](int n) { return n >= 0; }) &&
        std::accumulate(counts.begin(), counts.end(), 0) == grade.decisions;
    // Luck can go either way, so its size is tested; the other figures cannot be negative.
    const bool sensible = g.finalScore >= 0 && g.finalScore <= kHighestScore && g.givenUp >= 0 &&
                          g.givenUp <= kHighestScore && std::abs(g.luck) <= kHighestScore &&
                          grade.decisions >= 0 && grade.decisions <= kMostDecisions && countsFit &&
                          grade.meanGivenUp >= 0 && grade.meanGivenUp <= kHighestScore &&
                          g.percentile >= 0 && g.percentile <= 100;
    if (!sensible)
        return false;
    *game = g;
    return true;
}

// Makes the folders of `path` that are missing, open to their owner only, as
// a data folder is.
files::FileError makeFolders(const std::string &path)
{
    // Starting at 1 passes over the root's slash, and the part after the last slash is never made,
    // being the file: "/a/b/history.txt" makes "/a", then "/a/b". A bare file name makes nothing.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return {files::FileError::Step::Create, errno};
    }
    return {};
}

} // namespace

// The figures are compared exactly: a luck of 1.23456 is written as 1.2346, so that game does not
// equal itself read back.
bool PlayedGame::operator==(const PlayedGame &other) const
{
    return ended == other.ended && finalScore == other.finalScore && givenUp == other.givenUp &&
           luck == other.luck && grade.decisions == other.grade.decisions &&
           grade.meanGivenUp == other.grade.meanGivenUp && grade.counts == other.grade.counts &&
           percentile == other.percentile;
}

PlayedGame playedGame(const GameReview &review, const ScoreDistribution &scores, std::int64_t ended)
{
    PlayedGame game;
    game.ended = ended;
    game.finalScore = review.finalScore;
    game.givenUp = review.givenUp;
    game.luck = review.luck();
    game.grade = review.grade;
    game.percentile = scores.percentile(review.finalScore);
    return game;
}

// The score itself is left out. A negative score starts the sum at 0, and one at or above the
// highest gives 0. The cap takes off what rounding may add to a sum of nearly 1.
double chanceAbove(const ScoreDistribution &scores, int score)
{
    double above = 0;
    for (int s = std::max(score + 1, 0); s <= scores.highest(); ++s)
        above += scores.share(s);
    return std::min(1.0, above);
}

std::string utcTimeText(std::int64_t ended)
{
    const std::time_t time = static_cast<std::time_t>(ended);
    std::tm utc{};
    // Fails when the year does not fit the structure; the empty text then matches no time in
    // readUtcTime().
    if (!gmtime_r(&time, &utc))
        return {};
    char buffer[32];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(buffer, n);
}

bool readUtcTime(std::string_view text, std::int64_t *ended)
{
    // 2026-12-17T02:45:07Z
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != 'Z')
        return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(text, 0, 4, &year) || !digits(text, 5, 2, &month) || !digits(text, 8, 2, &day) ||
        !digits(text, 11, 2, &hour) || !digits(text, 14, 2, &minute) ||
        !digits(text, 17, 2, &second))
        return false;
    std::tm utc{};
    // The structure counts years from 1900 and months from 0: December 2026 is year 126, month 11.
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    // timegm() takes the fields as UTC whatever the local time zone, and carries over those out of
    // range: 2026-02-30 becomes March 2nd, whose text differs from the one given.
    const std::time_t time = timegm(&utc);
    // A date the calendar does not have (February 30th) comes back moved.
    if (time == static_cast<std::time_t>(-1) || utcTimeText(time) != text)
        return false;
    *ended = time;
    return true;
}

std::string historyText(const std::vector<PlayedGame> &games)
{
    std::string out;
    out.append(kHistoryFormat).append("\n").append(kColumns).append("\n");
    for (const PlayedGame &g : games) {
        out += utcTimeText(g.ended);
        out += '\t';
        appendNumber(out, g.finalScore);
        out += '\t';
        appendFigure(out, g.givenUp, 4);
        out += '\t';
        appendFigure(out, g.luck, 4);
        out += '\t';
        appendNumber(out, g.grade.decisions);
        out += '\t';
        appendFigure(out, g.grade.meanGivenUp, 4);
        for (int count : g.grade.counts) {
            out += '\t';
            appendNumber(out, count);
        }
        out += '\t';
        // Rounding cannot push a percentile past the reader's limit: 99.996 becomes 100.00, which
        // is still accepted.
        appendFigure(out, g.percentile, 2);
        out += '\n';
    }
    return out;
}

HistoryContents readHistory(std::string_view text)
{
    HistoryContents contents;
    std::size_t number = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        // The last line may lack its newline: find() then gives npos, and the text's size is taken
        // instead.
        const std::size_t end = std::min(text.find('\n', from), text.size());
        std::string_view line = text.substr(from, end - from);
        from = end + 1;
        // Counted before any line is let through, so that the numbers noted are those an editor
        // shows, headings and empty lines included.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        PlayedGame game;
        if (readGame(line, &game))
            contents.games.push_back(game);
        else
            contents.damagedLines.push_back(number);
    }
    return contents;
}

HistoryTrend trendOf(const std::vector<PlayedGame> &games, int last)
{
    HistoryTrend trend;
    // A negative `last` counts as 0 and one beyond the list takes all of it. With 14 games and a
    // `last` of 10, the loop starts at index 4.
    const std::size_t count = std::min(games.size(), static_cast<std::size_t>(std::max(last, 0)));
    for (std::size_t i = games.size() - count; i < games.size(); ++i) {
        trend.scores.push_back(games[i].finalScore);
        trend.meanGivenUp.push_back(games[i].grade.meanGivenUp);
    }
    if (count > 0) {
        trend.averageScore = std::accumulate(trend.scores.begin(), trend.scores.end(), 0.0) /
                             static_cast<double>(count);
        // Each game weighs the same here, unlike in runningGrade(). The starting 0.0 makes the sum
        // a double; a plain 0 would cut off the fractions at each addition.
        trend.averageGivenUp =
            std::accumulate(trend.meanGivenUp.begin(), trend.meanGivenUp.end(), 0.0) /
            static_cast<double>(count);
    }
    return trend;
}

SkillGrade runningGrade(const std::vector<PlayedGame> &games)
{
    SkillGrade grade;
    double givenUp = 0;
    for (const PlayedGame &g : games) {
        grade.decisions += g.grade.decisions;
        // A mean times its decisions gives back the game's total: 30 decisions at 0.5 and 10 at
        // 0.1 make 16 points over 40, a mean of 0.4 and not 0.3.
        givenUp += g.grade.meanGivenUp * g.grade.decisions;
        for (std::size_t c = 0; c < grade.counts.size(); ++c)
            grade.counts[c] += g.grade.counts[c];
    }
    grade.meanGivenUp = grade.decisions > 0 ? givenUp / grade.decisions : 0;
    return grade;
}

GameHistory::GameHistory(std::string path) : m_path(std::move(path)) {}

files::FileError GameHistory::load()
{
    if (!kept())
        return {};
    std::string bytes;
    const files::FileError error = files::readFile(m_path, kMaxHistoryBytes, &bytes);
    if (error.failed()) {
        // Only a file that does not exist counts as empty. Any other error must reach change(),
        // which would otherwise write a nearly empty list over games it could not read. The lists
        // in memory stay as they were on such an error.
        if (error.step == files::FileError::Step::Open && error.number == ENOENT) {
            m_games.clear();
            m_damaged.clear();
            return {};
        }
        return error;
    }
    HistoryContents contents = readHistory(bytes);
    m_games = std::move(contents.games);
    m_damaged = std::move(contents.damagedLines);
    return {};
}

files::FileError GameHistory::add(const PlayedGame &game, std::int64_t replacing)
{
    return change(false, &game, replacing);
}

files::FileError GameHistory::clear()
{
    return change(true, nullptr, 0);
}

files::FileError GameHistory::change(bool clearing, const PlayedGame *game, std::int64_t replacing)
{
    if (!kept())
        return {};
    // Comes before the lock and the write, which both work on this path.
    if (const files::FileError error = makeFolders(m_path); error.failed())
        return error;
    // Held until the function returns, so that no other holder of the lock can write between the
    // read and the write below. Without the lock the change still goes ahead, and unlocked() tells
    // of it.
    const files::FileLock lock(m_path);
    m_unlocked = !lock.isLocked();
    // What another game may have added since this one last read.
    if (const files::FileError error = load(); error.failed())
        return error;
    if (clearing) {
        m_games.clear();
    } else if (game) {
        const auto same = [replacing](const PlayedGame &g) { return g.ended == replacing; };
        // Searched from the back, so that the newest of several games with the same time is found.
        // The replacement takes that game's place in the list rather than moving to the end.
        const auto found = std::find_if(m_games.rbegin(), m_games.rend(), same);
        if (replacing != 0 && found != m_games.rend())
            *found = *game;
        else
            m_games.push_back(*game);
        // The oldest are at the front: 5001 games lose the first one.
        if (m_games.size() > kMaxHistoryGames)
            m_games.erase(m_games.begin(),
                          m_games.begin() + static_cast<long>(m_games.size() - kMaxHistoryGames));
    }
    // The list in memory keeps the change even when the write fails; the next successful load()
    // replaces it with what the file holds.
    return files::writeFile(m_path, historyText(m_games));
}

} // namespace kwintessa::advisor
