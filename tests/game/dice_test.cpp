// The dice and the roll button: the face rule of a turning die, a stop that
// takes effect at the next tick, the random source, and what presses of the
// roll button, clicks on the dice and ticks of the holds do to the game.

#include "die.h"
#include "gametestsupport.h"
#include "randomsource.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kwintessa {
namespace {

using test::ScriptedRandom;
using test::State;

struct TickCase
{
    int shown;
    int draw;
    int expected;
};

std::ostream &operator<<(std::ostream &out, const TickCase &c)
{
    return out << "face " << c.shown << " draw " << c.draw << " -> " << c.expected;
}

class DieTick : public ::testing::TestWithParam<TickCase>
{
};

// A turning die shows the draw, except that a draw equal to the face shown
// becomes one less, or 2 when it is 1: two successive faces always differ.
TEST_P(DieTick, NewFaceFollowsTheDraw)
{
    const TickCase &c = GetParam();
    ScriptedRandom random({c.draw});
    Die die;
    die.setFace(c.shown);
    die.startTurning();
    EXPECT_TRUE(die.tick(random));
    EXPECT_EQ(die.face(), c.expected);
    EXPECT_TRUE(die.moving());
}

INSTANTIATE_TEST_SUITE_P(EqualDraws, DieTick,
                         ::testing::Values(TickCase{1, 1, 2}, TickCase{2, 2, 1}, TickCase{3, 3, 2},
                                           TickCase{4, 4, 3}, TickCase{5, 5, 4},
                                           TickCase{6, 6, 5}));
INSTANTIATE_TEST_SUITE_P(OtherDraws, DieTick,
                         ::testing::Values(TickCase{2, 1, 1}, TickCase{1, 6, 6}, TickCase{6, 1, 1},
                                           TickCase{3, 4, 4}, TickCase{4, 3, 3},
                                           TickCase{5, 2, 2}));

// Clearing the turning flag leaves the face alone; the next tick draws one
// last face and the die halts there, drawing nothing more.
TEST(Die, StopTakesEffectAtTheNextTick)
{
    ScriptedRandom random({4, 6, 3});
    Die die;
    die.startTurning();
    die.tick(random);
    ASSERT_EQ(die.face(), 4);
    die.requestStop();
    EXPECT_FALSE(die.turning());
    EXPECT_TRUE(die.moving());
    EXPECT_EQ(die.face(), 4);

    EXPECT_TRUE(die.tick(random));
    EXPECT_EQ(die.face(), 6);
    EXPECT_FALSE(die.moving());

    EXPECT_FALSE(die.tick(random));
    EXPECT_EQ(die.face(), 6);
    EXPECT_EQ(random.used(), 2u);
}

// A die that was never started ignores ticks and shows 1 until set.
TEST(Die, StillDieIgnoresTicksAndStartsOnOne)
{
    ScriptedRandom random({5});
    Die die;
    EXPECT_EQ(die.face(), 1);
    EXPECT_FALSE(die.tick(random));
    EXPECT_EQ(die.face(), 1);
    die.requestStop();
    EXPECT_FALSE(die.tick(random));
    EXPECT_EQ(random.used(), 0u);
}

// Setting a face shows it at once; faces outside 1..6 are ignored; a
// turning die replaces the set face at its next tick by the usual rule.
TEST(Die, SetFaceShowsAtOnceAndATurningDieReplacesIt)
{
    ScriptedRandom random({3});
    Die die;
    die.setFace(5);
    EXPECT_EQ(die.face(), 5);
    for (int bad : {0, 7, -1})
        die.setFace(bad);
    EXPECT_EQ(die.face(), 5);
    die.startTurning();
    die.setFace(3);
    EXPECT_EQ(die.face(), 3);
    die.tick(random);
    EXPECT_EQ(die.face(), 2);
}

// The game's source is uniform over 1..6 and the same seed gives the same
// faces: over 60,000 draws each face comes up within 5 % of a sixth.
TEST(SeededRandom, DrawsEveryFaceEvenlyAndRepeatsForASeed)
{
    SeededRandom a(12345u);
    SeededRandom b(12345u);
    std::array<int, 7> count{};
    for (int i = 0; i < 60000; ++i) {
        const int v = a.drawFace();
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        ASSERT_EQ(b.drawFace(), v);
        ++count[v];
    }
    for (int f = 1; f <= 6; ++f) {
        EXPECT_GT(count[f], 9500) << "face " << f;
        EXPECT_LT(count[f], 10500) << "face " << f;
    }
    EXPECT_LT(SeededRandom::timeOfDayMilliseconds(), 24ull * 60 * 60 * 1000);
}

struct WordsCase
{
    const char *name;
    std::vector<std::uint64_t> words; // the source's words in order
    int face;
    std::size_t used; // words taken before the face
};

std::ostream &operator<<(std::ostream &out, const WordsCase &c)
{
    return out << c.name;
}

class FairFace : public ::testing::TestWithParam<WordsCase>
{
};

// A word is the face one more than its remainder by six; the words at the
// top of the range, past the last whole six, are drawn again.
TEST_P(FairFace, SkipsTheWordsThatCannotBeSharedEvenly)
{
    const WordsCase &c = GetParam();
    std::size_t next = 0;
    const int face =
        fairFace([&] { return next < c.words.size() ? c.words[next++] : std::uint64_t{0}; });
    EXPECT_EQ(face, c.face);
    EXPECT_EQ(next, c.used);
}

constexpr std::uint64_t kLimit = (~std::uint64_t{0} / 6) * 6; // the first word drawn again

INSTANTIATE_TEST_SUITE_P(
    Words, FairFace,
    ::testing::Values(WordsCase{"Zero", {0}, 1, 1}, WordsCase{"Five", {5}, 6, 1},
                      WordsCase{"Six", {6}, 1, 1}, WordsCase{"LastKept", {kLimit - 1}, 6, 1},
                      WordsCase{"FirstDrawnAgain", {kLimit, 14}, 3, 2},
                      WordsCase{"HighestDrawnAgain", {~std::uint64_t{0}, kLimit + 3, 9}, 4, 3}),
    test::CaseName());

// --- The roll button, the dice and the holds inside a game -----------------

std::unique_ptr<ScriptedRandom> script(std::vector<int> draws, ScriptedRandom **keep)
{
    auto r = std::make_unique<ScriptedRandom>(std::move(draws));
    *keep = r.get();
    return r;
}

// A start press turns every unheld die, disables the holds (keeping their
// ticks), clears the extra mark and the undo item, and counts nothing; the
// stop press counts one roll and lets the dice take one last face each.
TEST(RollButton, StartTurnsUnheldDiceAndOnlyTheStopCounts)
{
    ScriptedRandom *random = nullptr;
    // After the first roll only dice 1, 3 and 5 turn: one tick while turning,
    // one last tick after the stop.
    Game g(script({2, 3, 4, 5, 6, 1, 6, 5, 4, 3, 2, 1, 5, 5, 5}, &random));
    test::roll(g); // one last tick each: 2, 3, 4, 5, 6
    g.setDiceFaces({1, 2, 3, 4, 5});
    ASSERT_EQ(g.enterScore(Category::Chance), EntryOutcome::Entered);
    ASSERT_TRUE(g.undoEnabled());
    g.setHold(1, true);
    g.setHold(3, true);

    State expected = State::of(g);
    ASSERT_TRUE(g.pressRoll());
    expected.rollState = RollState::Turning;
    expected.undoEnabled = false;
    for (int i : {0, 2, 4})
        expected.turning[i] = expected.moving[i] = true;
    for (auto &h : expected.hold)
        h.enabled = false;
    EXPECT_EQ(test::diff(expected, State::of(g)), "");

    const std::size_t drawn = random->used();
    EXPECT_EQ(g.tickDice(), 0b10101u);
    EXPECT_EQ(random->used(), drawn + 3);
    EXPECT_EQ(g.die(1).face(), 2);
    EXPECT_EQ(g.die(3).face(), 4);

    ASSERT_TRUE(g.pressRoll());
    EXPECT_EQ(g.fields().rollcounter, 1);
    EXPECT_EQ(g.rollState(), RollState::Ready);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(g.die(i).turning()) << i;
        EXPECT_TRUE(g.hold(i).enabled) << i;
        EXPECT_EQ(g.hold(i).ticked, i == 1 || i == 3) << i;
    }
    const DiceValues atStop = g.diceValues();
    test::settle(g);
    for (int i : {0, 2, 4})
        EXPECT_NE(g.die(i).face(), atStop[i]) << "the face at the stop is not the result";
    EXPECT_EQ(g.die(1).face(), 2);
    EXPECT_EQ(g.die(3).face(), 4);
}

