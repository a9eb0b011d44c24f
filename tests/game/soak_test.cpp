// A seeded soak of the game model: ten thousand complete games played at
// random (holds, clicks on turning dice, clock ticks, entries in any
// category, undos, faces put on the dice, new games at
// random moments). After every step the state must keep the invariants of
// a game, and each operation must have changed exactly what it may change.

#include "gametestsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

namespace kwintessa {
namespace {

using test::State;

// Plays random actions on a Game and predicts the outcome of each one separately. In Soak::run,
// playOneStep chooses an action from the last observed state; the action's method builds the
// expected State, calls the Game, observes it into m_after and returns the differences as text.
// run then makes m_after the current state and puts it through invariants, which judges one state
// without its history. An empty text means no fault, and the first other text ends the run.
// m_beforeEntry links an entry to a later undo.
constexpr int kCompleteGames = 10000;
// The seed is fixed so that the game and step numbers in a fault text lead back to the same spot
// on the next run.
constexpr std::uint64_t kSeed = 0x6b77696e74657373ull;

// Gathers each broken rule instead of stopping at the first, so one fault text shows how far the
// damage reaches.
std::string invariants(const State &s)
{
    std::string err;
    const auto fail = [&](const char *what) {
        err += what;
        err += "; ";
    };
    const GameFields &f = s.f;
    int used = 0;
    int top = 0;
    int bottom = 0;
    for (int id = 1; id <= 13; ++id) {
        const CategorySlot &c = s.category[id - 1];
        if (c.open) {
            if (c.score != 0)
                fail("an open category holds a score");
            continue;
        }
        // A category entered with 0 is still used up, which is why the open flag decides here and
        // not the score.
        ++used;
        (id <= 6 ? top : bottom) += c.score;
    }
    if (f.turncounter != used)
        fail("turncounter differs from the number of used categories");
    if (f.topsum != top)
        fail("topsum differs from the sum of the upper entries");
    if (f.bottomtotal != bottom)
        fail("bottomtotal differs from the sum of the lower entries");
    // An upper sum of 62 gives 0 and 63 gives 35.
    if (f.topbonus != (f.topsum >= 63 ? 35 : 0))
        fail("topbonus is not 35 exactly when topsum is 63 or more");
    if (f.toptotal != f.topsum + f.topbonus)
        fail("toptotal is not topsum + topbonus");
    if (f.finalscore != s.extraCount * 100 + f.bottomtotal + f.toptotal)
        fail("finalscore is not extras * 100 + bottomtotal + toptotal");
    // The five-of-a-kind entry takes one of the thirteen turns, which leaves twelve that can count
    // an extra.
    if (s.extraCount < 0 || s.extraCount > 12)
        fail("extra count outside 0..12");
    const CategorySlot &quintak = s.category[categoryId(Category::Quintak) - 1];
    if (f.quintakscored != (!quintak.open && quintak.score == 50))
        fail("quintakscored differs from the five-of-a-kind category holding 50");
    if (s.extraCount > 0 && !f.quintakscored)
        fail("an extra counted without 50 in the five-of-a-kind category");
    if (f.rollcounter < 0 || f.rollcounter > 3)
        fail("rollcounter outside 0..3");
    // Both may be hidden: after a third roll the turn waits for an entry.
    if (s.rollShown && s.newgameShown)
        fail("roll and new-game buttons both shown");
    const bool holdsOff = std::all_of(s.hold.begin(), s.hold.end(),
                                      [](const Hold &h) { return !h.enabled && !h.ticked; });
    // Weaker than holdsOff: a die held through a roll keeps its tick while its hold is disabled.
    const bool holdsDisabled =
        std::none_of(s.hold.begin(), s.hold.end(), [](const Hold &h) { return h.enabled; });
    if (f.rollcounter == 3 && (s.rollShown || !holdsOff || s.rollState != RollState::Ready))
        fail("after the third roll the roll button or a hold is still usable");
    if (f.turncounter == 13 && (s.rollShown || !s.newgameShown))
        fail("a finished game shows the roll button or hides the new-game button");
    // The limit is 12 and not 13 because undoing the thirteenth entry leaves the button shown.
    if (s.newgameShown && f.turncounter < 12)
        fail("the new-game button is shown in a game far from its end");
    if (s.rollState == RollState::Turning && !holdsDisabled)
        fail("a hold is enabled while the dice turn");
    // turncounter is tested first, so scoretype serves as an index only after an entry has been
    // made; at() throws if it is out of range.
    if (s.undoEnabled && (f.turncounter < 1 || s.category.at(f.scoretype - 1).open))
        fail("undo is enabled with no entry to take back");
    for (int i = 0; i < 5; ++i) {
        if (s.face[i] < 1 || s.face[i] > 6)
            fail("a die face outside 1..6");
        // The reverse is allowed: a die that was stopped still moves until its last tick.
        if (s.turning[i] && !s.moving[i])
            fail("a turning die takes no ticks");
    }
    return err;
}

// Good for one call of run, because the tallies and the count of complete games are not reset.
class Soak
{
public:
    explicit Soak(std::uint64_t seed) : m_rng(seed), m_game(m_rng()) {}

