#pragma once

#include "die.h"
#include "randomsource.h"
#include "scoring.h"

#include <array>
#include <cstdint>
#include <memory>

namespace kwintessa {

// Whether a press of the roll button starts the dice or stops them.
enum class RollState
{
    Ready,
    Turning
};

// The counters and totals of a game, under the names the score sheet
// has always used for them.
struct GameFields
{
    std::int32_t turncounter = 0;     // score entries made in this game, 0..13
    std::int32_t scoretype = 0;       // category id (categoryId) of the last entry (read by undo)
    std::int32_t undorollcounter = 0; // rollcounter when the last entry was made (read by undo)
    std::int32_t rollcounter = 0;     // rolls stopped in this turn, 0..3
    std::int32_t topsum = 0;          // sum of the upper half
    std::int32_t topbonus = 0;        // 0 or 35
    std::int32_t toptotal = 0;        // topsum + topbonus
    std::int32_t bottomtotal = 0;     // sum of the lower half
    std::int32_t finalscore = 0;      // extras * 100 + bottomtotal + toptotal
    std::array<std::int32_t, 5> sorteddice{}; // the dice values sorted by the last sortdice
    bool quintakscored = false;               // the five-of-a-kind category holds 50
    bool extrathisturn = false;               // the last entry counted an extra (read by undo)
};

struct Hold
{
    bool ticked = false;
    bool enabled = false;
};

struct CategorySlot
{
    bool open = true; // the category's button is enabled
    int score = 0;    // entered score, 0 while open
};

// A game is over once its thirteenth entry is made: the turn counter reads
// 13 until a new game or an undo. Whoever sees only the turn counter (the
// hall of fame reads it off the main window) asks here too.
constexpr bool isGameOver(int turncounter)
{
    return turncounter == kCategoryCount;
}

// What became of a score entry.
enum class EntryOutcome
{
    Ignored,  // the category is used or unknown: nothing happened
    Refused,  // no roll stopped yet this turn: the holds were cleared, nothing else changed
    Entered,  // the score was entered and the next turn begun
    GameOver, // the thirteenth entry: the hall of fame must open
};

// The game table of one player: dice, holds, score sheet, counters and undo,
// and the turn cycle that carries them from a fresh game to the thirteenth
// entry.
//
// A turn: pressRoll() starts the unheld dice turning; the next pressRoll()
// tells them to stop and counts one roll. The owner of the 60 ms clock calls
// tickDice() while anyDieMoving(); each tick gives the moving dice new faces,
// and a die told to stop takes one last face at its next tick. Between rolls
// the player ticks holds; after the third roll the roll button is hidden.
// enterScore() then scores the faces shown in an open category, updates the
// totals and begins the next turn; undoLastEntry() takes the last entry back
// until the next press of the roll button.
//
// Everything a window shows is read from here after each operation; the
// model shows nothing, speaks no language and has no timer of its own.
class Game
{
public:
    Game(); // dice seeded from the time of day in milliseconds
    explicit Game(std::uint64_t seed);
    explicit Game(std::unique_ptr<RandomSource> random);

    const GameFields &fields() const { return m_f; }

    // --- Display state -------------------------------------------------
    RollState rollState() const { return m_rollState; }
    bool rollShown() const { return m_rollShown; }
    bool newgameShown() const { return m_newgameShown; }
    const Die &die(int index) const { return m_dice.at(index); } // index 0..4
    DiceValues diceValues() const;
    const Hold &hold(int index) const { return m_holds.at(index); }
    const CategorySlot &category(Category c) const { return m_categories.at(categoryId(c) - 1); }
    int extraCount() const { return m_extraCount; }
    bool undoEnabled() const { return m_undoEnabled; }
    bool anyDieMoving() const;
    // The faces shown were last put there by hand (setDieFace), not rolled:
    // some die still shows a face set so. Rolling the die forgets it.
    bool diceSetByHand() const { return m_setByHand != 0; }
    bool isOver() const { return isGameOver(m_f.turncounter); }

    // --- Operations ----------------------------------------------------
    // A new game: keeps the roll state and turning dice.
    void newGame();
    // One press of the roll button. Returns false when the button is hidden.
    bool pressRoll();
    // Tells die `index` (0..4) to stop while the dice turn; otherwise nothing.
    void stopDie(int index);
    // One clock tick for every moving die; returns a bit per die whose face changed.
    unsigned tickDice();
    // Toggles the tick of hold `index` (0..4) when the hold is enabled.
    void toggleHold(int index);
    void setHold(int index, bool ticked);
    // A score entry into category `category`.
    EntryOutcome enterScore(Category category);
    // Takes the last entry back. Returns false when undo is unavailable.
    bool undoLastEntry();
    // Puts faces on the dice (the cheat box). Faces outside 1..6 are ignored;
    // nothing but the faces and diceSetByHand() change, and turning dice
    // replace them at their next tick.
    void setDieFace(int index, int face);
    void setDiceFaces(const DiceValues &faces);

private:
    void setUpFirstGame();
    void rollStep();
    void rolldicefirst();
    void resetrollcounter();
    void disableHolds(); // disabled and unticked
    void untickHolds();  // unticked, enabled or not as they were
    void endofgame();
    void sortdice();
    void countExtraQuintak();    // five equal dice after 50 in the five-of-a-kind
    void takeScoreOutOfTotals(); // of the category the last entry used
    CategorySlot &slot(Category c) { return m_categories.at(categoryId(c) - 1); }
    void stepExtraCount(int delta);
    void resetSheet();

    std::unique_ptr<RandomSource> m_random;
    GameFields m_f;
    RollState m_rollState = RollState::Ready;
    bool m_rollShown = true;
    bool m_newgameShown = false;
    std::array<Die, 5> m_dice{};
    std::array<Hold, 5> m_holds{};
    std::array<CategorySlot, kCategoryCount> m_categories{};
    int m_extraCount = 0;
    bool m_undoEnabled = false;
    unsigned m_setByHand = 0; // bit i: die i shows a face set by hand
};

} // namespace kwintessa
