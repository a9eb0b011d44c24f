/*
 * One pass over decisions and ratings, paired by index, gathers the course, the losses and the
 * bonuses. The ranking, the cut to the costliest few and the final score wait until it ends.
 * Nothing is weighed here: an unrated decision adds no loss and clears the rated flag.
 */
#include "gamereview.h"

#include <algorithm>

namespace kwintessa::advisor {

GameReview::GameReview(const std::vector<Decision> &decisions, const std::vector<Rating> &ratings,
                       double start)
    : optimalStart(start)
{
    course.push_back({0, start, -1});
    int entries = 0;
    for (std::size_t i = 0; i < decisions.size() && i < ratings.size(); ++i) {
        const Decision &d = decisions[i];
        const Rating &r = ratings[i];
        if (d.kind == Decision::Enter) {
            ++entries;
            extraBonus += d.extra ? kExtraPoints : 0;
            // The position holds the upper sum before the entry: 60 there and 4 scored now make
            // 64, past 63. Each entry sets the bonus anew, so the last one decides.
            const int upper = d.position.upper + (isUpper(d.category) ? d.score : 0);
            upperBonus = upper >= kBonusThreshold ? kBonus : 0;
        }
        // Keeps the index into turns within 0..12.
        if (d.turn < 1 || d.turn > kTurns) {
            rated = false;
            continue;
        }
        // In turn 4, a hold with 1 roll left sits at 3 + 2/3, the entry at 4.
        const double at = d.kind == Decision::Enter ? d.turn : d.turn - 1 + (3 - d.rollsLeft) / 3.0;
        // An entry whose dice went unseen still moves the course: where it
        // led is known, what it gave up is not.
        if (r.reached)
            course.push_back({at, r.chosenExpected, static_cast<int>(i)});
        if (!r.rated) {
            rated = false;
            continue;
        }
        TurnLoss &turn = turns[d.turn - 1];
        (d.kind == Decision::Hold ? turn.holds : turn.entry) += r.givenUp;
        (d.kind == Decision::Hold ? holdsGivenUp : entriesGivenUp) += r.givenUp;
        if (r.givenUp >= kNothing)
            costliest.push_back(static_cast<int>(i));
    }
    // Too few ratings end the loop early, leaving decisions unweighed.
    rated = rated && ratings.size() >= decisions.size();
    grade = gradeOf(ratings);
    givenUp = holdsGivenUp + entriesGivenUp;
    // Stable, so equal losses stay in the record's order.
    std::stable_sort(costliest.begin(), costliest.end(),
                     [&ratings](int a, int b) { return ratings[a].givenUp > ratings[b].givenUp; });
    if (costliest.size() > static_cast<std::size_t>(kCostliest))
        costliest.resize(kCostliest);

    over = entries == kTurns && !decisions.empty() && decisions.back().kind == Decision::Enter;
    if (over) {
        // The sheet after the last entry, counted from the record's facts.
        const Decision &last = decisions.back();
        finalScore = last.sheetPoints + last.points() + upperBonus;
    }
}

} // namespace kwintessa::advisor
