/*
 * Sorts decisions into classes by the expected points they gave up, and averages them over a game.
 */
#include "skillgrade.h"

#include "gamerecord.h"

namespace kwintessa::advisor {

DecisionClass classify(double givenUp)
{
    // A bound belongs to the worse class: giving up exactly 1.0 is a Mistake.
    if (givenUp < kInaccuracy)
        return DecisionClass::Best;
    if (givenUp < kMistake)
        return DecisionClass::Inaccuracy;
    if (givenUp < kBlunder)
        return DecisionClass::Mistake;
    return DecisionClass::Blunder;
}

SkillGrade gradeOf(const std::vector<Rating> &ratings)
{
    SkillGrade grade;
    double total = 0;
    for (const Rating &r : ratings) {
        if (!r.rated)
            continue;
        ++grade.decisions;
        total += r.givenUp;
        ++grade.counts[static_cast<std::size_t>(classify(r.givenUp))];
    }
    // With nothing rated the mean is 0, not a division by zero.
    grade.meanGivenUp = grade.decisions > 0 ? total / grade.decisions : 0;
    return grade;
}

} // namespace kwintessa::advisor
