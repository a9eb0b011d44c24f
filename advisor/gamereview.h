#pragma once

#include "gamerecord.h"
#include "skillgrade.h"

#include <array>
#include <vector>

namespace kwintessa::advisor {

// The points given up in one turn, by its holds and by its entry.
struct TurnLoss
{
    double holds = 0;
    double entry = 0;
    double total() const { return holds + entry; }
};

// The expected final score right after a decision. `at` places it on the
// game's course in turns: 0 is the start of the game, turn t runs from t - 1
// to t, its holds after the first and second roll sit a third and two thirds
// of the way, and its entry at t.
struct CoursePoint
{
    double at = 0;
    double expected = 0;
    int decision = -1; // index in the record; -1 for the start of the game
};

// The figures of a game's review, drawn from a rated record: how the
// expected final score went, where points were given up, the costliest
// decisions and, once the game is over, the final score.
//
// The record's luck and skill add up: the optimal expectation at the start,
// plus the luck of the dice, less the points given up, is the final score.
struct GameReview
{
    static constexpr int kTurns = 13;
    static constexpr int kCostliest = 3;
    // Less than this is shown as nothing given up: the best choice.
    static constexpr double kNothing = kInaccuracy;

    GameReview(const std::vector<Decision> &decisions, const std::vector<Rating> &ratings,
               double optimalStart);

    double optimalStart = 0;         // expected final score of optimal play from an empty sheet
    std::vector<CoursePoint> course; // the start, then one point per rated decision
    std::array<TurnLoss, kTurns> turns{}; // by turn, 1..13 at 0..12
    std::vector<int> costliest; // decisions that gave up most, costliest first, up to three
    double givenUp = 0;
    double holdsGivenUp = 0;
    double entriesGivenUp = 0;
    bool rated = true;  // every decision of the record was weighed
    bool over = false;  // all thirteen entries are in
    int finalScore = 0; // once over: the sheet's final score
    // The sheet's points beside the categories' own, from the entries
    // recorded: the upper bonus once their upper sum reaches it, and the
    // extra five-of-a-kind bonuses.
    int upperBonus = 0;
    int extraBonus = 0;
    SkillGrade grade; // of the decisions weighed

    // The expected final score now: the final score once the game is over.
    double expectedNow() const { return course.back().expected; }
    // What the dice gave beyond (or short of) the optimal expectation.
    double luck() const { return expectedNow() - optimalStart + givenUp; }
};

} // namespace kwintessa::advisor
