#pragma once

#include "fileerror.h"
#include "skillgrade.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kwintessa::advisor {

class ScoreDistribution;
struct GameReview;

// One finished game, as the player's history keeps it.
struct PlayedGame
{
    std::int64_t ended = 0; // when it ended: seconds since 1970-01-01 00:00 UTC
    int finalScore = 0;
    double givenUp = 0;    // expected points given up by holds and entries
    double luck = 0;       // what the dice gave beyond the optimal expectation
    SkillGrade grade;      // of the decisions weighed
    double percentile = 0; // rank of the final score among the optimal player's games, 0..100

    bool operator==(const PlayedGame &other) const;
};

// The game a review shows, once it is over and every decision was weighed,
// ranked among the optimal player's final scores.
PlayedGame playedGame(const GameReview &review, const ScoreDistribution &scores,
                      std::int64_t ended);

// The chance, 0..1, that a game played optimally scores more than `score`.
double chanceAbove(const ScoreDistribution &scores, int score);

// The history's file: a line that names the format, then a line of column
// names, both starting with '#', then a line per game, oldest first; fields
// separated by a tab, the
// figures with a '.' for the decimal point whatever the locale:
//   ended         when the game ended, in UTC: 2026-12-17T02:45:07Z
//   final         the final score
//   given_up      expected points given up
//   luck          the luck of the dice, in expected points
//   decisions     decisions weighed
//   mean_given_up expected points given up per decision
//   best, inaccuracies, mistakes, blunders   the decisions of each class
//   percentile    the final score's rank among the optimal player's games
inline constexpr std::string_view kHistoryFormat = "# Kwintessa game history 1";
inline constexpr std::size_t kMaxHistoryBytes = 4 * 1024 * 1024;
// The oldest games leave the file beyond this many.
inline constexpr std::size_t kMaxHistoryGames = 5000;

std::string historyText(const std::vector<PlayedGame> &games);

struct HistoryContents
{
    std::vector<PlayedGame> games;
    std::vector<std::size_t> damagedLines; // line numbers (from 1) that were skipped
};

// Reads a history's text. A line that is not a game as historyText() writes
// it is skipped and its number noted: it costs that line only. Empty lines
// and lines that start with '#' are let through.
HistoryContents readHistory(std::string_view text);

// The date and time of `ended` as the file writes it, and back. False when
// the text is not such a time.
std::string utcTimeText(std::int64_t ended);
bool readUtcTime(std::string_view text, std::int64_t *ended);

// How the last games went: their final scores and mean points given up per
// decision, oldest first, with their averages.
struct HistoryTrend
{
    std::vector<int> scores;
    std::vector<double> meanGivenUp;
    double averageScore = 0;
    double averageGivenUp = 0;

    int games() const { return static_cast<int>(scores.size()); }
};

inline constexpr int kTrendGames = 10;
HistoryTrend trendOf(const std::vector<PlayedGame> &games, int last = kTrendGames);

// The grade of all the games together: their weighed decisions counted by
// class, and the expected points given up per decision over all of them
// (each game weighs by its decisions, not as one game).
SkillGrade runningGrade(const std::vector<PlayedGame> &games);

// The player's history of finished games, kept in a file of its own.
//
// Every change reads the file afresh under its lock, makes the change and
// writes the file whole through the program's one writer: two games running
// side by side both keep their games, and a failed write leaves the old file
// as it was. Damaged lines are dropped at the next write.
class GameHistory
{
public:
    static constexpr std::string_view kFileName = "history.txt";

    // The history in `path`; an empty path keeps nothing.
    explicit GameHistory(std::string path);

    const std::string &path() const { return m_path; }
    bool kept() const { return !m_path.empty(); }

    // Reads the file: a missing file is an empty history.
    files::FileError load();
    const std::vector<PlayedGame> &games() const { return m_games; }
    // The lines skipped by the last read.
    const std::vector<std::size_t> &damagedLines() const { return m_damaged; }

    // Adds `game` as the newest. With `replacing` set, the newest game that
    // ended at that time is replaced instead, when there is one: the same
    // game, ended again after its last entry was taken back.
    files::FileError add(const PlayedGame &game, std::int64_t replacing = 0);
    // Forgets every game.
    files::FileError clear();
    // Whether the last change was written without the file's lock.
    bool unlocked() const { return m_unlocked; }

private:
    files::FileError change(bool clearing, const PlayedGame *game, std::int64_t replacing);

    std::string m_path;
    std::vector<PlayedGame> m_games;
    std::vector<std::size_t> m_damaged;
    bool m_unlocked = false;
};

} // namespace kwintessa::advisor