    // Plays until `games` games have reached their thirteenth entry; returns
    // the first fault found, or an empty text.
    std::string run(int games)
    {
        m_state = State::of(m_game);
        // Checks the fresh game before any action, so a bad start is not blamed on the first step.
        std::string err = invariants(m_state);
        for (long step = 0; err.empty(); ++step) {
            if (m_complete >= games)
                return std::string();
            // For 10,000 games the limit is 20 million steps; without it a game that stopped
            // making progress would loop for ever.
            if (step > 2000L * games)
                return "the games do not come to an end";
            const char *action = "";
            err = playOneStep(action);
            // Relies on each action having called observe; otherwise m_after would be stale. It is
            // copied even after a fault, so that invariants can add its findings to the same text.
            m_state = m_after;
            err += invariants(m_state);
            if (!err.empty())
                err = "game " + std::to_string(m_games) + ", step " + std::to_string(step) + " (" +
                      action + "): " + err;
        }
        return err;
    }

    // Tallies of the rarer situations. Undo does not lower them, so they count events and not the
    // standing of a game.
    int extrasCounted = 0;
    int undos = 0;
    int undosOfAFinishedGame = 0;
    int entriesWhileTurning = 0;
    int refusals = 0;
    int newGamesMidway = 0;

private:
    // Gives 0..n-1, so n must be above 0. chance(450) holds for 0..449 out of 1000, that is 45% of
    // the time.
    int pick(int n) { return static_cast<int>(m_rng() % static_cast<std::uint64_t>(n)); }
    bool chance(int perMille) { return pick(1000) < perMille; }

    // The state after an action; each action observes the game once.
    const State &observe()
    {
        m_after = State::of(m_game);
        return m_after;
    }

    std::string playOneStep(const char *&action)
    {
        const bool over = m_state.f.turncounter == 13;
        // Ticks take under half of the steps while a die moves, so that other actions also fall on
        // moving dice.
        if (m_game.anyDieMoving() && chance(450)) {
            action = "tick";
            return tick();
        }
        // What is left, 0.75 x 0.30 or 22.5% when undo is enabled, falls through to the ordinary
        // actions, so presses and entries are tried on a finished game too.
        if (over) {
            if (chance(250) && m_game.undoEnabled()) {
                action = "undo after the end";
                return undo();
            }
            if (chance(700)) {
                action = "new game after the end";
                return newGame();
            }
        } else if (chance(1)) {
            // Kept rare because each restart throws away progress towards the thirteenth entry
            // that run waits for.
            action = "new game midway";
            ++newGamesMidway;
            return newGame();
        }
        // The bands below give 30% presses, 16% holds, 6% die clicks, 28% entries, 6% undos and
        // 14% new faces, before the two adjustments that follow.
        int r = pick(1000);
        // Mostly roll before the first entry of a turn, and enter once the
        // roll button is gone; a few refusals and hidden presses are enough.
        if (r >= 520 && r < 800 && m_state.f.rollcounter == 0 && !chance(150))
            r = 0;
        // Must come second: an entry just turned into a press mostly becomes an entry again if the
        // button is hidden, as in a finished game.
        if (r < 300 && !m_state.rollShown && !chance(200))
            r = 520;
        if (r < 300) {
            action = "roll press";
            return rollPress();
        }
        if (r < 460) {
            action = "hold";
            return hold();
        }
        if (r < 520) {
            action = "die click";
            return dieClick();
        }
        if (r < 800) {
            action = "entry";
            return entry();
        }
        if (r < 860) {
            action = "undo";
            return undo();
        }
        action = "faces";
        return faces();
    }

