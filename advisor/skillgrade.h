#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace kwintessa::advisor {

struct Rating;

// How a decision compares with the best one, by the expected points it gave
// up. The bounds are in expected points of the final score: a choice that
// gives up less than kInaccuracy is counted as the best (it shows as 0.00),
// one that gives up kBlunder or more is a blunder.
enum class DecisionClass
{
    Best,
    Inaccuracy,
    Mistake,
    Blunder,
};

inline constexpr int kDecisionClasses = 4;
inline constexpr double kInaccuracy = 0.005;
inline constexpr double kMistake = 1.0;
inline constexpr double kBlunder = 5.0;

DecisionClass classify(double givenUp);

// The grade of a game's play so far: the mean expected points given up per
// weighed decision, and how many decisions fell in each class. Decisions
// that could not be weighed are left out of both.
struct SkillGrade
{
    int decisions = 0;
    double meanGivenUp = 0;
    std::array<int, kDecisionClasses> counts{}; // by DecisionClass

    int count(DecisionClass c) const { return counts[static_cast<std::size_t>(c)]; }
};

SkillGrade gradeOf(const std::vector<Rating> &ratings);

} // namespace kwintessa::advisor
