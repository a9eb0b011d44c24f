#pragma once

#include "advisor.h"

#include "game.h"

#include <cstddef>
#include <limits>
#include <vector>

namespace kwintessa::advisor {

// One decision of the player, as the game showed it: no table is needed to
// note it.
struct Decision
{
    enum Kind
    {
        Hold,  // Roll pressed with rolls left: the ticked dice were kept
        Enter, // the dice entered in a category
    };
    Kind kind = Hold;
    int turn = 1;        // 1..13
    int rollsLeft = 0;   // rolls the player could still make: 2 or 1 for a hold, 0..2 for an entry
    Position position;   // the score sheet before the decision
    int sheetPoints = 0; // points on the sheet before the decision, the upper bonus left out
    DiceValues dice{};   // the dice in hand, as they lay
    unsigned held = 0;   // Hold: bit i set when die i was kept
    int category = 0;    // Enter: the category id
    int score = 0;       // Enter: what the category scored
    bool extra = false;  // Enter: it also counted an extra five-of-a-kind bonus
    bool whileRolling = false; // Enter: made while the dice turned, on the faces then shown
    bool diceSeen = true;      // false: entered while turning and looked at too late to know
                               // the faces; such a decision cannot be weighed
    bool setByHand = false;    // made on dice whose faces were set by hand (the cheat box)

    // Hold: the values of the dice kept, in the order the dice lie.
    std::vector<int> heldValues() const;
    // Enter: the points it brought, the extra included.
    int points() const { return score + (extra ? kExtraPoints : 0); }
};

// A decision weighed by the table. Expected final scores count the points
// on the sheet, the upper bonus and the expectation of what is to come.
struct Rating
{
    bool rated = false;
    // chosenExpected is known: always for a rated decision, and for an entry
    // whose dice went unseen, since the sheet after it is known.
    bool reached = false;
    Choice best;               // the best choice the player had
    Choice chosen;             // the choice the player made
    double bestExpected = 0;   // expected final score after the best choice
    double chosenExpected = 0; // expected final score after the choice made
    double givenUp = 0;        // bestExpected - chosenExpected; 0 for the best
    // The standard deviations of the final score after the best choice and
    // after the choice made: known where the expected scores are, when the
    // table has the second moments; NaN otherwise.
    double bestDeviation = std::numeric_limits<double>::quiet_NaN();
    double chosenDeviation = std::numeric_limits<double>::quiet_NaN();
};

// The engine's position of the game's score sheet: the open categories, the
// upper sum and whether a Quintak scored 50 (extra Quintaks then count).
Position positionOf(const Game &game);

// Weighs one decision against every choice the player had. Unrated when the
// advisor's table does not hold the position. An entry whose dice went
// unseen cannot be weighed, but where it led is known: it comes back unrated
// and reached, with the expected final score after it.
Rating rate(const Decision &decision, Advisor &advisor);

// The decisions of the game in progress, noted while it is played.
//
// The owner calls observe() after its handlers and once the dice have
// settled, as the main window feeds the advisor (it does not look while a
// die moves; looking then too does no harm). observe() only reads the game
// and compares it with the last look:
//   a roll that started since, with one or two rolls left, was a hold: of
//     the dice seen at rest, those ticked then (ticks cannot change while
//     the dice turn), and set by hand if they were then;
//   a turn counter one higher is an entry, read from the game right after
//     it; dice entered while they turned are known only if the owner looked
//     at once, otherwise the entry is noted without them;
//   a turn counter one lower, with the category open again, is an undo: the
//     entry leaves the record. The holds of that turn stay, since undo
//     returns to the moment of the entry, same dice and rolls left;
//   counters going back otherwise are a new game, which empties the record.
//
// Rating is apart and lazy: rate() weighs the decisions not yet weighed,
// whenever a table is at hand, so a table that arrives late still rates the
// game from its first decision.
class GameRecord
{
public:
    void observe(const Game &game);
    void clear();

    const std::vector<Decision> &decisions() const { return m_decisions; }
    // One per decision; those not yet weighed are unrated.
    const std::vector<Rating> &ratings() const { return m_ratings; }

    // Weighs every decision not yet weighed.
    void rate(Advisor &advisor);
    bool fullyRated() const;

    // Entries recorded: the game is over once all thirteen are.
    int entries() const;
    // False when a decision may be missing: the record began after the game
    // had, or the game moved on by more than one entry between two looks.
    bool complete() const { return m_complete; }

    // Expected points given up by the rated decisions, all or only those of
    // one kind.
    double pointsGivenUp() const;
    double pointsGivenUp(Decision::Kind kind) const;
    // The index of the last entry, or -1 when there is none.
    int lastEntry() const;

private:
    struct Look
    {
        bool valid = false;
        int turncounter = 0;
        int rollcounter = 0;
        bool turning = false;
        DiceValues dice{};
        unsigned ticked = 0; // bit i: hold i ticked
        bool setByHand = false;
        Position position;
        int sheetPoints = 0; // the final score without the upper bonus
    };

    void noteRolls(int stops, bool turningNow);
    void noteEntry(const Game &game, const Look &now, bool whileRolling);
    void noteHold();
    void takeBackEntry(int turn);
    static bool isUndoOf(const Look &before, const Game &game);

    Look m_seen;
    bool m_complete = true;
    std::vector<Decision> m_decisions;
    std::vector<Rating> m_ratings;
};

} // namespace kwintessa::advisor
