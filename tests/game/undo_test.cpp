// Undo of the last score entry: what it restores, what it leaves, when it
// is available, and the entries that follow it.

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

struct Entry
{
    Category category;
    DiceValues dice;
};

struct UndoCase
{
    const char *name;
    std::vector<Entry> before; // entries made first, one roll each
    int rolls;                 // finished rolls of the undone entry's turn, 1..3
    Entry undone;              // the entry taken back
    int finalDrop;             // how much the undo takes off the final score
};

std::ostream &operator<<(std::ostream &out, const UndoCase &c)
{
    return out << c.name;
}

class Undo : public ::testing::TestWithParam<UndoCase>
{
};

// Undo puts the sheet, the counters, the extras and the roll count back as
// they stood before the entry. The holds the entry unticked stay unticked,
// what the entry recorded for undo stays recorded, and the dice keep their
// faces, so the same dice can be entered again at once.
TEST_P(Undo, RestoresTheStateBeforeTheEntry)
{
    const UndoCase &c = GetParam();
    Game g(71u);
    for (const Entry &e : c.before)
        ASSERT_EQ(rollAndEnter(g, e.category, e.dice), EntryOutcome::Entered);
    for (int i = 0; i < c.rolls; ++i) {
        test::roll(g);
        g.setHold(i, true);
    }
    g.setDiceFaces(c.undone.dice);
    const State before = State::of(g);
    ASSERT_EQ(g.enterScore(c.undone.category), EntryOutcome::Entered);
    const State entered = State::of(g);

    ASSERT_TRUE(g.undoLastEntry());
    State expected = before;
    for (Hold &h : expected.hold)
        h.ticked = false;
    expected.f.scoretype = categoryId(c.undone.category);
    expected.f.undorollcounter = c.rolls;
    expected.f.sorteddice = entered.f.sorteddice;
    expected.f.extrathisturn = entered.f.extrathisturn;
    EXPECT_EQ(test::diff(expected, State::of(g)), "");
    EXPECT_EQ(entered.f.finalscore - g.fields().finalscore, c.finalDrop);
    EXPECT_EQ(g.pressRoll(), c.rolls < 3);
}

const std::vector<Entry> kTopSixty = {{Category::Six, fiveOf(6)},
                                      {Category::Four, fiveOf(4)},
                                      {Category::Three, {3, 3, 3, 1, 2}},
                                      {Category::Ace, {1, 2, 2, 2, 2}}};
const std::vector<Entry> kTopSeventyOne = {
    {Category::Six, fiveOf(6)}, {Category::Five, fiveOf(5)}, {Category::Four, {4, 4, 4, 4, 1}}};
const std::vector<Entry> kQuintakHeld = {{Category::Quintak, fiveOf(3)}};

INSTANTIATE_TEST_SUITE_P(
    Cases, Undo,
    ::testing::Values(
        // 60 + 5 = 65 earned the bonus; undo takes the 5 and the 35.
        UndoCase{
            "UpperEntryThatEarnedTheBonus", kTopSixty, 1, {Category::Five, {5, 1, 2, 3, 4}}, 40},
        // 71 + 3 = 74; the bonus stays at 71.
        UndoCase{"UpperEntryAboveTheBonus", kTopSeventyOne, 2, {Category::Ace, {1, 1, 1, 2, 2}}, 3},
        UndoCase{"SixEntry", {}, 2, {Category::Six, {6, 6, 6, 1, 2}}, 18},
        // 45 + 18 = 63 earned the bonus; undo takes 18 and 35.
        UndoCase{"SixEntryThatEarnedTheBonus",
                 {{Category::Five, fiveOf(5)}, {Category::Four, fiveOf(4)}},
                 1,
                 {Category::Six, {6, 6, 6, 1, 2}},
                 53},
        UndoCase{"LowerEntryAfterTheThirdRoll", {}, 3, {Category::FullHouse, {2, 5, 2, 5, 5}}, 25},
        UndoCase{"AfterTheThirdRollIntoChance", {}, 3, {Category::Chance, {1, 2, 3, 4, 6}}, 16},
        UndoCase{"AfterTheFirstRollIntoChance", {}, 1, {Category::Chance, {1, 2, 3, 4, 6}}, 16},
        UndoCase{"ExtraInFour", kQuintakHeld, 1, {Category::Four, fiveOf(4)}, 120},
        UndoCase{"ExtraScoringZero", kQuintakHeld, 3, {Category::LargeStraight, fiveOf(6)}, 100},
        UndoCase{"QuintakFifty", {}, 2, {Category::Quintak, fiveOf(5)}, 50},
        UndoCase{"QuintakZero", {}, 1, {Category::Quintak, {5, 5, 5, 5, 4}}, 0}),
    test::CaseName());