    // The new faces are random and cannot be predicted, so they are taken over from the result
    // once each is known to differ from the old one. The rest of the state is predicted in full.
    std::string tick()
    {
        const State before = m_state;
        const unsigned changed = m_game.tickDice();
        const State &after = observe();
        State expected = before;
        std::string err;
        for (int i = 0; i < 5; ++i) {
            const bool moved = before.moving[i];
            if (moved && after.face[i] == before.face[i])
                err += "a moving die kept its face; ";
            // Bit i stands for die i: with dice 0 and 3 moving, changed must be 1 + 8 = 9.
            if (moved != (((changed >> i) & 1u) != 0))
                err += "the changed bits do not name the moving dice; ";
            if (moved) {
                expected.face[i] = after.face[i];
                // A die still turning goes on moving; one already stopped shows this last new face
                // and then rests.
                expected.moving[i] = before.turning[i];
            }
        }
        return err + test::diff(expected, after);
    }

    std::string rollPress()
    {
        const State before = m_state;
        const bool pressed = m_game.pressRoll();
        const State &after = observe();
        if (!before.rollShown)
            return pressed ? "a hidden roll button took a press; " : test::diff(before, after);
        if (!pressed)
            return "the shown roll button refused a press; ";
        State expected = before;
        // A press that is taken also ends the chance to undo the last entry.
        expected.f.extrathisturn = false;
        expected.undoEnabled = false;
        if (before.rollState == RollState::Ready) {
            expected.rollState = RollState::Turning;
            for (int i = 0; i < 5; ++i) {
                expected.hold[i].enabled = false;
                if (!before.hold[i].ticked)
                    expected.turning[i] = expected.moving[i] = true;
            }
        } else {
            expected.rollState = RollState::Ready;
            // Only turning is cleared. moving stays set, since each stopped die has one more tick
            // to take.
            expected.turning.fill(false);
            // A roll counts when the dice stop, not when they start.
            expected.f.rollcounter = before.f.rollcounter + 1;
            for (Hold &h : expected.hold)
                h.enabled = true;
            // Has to follow the loop that enables the holds, or they would end up enabled after
            // the third roll. After the first two stops the ticks remain.
            if (expected.f.rollcounter == 3) {
                expected.rollShown = false;
                expected.untickAndDisableHolds();
            }
        }
        return test::diff(expected, after);
    }

    std::string hold()
    {
        int i = pick(5);
        if (m_greedy) {
            // Hold the dice of the most frequent face, to meet five equal dice often.
            std::array<int, 7> count{};
            for (int f : m_state.face)
                ++count[f];
            // Faces start at 1, so count[0] is skipped. A tie goes to the lower face: 2 2 5 5 1
            // holds the twos.
            const int best = int(std::max_element(count.begin() + 1, count.end()) - count.begin());
            // Finds the first die whose tick is not as wanted, as one step toggles one hold. If
            // none is found, the random pick stands.
            for (int k = 0; k < 5; ++k) {
                if ((m_state.face[k] == best) != m_state.hold[k].ticked) {
                    i = k;
                    break;
                }
            }
        }
        State expected = m_state;
        if (expected.hold[i].enabled)
            expected.hold[i].ticked = !expected.hold[i].ticked;
        m_game.toggleHold(i);
        return test::diff(expected, observe());
    }

    std::string dieClick()
    {
        const int i = pick(7) - 1; // -1 and 5 are no dice
        State expected = m_state;
        // A click stops a die only while the roll is turning; at other times, or for an index that
        // is no die, nothing may change.
        if (i >= 0 && i < 5 && m_state.rollState == RollState::Turning)
            expected.turning[i] = false;
        m_game.stopDie(i);
        return test::diff(expected, observe());
    }

