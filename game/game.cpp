/*
 * Runs a game's turns of rolling, holding, scoring and undoing. Presses of the roll button
 * alternately start and stop the dice, while the owner's clock calls tickDice() to change the
 * faces. An entry is accepted only after a counted roll; it scores the faces shown, closes its
 * category and sets the roll count back to zero. Its category and roll count stay stored so that
 * one undo can reverse it, until the next roll press or new game withdraws that chance.
 */
#include "game.h"

#include <algorithm>

namespace kwintessa {

Game::Game() : Game(std::make_unique<SeededRandom>()) {}

Game::Game(std::uint64_t seed) : Game(std::make_unique<SeededRandom>(seed)) {}

Game::Game(std::unique_ptr<RandomSource> random) : m_random(std::move(random))
{
    // tickDice() dereferences the source without a check, so a null one is replaced here.
    if (!m_random)
        m_random = std::make_unique<SeededRandom>();
    setUpFirstGame();
}

DiceValues Game::diceValues() const
{
    DiceValues v{};
    for (int i = 0; i < 5; ++i)
        v[i] = m_dice[i].face();
    return v;
}

// Can stay true after m_rollState is back to Ready: a die told to stop still takes one last tick.
bool Game::anyDieMoving() const
{
    return std::any_of(m_dice.begin(), m_dice.end(), [](const Die &d) { return d.moving(); });
}

void Game::setUpFirstGame()
{
    // The window as laid out: roll button ready and shown, every category
    // open with 0, the dice on 1 and still.
    m_rollState = RollState::Ready;
    m_rollShown = true;
    for (Die &d : m_dice) {
        d = Die();
    }
    m_categories.fill(CategorySlot{});

    m_undoEnabled = false;
    resetSheet();
    m_f.rollcounter = 0;
    disableHolds();
    m_extraCount = 0;
    m_f.quintakscored = false;
    m_f.sorteddice.fill(0);
    m_newgameShown = false;
}

void Game::resetSheet()
{
    m_f.topsum = 0;
    m_f.toptotal = 0;
    m_f.bottomtotal = 0;
    m_f.finalscore = 0;
    m_f.topbonus = 0;
    m_f.turncounter = 0;
}

// m_rollState is left alone: if the dice are turning, the next press stops them and counts as the
// first roll of the new game.
void Game::newGame()
{
    resetSheet();
    disableHolds();
    m_extraCount = 0;
    m_f.quintakscored = false;
    m_f.sorteddice.fill(0);
    m_newgameShown = false;
    resetrollcounter();
    m_categories.fill(CategorySlot{});
    for (Die &d : m_dice)
        d.setFace(1); // turning dice keep turning
    m_setByHand = 0;
    m_undoEnabled = false;
}

// A roll takes two presses, start and stop, so in a turn of three rolls the sixth press hides the
// button. Later presses return false until an entry or a new game shows it again.
bool Game::pressRoll()
{
    if (!m_rollShown)
        return false;
    m_f.extrathisturn = false;
    m_undoEnabled = false;
    if (m_rollState == RollState::Ready) {
        // A start counts nothing: the press ends here.
        rollStep();
        return true;
    }
    rollStep();
    if (m_f.rollcounter == 3) {
        m_rollShown = false;
        disableHolds();
    }
    return true;
}

void Game::rollStep()
{
    if (m_rollState == RollState::Ready) {
        for (int i = 0; i < 5; ++i) {
            // A held die keeps its face, and with it any set-by-hand mark.
            if (!m_holds[i].ticked) {
                m_dice[i].startTurning();
                m_setByHand &= ~(1u << i);
            }
        }
        m_rollState = RollState::Turning;
        // Holds are locked while the dice turn, but their ticks survive into the next roll.
        for (Hold &h : m_holds)
            h.enabled = false;
        return;
    }
    for (Die &d : m_dice)
        d.requestStop();
    m_rollState = RollState::Ready;
    for (Hold &h : m_holds)
        h.enabled = true;
    ++m_f.rollcounter;
}

// Stopping dice one by one does not end the roll: m_rollState stays Turning until a roll press
// counts it.
void Game::stopDie(int index)
{
    if (index < 0 || index >= 5)
        return;
    if (m_rollState == RollState::Turning)
        m_dice[index].requestStop();
}

// Bit i of the result stands for die i: changes in dice 0 and 3 give 1 + 8 = 9. A drawn face is no
// longer one set by hand, so the same bits leave m_setByHand.
unsigned Game::tickDice()
{
    unsigned changed = 0;
    for (int i = 0; i < 5; ++i) {
        if (m_dice[i].tick(*m_random))
            changed |= 1u << i;
    }
    m_setByHand &= ~changed;
    return changed;
}

void Game::toggleHold(int index)
{
    if (index >= 0 && index < 5)
        setHold(index, !m_holds[index].ticked);
}

void Game::setHold(int index, bool ticked)
{
    if (index >= 0 && index < 5 && m_holds[index].enabled)
        m_holds[index].ticked = ticked;
}

void Game::rolldicefirst()
{
    disableHolds();
}

void Game::resetrollcounter()
{
    m_f.rollcounter = 0;
    m_rollShown = true;
}

void Game::disableHolds()
{
    for (Hold &h : m_holds) {
        h.enabled = false;
        h.ticked = false;
    }
}

void Game::untickHolds()
{
    for (Hold &h : m_holds)
        h.ticked = false;
}

void Game::endofgame()
{
    m_rollShown = false;
    m_newgameShown = true;
}

void Game::sortdice()
{
    const DiceValues s = sorted(diceValues());
    std::copy(s.begin(), s.end(), m_f.sorteddice.begin());
}

void Game::stepExtraCount(int delta)
{
    m_extraCount = std::clamp(m_extraCount + delta, 0, kMaxExtraQuintaks);
}

void Game::countExtraQuintak()
{
    if (m_f.quintakscored && allEqual(diceValues())) {
        stepExtraCount(+1);
        m_f.extrathisturn = true;
    }
}

EntryOutcome Game::enterScore(Category category)
{
    if (!isValidCategory(category) || !slot(category).open)
        return EntryOutcome::Ignored;
    if (m_f.rollcounter == 0) {
        rolldicefirst();
        return EntryOutcome::Refused;
    }
    m_f.scoretype = categoryId(category);
    // Saved before resetrollcounter() clears it: an entry after two rolls stores 2, and its undo
    // leaves the third roll to play.
    m_f.undorollcounter = m_f.rollcounter;
    m_undoEnabled = true;
    untickHolds();
    // The Quintak entry itself is never an extra; later entries of five equal dice are, once
    // quintakscored is set.
    if (category != Category::Quintak)
        countExtraQuintak();

    int score = 0;
    if (category >= Category::ThreeOfAKind && category <= Category::LargeStraight) {
        sortdice();
        DiceValues s{};
        std::copy(m_f.sorteddice.begin(), m_f.sorteddice.end(), s.begin());
        score = categoryScore(category, s);
    } else {
        score = categoryScore(category, diceValues());
        if (category == Category::Quintak && score == kQuintakScore)
            m_f.quintakscored = true;
    }
    slot(category).score = score;

    ++m_f.turncounter;
    if (isUpperCategory(category)) {
        m_f.topsum += score;
        if (m_f.topsum > kUpperBonusThreshold - 1)
            m_f.topbonus = kUpperBonus; // an entry never takes the bonus away
        m_f.toptotal = m_f.topbonus + m_f.topsum;
    } else {
        m_f.bottomtotal += score;
    }
    m_f.finalscore = m_extraCount * kExtraQuintakPoints + m_f.bottomtotal + m_f.toptotal;
    resetrollcounter();
    slot(category).open = false;

    if (isOver()) {
        endofgame();
        return EntryOutcome::GameOver;
    }
    return EntryOutcome::Entered;
}

bool Game::undoLastEntry()
{
    if (!m_undoEnabled)
        return false;
    const Category last = static_cast<Category>(m_f.scoretype);
    --m_f.turncounter;
    m_undoEnabled = false;
    // Must precede takeScoreOutOfTotals(), which rebuilds the final score from m_extraCount.
    if (m_f.extrathisturn)
        stepExtraCount(-1);
    m_f.rollcounter = m_f.undorollcounter;
    if (m_f.rollcounter == 3) {
        m_rollShown = false;
        disableHolds();
    }
    slot(last).open = true;
    // Reads the slot's score, so the slot is zeroed only afterwards.
    takeScoreOutOfTotals();
    slot(last).score = 0;
    if (last == Category::Quintak)
        m_f.quintakscored = false;
    return true;
}

void Game::takeScoreOutOfTotals()
{
    const Category last = static_cast<Category>(m_f.scoretype);
    const int a = slot(last).score;
    if (isUpperCategory(last)) {
        m_f.topsum -= a;
        // Unlike an entry, an undo can lose the bonus, so it is judged afresh from the reduced
        // sum.
        m_f.topbonus = (m_f.topsum > kUpperBonusThreshold - 1) ? kUpperBonus : 0;
        m_f.toptotal = m_f.topbonus + m_f.topsum;
    } else {
        m_f.bottomtotal -= a;
    }
    m_f.finalscore = m_extraCount * kExtraQuintakPoints + m_f.bottomtotal + m_f.toptotal;
}

void Game::setDieFace(int index, int face)
{
    // Setting the face already shown is no change and adds no set-by-hand mark.
    if (index < 0 || index >= 5 || face < 1 || face > 6 || m_dice[index].face() == face)
        return;
    m_dice[index].setFace(face);
    m_setByHand |= 1u << index;
}

void Game::setDiceFaces(const DiceValues &faces)
{
    for (int i = 0; i < 5; ++i)
        setDieFace(i, faces[i]);
}

} // namespace kwintessa