// Undoing an extra and entering the same five equal dice elsewhere without
// a new roll counts the extra again; undoing a Six and entering it again
// adds the new score once.
TEST(Undo, ReEntryCountsOnce)
{
    Game g(72u);
    ASSERT_EQ(rollAndEnter(g, Category::Quintak, fiveOf(6)), EntryOutcome::Entered);
    ASSERT_EQ(rollAndEnter(g, Category::Six, fiveOf(6)), EntryOutcome::Entered);
    ASSERT_EQ(g.fields().finalscore, 180);
    ASSERT_TRUE(g.undoLastEntry());
    ASSERT_EQ(g.fields().finalscore, 50);
    ASSERT_EQ(g.enterScore(Category::Chance), EntryOutcome::Entered);
    EXPECT_EQ(g.extraCount(), 1);
    EXPECT_EQ(g.fields().finalscore, 180);
    ASSERT_TRUE(g.undoLastEntry());
    ASSERT_EQ(g.enterScore(Category::Six), EntryOutcome::Entered);
    EXPECT_EQ(g.fields().topsum, 30);
    EXPECT_EQ(g.fields().finalscore, 180);
}

// Undoing a Quintak of 50 clears the mark: five equal dice entered
// elsewhere count no extra until the category holds 50 again.
TEST(Undo, OfQuintakFiftyStopsTheExtras)
{
    Game g(73u);
    test::roll(g);
    g.setDiceFaces(fiveOf(2));
    ASSERT_EQ(g.enterScore(Category::Quintak), EntryOutcome::Entered);
    ASSERT_TRUE(g.undoLastEntry());
    EXPECT_FALSE(g.fields().quintakscored);
    ASSERT_EQ(g.enterScore(Category::Two), EntryOutcome::Entered);
    EXPECT_EQ(g.extraCount(), 0);
    ASSERT_EQ(rollAndEnter(g, Category::Chance, fiveOf(3)), EntryOutcome::Entered);
    EXPECT_EQ(g.extraCount(), 0);
    ASSERT_EQ(rollAndEnter(g, Category::Quintak, fiveOf(4)), EntryOutcome::Entered);
    ASSERT_EQ(rollAndEnter(g, Category::Four, fiveOf(4)), EntryOutcome::Entered);
    EXPECT_EQ(g.extraCount(), 1);
}

// The extra mark of an undone entry stands until the next press of the
// roll button. An entry that counts no extra leaves it alone, so undoing
// such a re-entry still takes one extra off, though never below none.
TEST(Undo, ExtraMarkStandsUntilTheNextPress)
{
    Game g(77u);
    ASSERT_EQ(rollAndEnter(g, Category::Quintak, fiveOf(1)), EntryOutcome::Entered);
    ASSERT_EQ(rollAndEnter(g, Category::Ace, fiveOf(1)), EntryOutcome::Entered);
    ASSERT_EQ(rollAndEnter(g, Category::Four, fiveOf(4)), EntryOutcome::Entered);
    ASSERT_EQ(g.extraCount(), 2);
    ASSERT_TRUE(g.undoLastEntry());
    g.setDiceFaces({1, 2, 3, 4, 6});
    ASSERT_EQ(g.enterScore(Category::Chance), EntryOutcome::Entered);
    EXPECT_EQ(g.extraCount(), 1);
    EXPECT_TRUE(g.fields().extrathisturn);
    ASSERT_TRUE(g.undoLastEntry());
    EXPECT_EQ(g.extraCount(), 0);
    EXPECT_EQ(g.fields().finalscore, 50 + 5);

    ASSERT_EQ(g.enterScore(Category::Chance), EntryOutcome::Entered);
    ASSERT_TRUE(g.undoLastEntry());
    EXPECT_EQ(g.extraCount(), 0);
    EXPECT_EQ(g.fields().finalscore, 50 + 5);
}

// The undo item: enabled by an entry; disabled at start-up, by any press of
// the roll button, by undo itself and by a new game. While it is disabled
// an undo changes nothing.
struct AvailabilityCase
{
    const char *name;
    void (*afterEntry)(Game &);
    bool available;
};