// With every hold ticked a start turns no die, yet the stop counts a roll.
TEST(RollButton, AllHeldStillCountsTheRoll)
{
    Game g(7u);
    test::roll(g);
    const DiceValues faces = g.diceValues();
    for (int i = 0; i < 5; ++i)
        g.setHold(i, true);
    ASSERT_TRUE(g.pressRoll());
    EXPECT_FALSE(g.anyDieMoving());
    ASSERT_TRUE(g.pressRoll());
    EXPECT_EQ(g.fields().rollcounter, 2);
    EXPECT_EQ(g.diceValues(), faces);
}

class RollCount : public ::testing::TestWithParam<int>
{
};

// Each stop counts one roll and leaves the button ready to start the next;
// the third stop hides the roll button and unticks and disables every hold.
TEST_P(RollCount, FollowsTheStops)
{
    const int stops = GetParam();
    Game g(3u);
    for (int i = 0; i < stops; ++i) {
        test::roll(g);
        g.setHold(i, true);
    }
    EXPECT_EQ(g.fields().rollcounter, stops);
    EXPECT_EQ(g.rollState(), RollState::Ready);
    EXPECT_EQ(g.rollShown(), stops < 3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g.hold(i).enabled, stops == 1 || stops == 2) << i;
        EXPECT_EQ(g.hold(i).ticked, i < stops && stops < 3) << i;
    }
    EXPECT_EQ(g.pressRoll(), stops < 3);
}