    int chooseCategory()
    {
        std::array<int, 13> open{};
        int n = 0;
        for (int id = 1; id <= 13; ++id) {
            if (m_state.category[id - 1].open)
                open[n++] = id;
        }
        const bool fiveEqual = allEqual(m_state.face);
        // Takes the 50 as soon as it can, because later extras depend on it.
        if (m_greedy && fiveEqual && m_state.category[categoryId(Category::Quintak) - 1].open)
            return categoryId(Category::Quintak);
        // With no category open the answer is one already used, so the entry is expected to be
        // ignored, and the modulo by 0 is avoided.
        return n == 0 ? categoryId(Category::Ace) : open[m_rng() % static_cast<unsigned>(n)];
    }

    std::string entry()
    {
        // One entry in ten draws an id from -1 to 14, which reaches used categories and unknown
        // ids on both sides.
        const int id = chance(100) ? pick(16) - 1 : chooseCategory();
        const State before = m_state;
        const EntryOutcome outcome = m_game.enterScore(static_cast<Category>(id));
        const State &after = observe();
        // Comes before the check for a first roll: such an entry is ignored even at rollcounter 0
        // and leaves the holds alone. The range test also guards the index.
        if (id < 1 || id > 13 || !before.category[id - 1].open) {
            if (outcome != EntryOutcome::Ignored)
                return "an entry into a used or unknown category was taken; ";
            return test::diff(before, after);
        }
        if (before.f.rollcounter == 0) {
            ++refusals;
            if (outcome != EntryOutcome::Refused)
                return "an entry before the first roll was not refused; ";
            State expected = before;
            expected.untickAndDisableHolds();
            return test::diff(expected, after);
        }
        const bool last = before.f.turncounter == 12;
        if (outcome != (last ? EntryOutcome::GameOver : EntryOutcome::Entered))
            return "an entry gave the wrong outcome; ";
        if (before.rollState == RollState::Turning)
            ++entriesWhileTurning;

        const DiceValues &dice = before.face;
        const int score = test::scoreByCounts(static_cast<Category>(id), dice);
        // Uses the mark from before the entry, so the 50 itself earns no extra. The score does not
        // matter: five fives in the small straight give 0 and still count one.
        const bool extra =
            before.f.quintakscored && allEqual(dice) && id != categoryId(Category::Quintak);
        extrasCounted += extra ? 1 : 0;
        State expected = before;
        GameFields &f = expected.f;
        f.scoretype = id;
        f.undorollcounter = before.f.rollcounter;
        expected.undoEnabled = true;
        // Only the ticks go. Holds enabled by a first or second roll stay usable at the start of
        // the next turn.
        for (Hold &h : expected.hold)
            h.ticked = false;
        if (extra) {
            expected.extraCount = std::min(12, expected.extraCount + 1);
            f.extrathisturn = true;
        }
        if (id >= categoryId(Category::ThreeOfAKind) && id <= categoryId(Category::LargeStraight)) {
            const DiceValues s = sorted(dice);
            std::copy(s.begin(), s.end(), f.sorteddice.begin());
        }
        expected.category[id - 1] = CategorySlot{false, score};
        f.quintakscored = f.quintakscored || (id == categoryId(Category::Quintak) && score == 50);
        ++f.turncounter;
        if (id <= categoryId(Category::Six)) {
            f.topsum += score;
            // With 62 in the upper part, an Ace entry of 1 makes topsum 63, topbonus 35 and
            // toptotal 98.
            f.topbonus = f.topsum >= 63 ? 35 : f.topbonus;
            f.toptotal = f.topsum + f.topbonus;
        } else {
            f.bottomtotal += score;
        }
        f.finalscore = expected.extraCount * 100 + f.bottomtotal + f.toptotal;
        // rollState is left alone, so after an entry on turning dice the next stop is roll one of
        // the new turn.
        f.rollcounter = 0;
        expected.rollShown = !last;
        expected.newgameShown = last;

        // Saved only for an entry that was taken, so ignored and refused entries do not disturb
        // what undo returns to.
        m_beforeEntry = before;
        // A game counts once, even if its last entry is undone and made again.
        if (last && !m_finished) {
            m_finished = true;
            ++m_complete;
        }
        return test::diff(expected, after);
    }