std::ostream &operator<<(std::ostream &out, const AvailabilityCase &c)
{
    return out << c.name;
}

class UndoAvailability : public ::testing::TestWithParam<AvailabilityCase>
{
};

TEST_P(UndoAvailability, FollowsTheLastEvent)
{
    const AvailabilityCase &c = GetParam();
    Game g(74u);
    ASSERT_FALSE(g.undoEnabled());
    ASSERT_EQ(rollAndEnter(g, Category::Three, {3, 3, 1, 2, 4}), EntryOutcome::Entered);
    c.afterEntry(g);
    EXPECT_EQ(g.undoEnabled(), c.available);
    const State before = State::of(g);
    EXPECT_EQ(g.undoLastEntry(), c.available);
    if (!c.available) {
        EXPECT_EQ(test::diff(before, State::of(g)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Events, UndoAvailability,
    ::testing::Values(
        AvailabilityCase{"AfterTheEntry", [](Game &) {}, true},
        AvailabilityCase{"AfterHoldsAndTicks",
                         [](Game &g) {
                             g.setHold(0, true);
                             g.tickDice();
                         },
                         true},
        AvailabilityCase{"AfterAStartPress", [](Game &g) { g.pressRoll(); }, false},
        AvailabilityCase{"AfterAStopPress",
                         [](Game &g) {
                             // An entry while the dice turn leaves undo
                             // available up to the stop press.
                             g.pressRoll();
                             g.pressRoll();
                             g.pressRoll();
                             ASSERT_EQ(g.enterScore(Category::Ace), EntryOutcome::Entered);
                             ASSERT_TRUE(g.undoEnabled());
                             g.pressRoll();
                         },
                         false},
        AvailabilityCase{"AfterAnUndo", [](Game &g) { g.undoLastEntry(); }, false},
        AvailabilityCase{
            "AfterARefusal",
            [](Game &g) { EXPECT_EQ(g.enterScore(Category::Ace), EntryOutcome::Refused); }, true},
        AvailabilityCase{"AfterANewGame", [](Game &g) { g.newGame(); }, false}),
    test::CaseName());

// An undo of an entry made while the dice turned leaves them turning and
// the roll button in its turning state; the next press is that turn's stop.
TEST(Undo, LeavesTurningDiceAndTheRollButtonAlone)
{
    Game g(75u);
    test::roll(g);
    ASSERT_TRUE(g.pressRoll());
    ASSERT_EQ(g.enterScore(Category::Chance), EntryOutcome::Entered);
    ASSERT_TRUE(g.undoLastEntry());
    EXPECT_EQ(g.fields().rollcounter, 1);
    EXPECT_EQ(g.rollState(), RollState::Turning);
    EXPECT_TRUE(g.die(0).turning());
    ASSERT_TRUE(g.pressRoll());
    EXPECT_EQ(g.fields().rollcounter, 2);
}

// After the thirteenth entry undo reopens the category with 12 turns; the
// roll button stays hidden and the new-game button shown, and entering the
// category again ends the game again.
TEST(Undo, AfterTheThirteenthEntry)
{
    Game g(76u);
    for (Category category : kAllCategories) {
        if (category != Category::Chance) {
            ASSERT_EQ(rollAndEnter(g, category, {1, 2, 3, 4, 5}), EntryOutcome::Entered);
        }
    }
    test::roll(g);
    g.setDiceFaces({6, 6, 6, 6, 5});
    ASSERT_EQ(g.enterScore(Category::Chance), EntryOutcome::GameOver);
    const int final13 = g.fields().finalscore;
    EXPECT_TRUE(g.isOver());

    ASSERT_TRUE(g.undoLastEntry());
    EXPECT_EQ(g.fields().turncounter, 12);
    EXPECT_FALSE(g.isOver());
    EXPECT_TRUE(g.category(Category::Chance).open);
    EXPECT_EQ(g.fields().finalscore, final13 - 29);
    EXPECT_FALSE(g.rollShown());
    EXPECT_TRUE(g.newgameShown());
    EXPECT_FALSE(g.pressRoll());

    ASSERT_EQ(g.enterScore(Category::Chance), EntryOutcome::GameOver);
    EXPECT_EQ(g.fields().turncounter, 13);
    EXPECT_TRUE(g.isOver());
    EXPECT_EQ(g.fields().finalscore, final13);
    EXPECT_FALSE(g.rollShown());
    EXPECT_TRUE(g.newgameShown());
}

} // namespace
} // namespace kwintessa