INSTANTIATE_TEST_SUITE_P(NoneToThree, RollCount, ::testing::Values(0, 1, 2, 3));

// Ticks made after the first roll hold their dice through the second and
// third rolls; while the dice turn the boxes are disabled and refuse ticks.
TEST(Holds, SurviveFromRollToRollAndAreLockedWhileTurning)
{
    Game g(11u);
    test::roll(g);
    g.toggleHold(0);
    g.toggleHold(4);
    const DiceValues first = g.diceValues();
    ASSERT_TRUE(g.pressRoll());
    g.toggleHold(0);
    g.setHold(2, true);
    EXPECT_TRUE(g.hold(0).ticked);
    EXPECT_FALSE(g.hold(2).ticked);
    ASSERT_TRUE(g.pressRoll());
    test::settle(g);
    ASSERT_TRUE(g.pressRoll());
    ASSERT_TRUE(g.pressRoll());
    test::settle(g);
    EXPECT_EQ(g.fields().rollcounter, 3);
    EXPECT_EQ(g.die(0).face(), first[0]);
    EXPECT_EQ(g.die(4).face(), first[4]);
    g.toggleHold(1);
    EXPECT_FALSE(g.hold(1).ticked) << "holds are disabled after the third roll";
}

class DieClick : public ::testing::TestWithParam<int>
{
};