    std::string undo()
    {
        const State before = m_state;
        const bool undone = m_game.undoLastEntry();
        const State &after = observe();
        if (!before.undoEnabled)
            return undone ? "an undo was taken while disabled; " : test::diff(before, after);
        if (!undone)
            return "an enabled undo did nothing; ";
        ++undos;
        undosOfAFinishedGame += before.f.turncounter == 13 ? 1 : 0;
        // The sheet returns to where it stood before the entry; the dice,
        // holds and buttons stay as they are now.
        State expected = before;
        const GameFields &b = m_beforeEntry.f;
        // Of what an entry changes in these fields, scoretype, undorollcounter, sorteddice and
        // extrathisturn are not put back.
        GameFields &f = expected.f;
        f.turncounter = b.turncounter;
        f.rollcounter = b.rollcounter;
        f.topsum = b.topsum;
        f.topbonus = b.topbonus;
        f.toptotal = b.toptotal;
        f.bottomtotal = b.bottomtotal;
        f.finalscore = b.finalscore;
        f.quintakscored = b.quintakscored;
        expected.category = m_beforeEntry.category;
        // The extra count steps back while the extra mark stands. The mark
        // lasts until the next press of the roll button, so an undo after a
        // re-entry that counted no extra still takes one off (never below 0).
        expected.extraCount = std::max(0, before.extraCount - (before.f.extrathisturn ? 1 : 0));
        // The old finalscore already holds 100 for each extra of that time. If the count ends one
        // lower than it was then, 100 comes off and the total still adds up.
        f.finalscore += (expected.extraCount - m_beforeEntry.extraCount) * 100;
        expected.undoEnabled = false;
        // The entry had shown the roll button for a new turn; back at three rolls it must be
        // hidden again.
        if (f.rollcounter == 3) {
            expected.rollShown = false;
            expected.untickAndDisableHolds();
        }
        return test::diff(expected, after);
    }

    std::string newGame()
    {
        const State before = m_state;
        m_game.newGame();
        const State &after = observe();
        // Starts from the old state, so what is not reset below, such as rollState, turning and
        // moving, must survive a new game.
        State expected = before;
        GameFields &f = expected.f;
        f.turncounter = f.rollcounter = 0;
        f.topsum = f.topbonus = f.toptotal = f.bottomtotal = f.finalscore = 0;
        f.sorteddice.fill(0);
        f.quintakscored = false;
        expected.rollShown = true;
        expected.newgameShown = false;
        expected.face.fill(1);
        expected.untickAndDisableHolds();
        expected.category.fill(CategorySlot{});
        expected.extraCount = 0;
        expected.undoEnabled = false;

        ++m_games;
        m_finished = false;
        // About half of the later games are played greedily; the first one is not.
        m_greedy = chance(500);
        return test::diff(expected, after);
    }

    std::string faces()
    {
        DiceValues v{};
        const int same = 1 + pick(6);
        // Five equal dice come up by chance in 6 of 7,776 rolls, too seldom to test extras well,
        // so they are forced 60% of the time.
        const bool fiveEqual = chance(600);
        for (int &x : v)
            x = fiveEqual ? same : 1 + pick(6);
        State expected = m_state;
        expected.face = v;
        m_game.setDiceFaces(v);
        return test::diff(expected, observe());
    }

    // Must stay declared before m_game, which draws its seed from it; members are initialised in
    // the order of declaration.
    std::mt19937_64 m_rng;
    Game m_game;
    State m_state;
    State m_after;
    // Meaningful only while undo is enabled.
    State m_beforeEntry;
    int m_complete = 0;
    int m_games = 1;
    bool m_finished = false;
    bool m_greedy = false;
};

// Ten thousand complete games, each step checked; the soak must also have
// met every situation it checks at least once.
TEST(Soak, RandomGamesKeepEveryInvariant)
{
    Soak soak(kSeed);
    const std::string err = soak.run(kCompleteGames);
    // Stops here on a fault, since a run cut short could leave the tallies below at 0 for that
    // reason alone.
    ASSERT_EQ(err, "") << "seed " << kSeed;
    EXPECT_GT(soak.extrasCounted, 0);
    EXPECT_GT(soak.undos, 0);
    EXPECT_GT(soak.undosOfAFinishedGame, 0);
    EXPECT_GT(soak.entriesWhileTurning, 0);
    EXPECT_GT(soak.refusals, 0);
    EXPECT_GT(soak.newGamesMidway, 0);
}

} // namespace
} // namespace kwintessa
