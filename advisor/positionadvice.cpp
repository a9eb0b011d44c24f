/*
 * Splits the advisor's ranked choices into the best entry and the holds to roll on from, counting
 * a hold of all five dice as entering.
 */
#include "positionadvice.h"

#include "dicesets.h"

namespace kwintessa::advisor {

bool holdsAllFive(const Choice &choice)
{
    return choice.kind == Choice::Hold && choice.keep >= 0 &&
           DiceSets::instance().size(choice.keep) == 5;
}

PositionAdvice adviseOn(Advisor &advisor, const Position &position, int rollsLeft,
                        const std::array<int, 5> &dice)
{
    PositionAdvice advice;
    advice.choices = advisor.choices(position, rollsLeft, dice);
    for (const Choice &c : advice.choices) {
        if (c.kind == Choice::Enter) {
            if (!advice.bestEntry)
                advice.bestEntry = c;
        } else if (!holdsAllFive(c)) {
            advice.holds.push_back(c);
        }
    }
    const Choice *best = advice.choices.empty() ? nullptr : &advice.choices.front();
    // An empty list counts as entering too, so best is never null where its keep is read below.
    advice.enterBest = !best || best->kind == Choice::Enter || holdsAllFive(*best);
    if (!advice.enterBest)
        advice.holdMarks = Advisor::holdMask(best->keep, dice);
    return advice;
}

} // namespace kwintessa::advisor