// While the dice turn, a click stops that die alone: it takes one last face
// at the next tick and halts while the others go on; the roll counts only
// at the next press.
TEST_P(DieClick, StopsOnlyThatDie)
{
    const int die = GetParam();
    Game g(5u);
    ASSERT_TRUE(g.pressRoll());
    g.tickDice();
    State expected = State::of(g);
    g.stopDie(die);
    expected.turning[die] = false;
    EXPECT_EQ(test::diff(expected, State::of(g)), "");

    const int before = g.die(die).face();
    g.tickDice();
    EXPECT_NE(g.die(die).face(), before);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g.die(i).moving(), i != die) << i;
    const int stopped = g.die(die).face();
    g.tickDice();
    EXPECT_EQ(g.die(die).face(), stopped);
    EXPECT_EQ(g.fields().rollcounter, 0);
    ASSERT_TRUE(g.pressRoll());
    EXPECT_EQ(g.fields().rollcounter, 1);
}

INSTANTIATE_TEST_SUITE_P(Dice, DieClick, ::testing::Values(0, 2, 3, 4));

// A click on a die does nothing while the roll state is ready, nor on a
// held die that is not turning, nor for an index beyond the five dice.
TEST(DieClick, ChangesNothingWhenTheDieIsNotTurning)
{
    Game g(9u);
    const State fresh = State::of(g);
    for (int i = -1; i <= 5; ++i)
        g.stopDie(i);
    g.tickDice();
    EXPECT_EQ(test::diff(fresh, State::of(g)), "");

    test::roll(g);
    g.setHold(2, true);
    ASSERT_TRUE(g.pressRoll());
    const State turning = State::of(g);
    g.stopDie(2);
    EXPECT_EQ(test::diff(turning, State::of(g)), "");
}

struct HandCase
{
    const char *name;
    const char *moves; // r a roll, sN die N set to another face, =N die N set to its own
                       // face, xN die N set to 7, hN hold N, p a press, t a tick, n a new game
    bool setByHand;
};

class SetByHand : public ::testing::TestWithParam<HandCase>
{
};

// The game says whether the faces shown were last put there by hand: a face
// set that changes a die marks them; rolling that die, a tick that replaces
// its face, or a new game forgets it; a held die keeps it across a roll.
TEST_P(SetByHand, FollowsTheLastHandOnTheDice)
{
    Game g(21u);
    const std::string moves = GetParam().moves;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const char move = moves[i];
        const int die = i + 1 < moves.size() ? moves[i + 1] - '0' : 0;
        switch (move) {
        case 'r':
            test::roll(g);
            break;
        case 's':
            g.setDieFace(die, g.die(die).face() % 6 + 1);
            break;
        case '=':
            g.setDieFace(die, g.die(die).face());
            break;
        case 'x':
            g.setDieFace(die, 7);
            break;
        case 'h':
            g.setHold(die, true);
            break;
        case 'p':
            g.pressRoll();
            break;
        case 't':
            g.tickDice();
            break;
        case 'n':
            g.newGame();
            break;
        default:
            continue;
        }
    }
    EXPECT_EQ(g.diceSetByHand(), GetParam().setByHand);
}

INSTANTIATE_TEST_SUITE_P(Game, SetByHand,
                         ::testing::Values(HandCase{"fresh", "", false},
                                           HandCase{"rolled", "r", false},
                                           HandCase{"setAfterARoll", "r s0", true},
                                           HandCase{"setToTheSameFace", "r =2", false},
                                           HandCase{"setOutsideTheFaces", "r x4", false},
                                           HandCase{"setThenRolled", "r s3 r", false},
                                           HandCase{"setThenHeldAndRolled", "r s3 h3 r", true},
                                           HandCase{"otherDieHeldAndRolled", "r s3 h1 r", false},
                                           HandCase{"setWhileTurningThenTicked", "r p s0 t", false},
                                           HandCase{"setThenNewGame", "r s0 n", false}),
                         test::CaseName());

} // namespace
} // namespace kwintessa
