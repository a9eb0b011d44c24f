#include "gamerecord.h"

#include "dicesets.h"

#include <algorithm>

namespace kwintessa::advisor {

std::vector<int> Decision::heldValues() const
{
    std::vector<int> values;
    for (int i = 0; i < 5; ++i) {
        if (held & (1u << i))
            values.push_back(dice[i]);
    }
    return values;
}

namespace {

// The sheet after an entry, as the table reads it (the upper sum capped at
// the bonus threshold).
Position positionAfter(const Decision &entry)
{
    Position after = entry.position;
    after.open &= ~categoryBit(entry.category);
    if (isUpper(entry.category))
        after.upper += entry.score;
    after.upper = std::min(after.upper, static_cast<int>(kBonusThreshold));
    if (entry.category == categoryId(Category::Quintak))
        after.bonus50 = entry.score == kQuintakPoints;
    return after;
}

} // namespace

Rating rate(const Decision &decision, Advisor &advisor)
{
    Rating rating;
    if (!decision.diceSeen) {
        if (decision.kind == Decision::Enter && advisor.covers(decision.position)) {
            rating.reached = true;
            const Position after = positionAfter(decision);
            rating.chosenExpected =
                decision.sheetPoints + decision.points() + advisor.turnValue(after);
            rating.chosenDeviation = advisor.turnDeviation(after);
        }
        return rating;
    }
    const std::vector<Choice> choices =
        advisor.choices(decision.position, decision.rollsLeft, decision.dice);
    if (choices.empty())
        return rating;
    const int keep = decision.kind == Decision::Hold
                         ? DiceSets::instance().indexOfDice(decision.heldValues())
                         : -1;
    const auto chosen = std::find_if(choices.begin(), choices.end(), [&](const Choice &c) {
        return decision.kind == Decision::Hold
                   ? c.kind == Choice::Hold && c.keep == keep
                   : c.kind == Choice::Enter && c.category == decision.category;
    });
    if (chosen == choices.end())
        return rating;
    rating.rated = true;
    rating.reached = true;
    rating.best = choices.front();
    rating.chosen = *chosen;
    rating.bestExpected = decision.sheetPoints + rating.best.value;
    rating.chosenExpected = decision.sheetPoints + rating.chosen.value;
    rating.givenUp = std::max(0.0, rating.best.value - rating.chosen.value);
    rating.bestDeviation = rating.best.deviation;
    rating.chosenDeviation = rating.chosen.deviation;
    return rating;
}

Position positionOf(const Game &game)
{
    Position position;
    position.open = 0;
    for (Category c : kAllCategories) {
        if (game.category(c).open)
            position.open |= categoryBit(c);
    }
    position.upper = game.fields().topsum;
    position.bonus50 = game.fields().quintakscored && !game.category(Category::Quintak).open;
    return position;
}

void GameRecord::clear()
{
    m_decisions.clear();
    m_ratings.clear();
    m_complete = true;
}

namespace {

// A fresh game has no decision before the first press of the roll button
// that follows a finished roll.
bool nothingDecidedYet(const GameFields &f, bool turning)
{
    return f.turncounter == 0 && (f.rollcounter == 0 || (f.rollcounter == 1 && !turning));
}

} // namespace

void GameRecord::observe(const Game &game)
{
    const GameFields &f = game.fields();
    Look now;
    now.valid = true;
    now.turncounter = f.turncounter;
    now.rollcounter = f.rollcounter;
    now.turning = game.rollState() == RollState::Turning;
    now.dice = game.diceValues();
    for (int i = 0; i < 5; ++i)
        now.ticked |= game.hold(i).ticked ? 1u << i : 0;
    now.position = positionOf(game);
    now.setByHand = game.diceSetByHand();
    now.sheetPoints = f.finalscore - f.topbonus;

    if (!m_seen.valid) {
        m_complete = nothingDecidedYet(f, now.turning);
    } else if (isUndoOf(m_seen, game)) {
        takeBackEntry(m_seen.turncounter);
    } else if (f.turncounter < m_seen.turncounter ||
               (f.turncounter == m_seen.turncounter && f.rollcounter < m_seen.rollcounter)) {
        // Only a new game takes the counters back other than by an undo.
        clear();
        m_complete = nothingDecidedYet(f, now.turning);
    } else if (f.turncounter == m_seen.turncounter + 1) {
        // Dice entered while they turned have taken a roll's place; looked
        // at only later, the roll counter may even have moved on into the
        // next turn (the owner does not look while dice move).
        const bool whileRolling = now.turning || f.rollcounter > 0;
        noteRolls(f.undorollcounter - m_seen.rollcounter, whileRolling);
        noteEntry(game, now, whileRolling);
        if (f.rollcounter > 1 || (f.rollcounter == 1 && now.turning))
            m_complete = false;
    } else if (f.turncounter > m_seen.turncounter + 1) {
        m_complete = false;
    } else {
        noteRolls(f.rollcounter - m_seen.rollcounter, now.turning);
    }
    m_seen = now;
}

void GameRecord::noteRolls(int stops, bool turningNow)
{
    // The presses that started a roll since the last look. Seen at rest,
    // the first of them was made on the dice seen then, with the holds
    // ticked then (ticks cannot change while the dice turn); a hold if the
    // turn had a roll already. Every other press came after a stop that was
    // not seen, on dice never seen.
    const int starts = stops + (turningNow ? 1 : 0) - (m_seen.turning ? 1 : 0);
    if (starts <= 0)
        return;
    if (!m_seen.turning && m_seen.rollcounter >= 1 && m_seen.rollcounter <= 2)
        noteHold();
    if (starts - (m_seen.turning ? 0 : 1) > 0)
        m_complete = false;
}

bool GameRecord::isUndoOf(const Look &before, const Game &game)
{
    const GameFields &f = game.fields();
    const std::optional<Category> last = categoryOfId(f.scoretype);
    return f.turncounter == before.turncounter - 1 && last && game.category(*last).open &&
           f.rollcounter >= 1 && f.rollcounter == f.undorollcounter && !game.undoEnabled();
}

void GameRecord::noteEntry(const Game &game, const Look &now, bool whileRolling)
{
    const GameFields &f = game.fields();
    const std::optional<Category> entered = categoryOfId(f.scoretype);
    const int category = f.scoretype;
    if (!entered || !(m_seen.position.open & categoryBit(category)) ||
        (now.position.open & categoryBit(category))) {
        m_complete = false;
        return;
    }
    Decision d;
    d.kind = Decision::Enter;
    d.turn = f.turncounter;
    d.category = category;
    d.position = m_seen.position;
    d.sheetPoints = m_seen.sheetPoints;
    d.score = game.category(*entered).score;
    // The sheet's points without the bonus grow by the category's score and
    // by any extra bonus the entry counted.
    d.extra = now.sheetPoints - m_seen.sheetPoints - d.score == kExtraPoints;
    d.whileRolling = whileRolling;
    d.rollsLeft = std::max(0, 3 - f.undorollcounter - (whileRolling ? 1 : 0));
    // An entry leaves the dice as they lie; but dice that went on turning
    // show other faces by the time the owner looks, unless it looked at once.
    d.diceSeen = !whileRolling || (f.rollcounter == 0 && game.anyDieMoving());
    if (d.diceSeen) {
        d.dice = now.dice;
        d.setByHand = now.setByHand;
    } else {
        m_complete = false;
    }
    m_decisions.push_back(d);
    m_ratings.emplace_back();
}

void GameRecord::noteHold()
{
    Decision d;
    d.kind = Decision::Hold;
    d.turn = m_seen.turncounter + 1;
    d.rollsLeft = 3 - m_seen.rollcounter;
    d.position = m_seen.position;
    d.sheetPoints = m_seen.sheetPoints;
    d.dice = m_seen.dice;
    d.held = m_seen.ticked;
    d.setByHand = m_seen.setByHand;
    m_decisions.push_back(d);
    m_ratings.emplace_back();
}

void GameRecord::takeBackEntry(int turn)
{
    if (m_decisions.empty() || m_decisions.back().kind != Decision::Enter ||
        m_decisions.back().turn != turn) {
        m_complete = false;
        return;
    }
    m_decisions.pop_back();
    m_ratings.pop_back();
}

void GameRecord::rate(Advisor &advisor)
{
    for (std::size_t i = 0; i < m_decisions.size(); ++i) {
        if (!m_ratings[i].rated)
            m_ratings[i] = advisor::rate(m_decisions[i], advisor);
    }
}

bool GameRecord::fullyRated() const
{
    return std::all_of(m_ratings.begin(), m_ratings.end(), [](const Rating &r) { return r.rated; });
}

int GameRecord::entries() const
{
    return static_cast<int>(
        std::count_if(m_decisions.begin(), m_decisions.end(),
                      [](const Decision &d) { return d.kind == Decision::Enter; }));
}

double GameRecord::pointsGivenUp() const
{
    return pointsGivenUp(Decision::Hold) + pointsGivenUp(Decision::Enter);
}

double GameRecord::pointsGivenUp(Decision::Kind kind) const
{
    double total = 0;
    for (std::size_t i = 0; i < m_decisions.size(); ++i) {
        if (m_decisions[i].kind == kind && m_ratings[i].rated)
            total += m_ratings[i].givenUp;
    }
    return total;
}

int GameRecord::lastEntry() const
{
    for (std::size_t i = m_decisions.size(); i > 0; --i) {
        if (m_decisions[i - 1].kind == Decision::Enter)
            return static_cast<int>(i - 1);
    }
    return -1;
}

} // namespace kwintessa::advisor
