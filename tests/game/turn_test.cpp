// The turn cycle of a game: the state at start-up, score entries and the
// totals they keep, the refusal of an entry before the first roll, the end
// of a game and a new game from any state.

#include "gametestsupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kwintessa {
namespace {

using test::fiveOf;
using test::rollAndEnter;
using test::State;

// Before any action: every counter and total 0, the dice on 1 and still,
// the holds unticked and disabled, all thirteen categories open, undo
// disabled, the roll button shown in its ready state and no new-game button.
TEST(StartUp, FirstGameIsReadyToRoll)
{
    State expected;
    expected.rollState = RollState::Ready;
    expected.rollShown = true;
    expected.newgameShown = false;
    expected.face = {1, 1, 1, 1, 1};
    expected.untickAndDisableHolds();
    Game g(1u);
    EXPECT_EQ(test::diff(expected, State::of(g)), "");
}

// --- One score entry ---------------------------------------------------

struct EntryCase
{
    const char *name;
    Category category;
    int rolls; // finished rolls before the entry, 1..3
    DiceValues dice;
    int score;
};

std::ostream &operator<<(std::ostream &out, const EntryCase &c)
{
    return out << c.name;
}

class ScoreEntry : public ::testing::TestWithParam<EntryCase>
{
};

// An entry scores the faces shown, records what undo needs, unticks the
// holds without changing whether they are enabled, counts the turn, brings
// the totals up to date and begins the next turn with the roll button
// shown; only the lower categories from 3 of a Kind to Large Straight sort
// the dice.
TEST_P(ScoreEntry, ScoresAndBeginsTheNextTurn)
{
    const EntryCase &c = GetParam();
    Game g(21u);
    for (int i = 0; i < c.rolls; ++i) {
        test::roll(g);
        g.setHold(i, true);
    }
    g.setDiceFaces(c.dice);
    const State before = State::of(g);
    ASSERT_EQ(g.enterScore(c.category), EntryOutcome::Entered);

    State expected = before;
    expected.f.scoretype = categoryId(c.category);
    expected.f.undorollcounter = c.rolls;
    expected.undoEnabled = true;
    for (Hold &h : expected.hold)
        h.ticked = false;
    expected.category[categoryId(c.category) - 1] = CategorySlot{false, c.score};
    expected.f.turncounter = 1;
    if (c.category <= Category::Six) {
        expected.f.topsum = c.score;
        expected.f.toptotal = c.score;
    } else {
        expected.f.bottomtotal = c.score;
    }
    expected.f.finalscore = c.score;
    expected.f.quintakscored = c.category == Category::Quintak && c.score == 50;
    if (c.category >= Category::ThreeOfAKind && c.category <= Category::LargeStraight) {
        const DiceValues s = sorted(c.dice);
        std::copy(s.begin(), s.end(), expected.f.sorteddice.begin());
    }
    expected.f.rollcounter = 0;
    expected.rollShown = true;
    EXPECT_EQ(test::diff(expected, State::of(g)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ScoreEntry,
    ::testing::Values(
        EntryCase{"AceAtFirstRoll", Category::Ace, 1, {1, 5, 1, 6, 1}, 3},
        EntryCase{"SixAtThirdRoll", Category::Six, 3, {6, 2, 6, 6, 3}, 18},
        EntryCase{"ThreeOfAKindAtSecondRoll", Category::ThreeOfAKind, 2, {6, 2, 6, 4, 6}, 24},
        EntryCase{"FullHouseAtThirdRoll", Category::FullHouse, 3, {5, 3, 5, 3, 3}, 25},
        EntryCase{"SmallStraightAtFirstRoll", Category::SmallStraight, 1, {4, 3, 6, 1, 2}, 30},
        EntryCase{"LargeStraightZero", Category::LargeStraight, 2, {1, 2, 3, 4, 6}, 0},
        EntryCase{"QuintakFifty", Category::Quintak, 1, {4, 4, 4, 4, 4}, 50},
        EntryCase{"QuintakZero", Category::Quintak, 3, {6, 6, 6, 6, 5}, 0},
        EntryCase{"ChanceAtSecondRoll", Category::Chance, 2, {6, 5, 4, 3, 1}, 19}),
    test::CaseName());

// An entry made while the dice still turn scores the faces shown, leaves
// the dice turning and the roll button in its turning state; the stop that
// follows is the first roll of the next turn.
TEST(ScoreEntry, WhileTheDiceTurnScoresTheFacesShown)
{
    Game g(22u);
    test::roll(g);
    ASSERT_TRUE(g.pressRoll());
    g.tickDice();
    g.setDiceFaces({2, 3, 2, 5, 6});
    ASSERT_EQ(g.enterScore(Category::Chance), EntryOutcome::Entered);
    EXPECT_EQ(g.category(Category::Chance).score, 18);
    EXPECT_EQ(g.fields().rollcounter, 0);
    EXPECT_EQ(g.rollState(), RollState::Turning);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(g.die(i).turning()) << i;
    ASSERT_TRUE(g.pressRoll());
    EXPECT_EQ(g.fields().rollcounter, 1);
    EXPECT_EQ(g.rollState(), RollState::Ready);
}

class HoldsAfterEntry : public ::testing::TestWithParam<int>
{
};

// After an entry at the first or second roll the holds stay enabled, so a
// die can be held through the first roll of the next turn; after an entry
// at the third roll they stay disabled until the next stop.
TEST_P(HoldsAfterEntry, StayAsTheLastRollLeftThem)
{
    const int rolls = GetParam();
    Game g(23u);
    for (int i = 0; i < rolls; ++i)
        test::roll(g);
    g.setDiceFaces({3, 1, 4, 1, 5});
    ASSERT_EQ(g.enterScore(Category::Chance), EntryOutcome::Entered);
    const bool enabled = rolls < 3;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g.hold(i).enabled, enabled) << i;
    g.setHold(0, true);
    EXPECT_EQ(g.hold(0).ticked, enabled);
    test::roll(g);
    if (enabled) {
        EXPECT_EQ(g.die(0).face(), 3);
    }
    EXPECT_TRUE(g.hold(1).enabled);
}

INSTANTIATE_TEST_SUITE_P(FirstSecondThird, HoldsAfterEntry, ::testing::Values(1, 2, 3));

// --- Totals, upper bonus and extra bonuses over several entries -------------

struct Step
{
    Category category;
    DiceValues dice;
    int score;
    int topsum;
    int topbonus;
    int extras;
    int finalscore;
    bool quintakscored;
};

struct SheetCase
{
    const char *name;
    std::vector<Step> steps;
};

std::ostream &operator<<(std::ostream &out, const SheetCase &c)
{
    return out << c.name;
}

class ScoreSheet : public ::testing::TestWithParam<SheetCase>
{
};

// Each entry of a sequence leaves the score, the upper sum and bonus, the
// extra count, the final score and the five-of-a-kind mark given in its
// row; the other totals follow from the invariants.
TEST_P(ScoreSheet, TotalsAfterEachEntry)
{
    Game g(31u);
    int step = 0;
    for (const Step &s : GetParam().steps) {
        SCOPED_TRACE("entry " + std::to_string(++step));
        ASSERT_EQ(rollAndEnter(g, s.category, s.dice), EntryOutcome::Entered);
        const GameFields &f = g.fields();
        EXPECT_EQ(g.category(s.category).score, s.score);
        EXPECT_EQ(f.topsum, s.topsum);
        EXPECT_EQ(f.topbonus, s.topbonus);
        EXPECT_EQ(f.toptotal, s.topsum + s.topbonus);
        EXPECT_EQ(g.extraCount(), s.extras);
        EXPECT_EQ(f.finalscore, s.finalscore);
        EXPECT_EQ(f.bottomtotal, s.finalscore - s.extras * 100 - s.topsum - s.topbonus);
        EXPECT_EQ(f.quintakscored, s.quintakscored);
        EXPECT_EQ(f.turncounter, step);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ScoreSheet,
    ::testing::Values(SheetCase{"UpperBonusAtSixtyThreeAndKept",
                                {{Category::Six, {6, 6, 6, 6, 6}, 30, 30, 0, 0, 30, false},
                                 {Category::Four, {4, 4, 4, 4, 4}, 20, 50, 0, 0, 50, false},
                                 {Category::Three, {3, 3, 3, 3, 1}, 12, 62, 0, 0, 62, false},
                                 {Category::Chance, {6, 6, 6, 6, 6}, 30, 62, 0, 0, 92, false},
                                 {Category::Ace, {1, 2, 2, 2, 2}, 1, 63, 35, 0, 128, false},
                                 {Category::Two, {1, 3, 3, 3, 3}, 0, 63, 35, 0, 128, false},
                                 {Category::Five, {5, 5, 1, 1, 1}, 10, 73, 35, 0, 138, false}}},
                      SheetCase{"ExtraInAnUpperCategory",
                                {{Category::Quintak, {3, 3, 3, 3, 3}, 50, 0, 0, 0, 50, true},
                                 {Category::Four, {4, 4, 4, 4, 4}, 20, 20, 0, 1, 170, true},
                                 {Category::FullHouse, {2, 2, 2, 2, 2}, 25, 20, 0, 2, 295, true},
                                 {Category::Chance, {1, 1, 1, 1, 2}, 6, 20, 0, 2, 301, true}}},
                      SheetCase{"ExtraThatAlsoLiftsTheUpperBonus",
                                {{Category::Six, {6, 6, 6, 6, 1}, 24, 24, 0, 0, 24, false},
                                 {Category::Five, {5, 5, 5, 5, 1}, 20, 44, 0, 0, 44, false},
                                 {Category::Quintak, {2, 2, 2, 2, 2}, 50, 44, 0, 0, 94, true},
                                 {Category::Four, {4, 4, 4, 4, 4}, 20, 64, 35, 1, 249, true}}},
                      SheetCase{"ExtraWhereTheCategoryScoresZero",
                                {{Category::Chance, {5, 5, 5, 5, 5}, 25, 0, 0, 0, 25, false},
                                 {Category::Quintak, {5, 5, 5, 5, 5}, 50, 0, 0, 0, 75, true},
                                 {Category::SmallStraight, {5, 5, 5, 5, 5}, 0, 0, 0, 1, 175, true},
                                 {Category::Ace, {6, 6, 6, 6, 6}, 0, 0, 0, 2, 275, true}}},
                      SheetCase{
                          "NoExtraAfterAZeroQuintak",
                          {{Category::Quintak, {6, 6, 6, 6, 5}, 0, 0, 0, 0, 0, false},
                           {Category::Six, {6, 6, 6, 6, 6}, 30, 30, 0, 0, 30, false},
                           {Category::Chance, {2, 2, 2, 2, 2}, 10, 30, 0, 0, 40, false},
                           {Category::FourOfAKind, {1, 1, 1, 1, 1}, 5, 30, 0, 0, 45, false}}}),
    test::CaseName());

// The extra mark is set by a counted extra and cleared by the next press
// of the roll button, whether it starts or stops the dice.
TEST(ScoreSheet, ExtraMarkLastsUntilTheNextPress)
{
    Game g(32u);
    ASSERT_EQ(rollAndEnter(g, Category::Quintak, fiveOf(1)), EntryOutcome::Entered);
    EXPECT_FALSE(g.fields().extrathisturn);
    ASSERT_EQ(rollAndEnter(g, Category::Ace, fiveOf(1)), EntryOutcome::Entered);
    EXPECT_TRUE(g.fields().extrathisturn);
    ASSERT_TRUE(g.pressRoll());
    EXPECT_FALSE(g.fields().extrathisturn);
}

// --- Refusal and entries that cannot be made ---------------------------------

struct RefusalCase
{
    const char *name;
    void (*setup)(Game &);
    Category category;
};

std::ostream &operator<<(std::ostream &out, const RefusalCase &c)
{
    return out << c.name;
}

class Refusal : public ::testing::TestWithParam<RefusalCase>
{
};

// An entry before the first roll of a turn is refused: the holds are
// unticked and disabled, and nothing else changes, turning dice included.
TEST_P(Refusal, OnlyClearsTheHolds)
{
    const RefusalCase &c = GetParam();
    Game g(41u);
    c.setup(g);
    ASSERT_EQ(g.fields().rollcounter, 0);
    State expected = State::of(g);
    ASSERT_EQ(g.enterScore(c.category), EntryOutcome::Refused);
    expected.untickAndDisableHolds();
    EXPECT_EQ(test::diff(expected, State::of(g)), "");
}

INSTANTIATE_TEST_SUITE_P(
    BeforeTheFirstRoll, Refusal,
    ::testing::Values(RefusalCase{"FreshGame", [](Game &) {}, Category::Ace},
                      RefusalCase{"FreshGameIntoChance", [](Game &) {}, Category::Chance},
                      RefusalCase{"AfterAnEntryWithHoldsTicked",
                                  [](Game &g) {
                                      rollAndEnter(g, Category::Six, {6, 6, 1, 2, 3});
                                      g.setHold(0, true);
                                      g.setHold(1, true);
                                  },
                                  Category::Quintak},
                      RefusalCase{"WhileTheFirstRollTurns",
                                  [](Game &g) {
                                      rollAndEnter(g, Category::Ace, {1, 1, 1, 2, 3});
                                      g.setHold(4, true);
                                      g.pressRoll();
                                      g.tickDice();
                                  },
                                  Category::FullHouse},
                      RefusalCase{"AfterAnEntryWhileTurning",
                                  [](Game &g) {
                                      test::roll(g);
                                      g.pressRoll();
                                      g.enterScore(Category::Chance);
                                  },
                                  Category::Two},
                      RefusalCase{"AfterANewGame",
                                  [](Game &g) {
                                      rollAndEnter(g, Category::Ace, {1, 1, 1, 2, 3});
                                      g.newGame();
                                  },
                                  Category::Ace}),
    test::CaseName());

// A used category, or an id outside 1..13, takes no entry: nothing changes.
TEST(ScoreEntry, UsedOrUnknownCategoryIsIgnored)
{
    Game g(42u);
    ASSERT_EQ(rollAndEnter(g, Category::Five, {5, 5, 1, 2, 3}), EntryOutcome::Entered);
    for (int rolls = 0; rolls < 2; ++rolls) {
        const State before = State::of(g);
        for (int id : {categoryId(Category::Five), 0, 14, -1})
            EXPECT_EQ(g.enterScore(static_cast<Category>(id)), EntryOutcome::Ignored) << id;
        EXPECT_EQ(test::diff(before, State::of(g)), "");
        test::roll(g);
    }
}

// --- End of a game ----------------------------------------------------------

// Fills the sheet in id order with one roll each, the last entry included.
EntryOutcome playToTheEnd(Game &g)
{
    EntryOutcome last = EntryOutcome::Ignored;
    for (Category category : kAllCategories)
        last = rollAndEnter(g, category, {2, 3, 4, 5, 6});
    return last;
}

// The thirteenth entry ends the game: 13 turns shown, the roll button
// hidden, the new-game button shown, undo still available, and no further
// roll or entry possible.
TEST(EndOfGame, ThirteenthEntryEndsTheGame)
{
    Game g(51u);
    ASSERT_EQ(playToTheEnd(g), EntryOutcome::GameOver);
    EXPECT_EQ(g.fields().turncounter, 13);
    EXPECT_TRUE(g.isOver());
    EXPECT_FALSE(g.rollShown());
    EXPECT_TRUE(g.newgameShown());
    EXPECT_TRUE(g.undoEnabled());
    EXPECT_EQ(g.fields().finalscore, 2 + 3 + 4 + 5 + 6 + 30 + 40 + 20);
    const State over = State::of(g);
    EXPECT_FALSE(g.pressRoll());
    for (Category category : kAllCategories)
        EXPECT_EQ(g.enterScore(category), EntryOutcome::Ignored) << category;
    EXPECT_EQ(test::diff(over, State::of(g)), "");
}

// --- New game ---------------------------------------------------------------

struct NewGameCase
{
    const char *name;
    void (*setup)(Game &);
};

std::ostream &operator<<(std::ostream &out, const NewGameCase &c)
{
    return out << c.name;
}

class NewGame : public ::testing::TestWithParam<NewGameCase>
{
};

// From any state a new game clears the sheet, the counters, the extras, the
// holds and undo, puts 1 on every die and begins a turn; it keeps what undo
// last recorded, the roll state and any die that is moving.
TEST_P(NewGame, StartsAfreshButKeepsTheRollState)
{
    Game g(61u);
    GetParam().setup(g);
    const State before = State::of(g);
    g.newGame();

    Game fresh(1u);
    State expected = State::of(fresh);
    expected.f.scoretype = before.f.scoretype;
    expected.f.undorollcounter = before.f.undorollcounter;
    expected.f.extrathisturn = before.f.extrathisturn;
    expected.rollState = before.rollState;
    expected.turning = before.turning;
    expected.moving = before.moving;
    EXPECT_EQ(test::diff(expected, State::of(g)), "");
}

// The states a new game is started from, each set up by a function of its
// own.
void betweenTurns(Game &g)
{
    rollAndEnter(g, Category::Quintak, fiveOf(2));
    rollAndEnter(g, Category::Two, fiveOf(2));
    g.setHold(3, true);
}
void rolling(Game &g)
{
    rollAndEnter(g, Category::LargeStraight, {1, 2, 3, 4, 5});
    test::roll(g);
    test::roll(g);
    g.setHold(1, true);
}
void mustScore(Game &g)
{
    test::roll(g);
    test::roll(g);
    test::roll(g);
}
void whileTurningWithHolds(Game &g)
{
    rollAndEnter(g, Category::Three, {3, 3, 3, 1, 1});
    g.setHold(0, true);
    g.pressRoll();
    g.tickDice();
}
void justAfterAStop(Game &g)
{
    g.pressRoll();
    g.tickDice();
    g.pressRoll();
}
void gameOver(Game &g)
{
    playToTheEnd(g);
}
void gameOverUndone(Game &g)
{
    playToTheEnd(g);
    g.undoLastEntry();
}

INSTANTIATE_TEST_SUITE_P(
    FromEveryState, NewGame,
    ::testing::Values(NewGameCase{"BetweenTurns", betweenTurns}, NewGameCase{"Rolling", rolling},
                      NewGameCase{"MustScore", mustScore},
                      NewGameCase{"WhileTurningWithHolds", whileTurningWithHolds},
                      NewGameCase{"JustAfterAStop", justAfterAStop},
                      NewGameCase{"GameOver", gameOver},
                      NewGameCase{"GameOverUndone", gameOverUndone}),
    test::CaseName());

// A new game started while the dice turn leaves them turning; the next
// press stops them and is the first roll of the new game, and a die held
// through it shows 1.
TEST(NewGame, WhileTurningTheNextPressIsTheFirstRoll)
{
    Game g(62u);
    test::roll(g);
    g.setHold(2, true);
    ASSERT_TRUE(g.pressRoll());
    g.tickDice();
    g.newGame();
    EXPECT_EQ(g.rollState(), RollState::Turning);
    ASSERT_TRUE(g.pressRoll());
    test::settle(g);
    EXPECT_EQ(g.fields().rollcounter, 1);
    EXPECT_EQ(g.die(2).face(), 1);
    EXPECT_EQ(g.enterScore(Category::Ace), EntryOutcome::Entered);
    EXPECT_EQ(g.fields().turncounter, 1);
}

// A new game reached through the end of a game plays a full game again.
TEST(NewGame, AfterTheEndAFullGameCanBePlayed)
{
    Game g(63u);
    ASSERT_EQ(playToTheEnd(g), EntryOutcome::GameOver);
    g.newGame();
    EXPECT_TRUE(g.rollShown());
    EXPECT_FALSE(g.newgameShown());
    EXPECT_EQ(playToTheEnd(g), EntryOutcome::GameOver);
}

} // namespace
} // namespace kwintessa
