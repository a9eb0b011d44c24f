/*
 * Plays many games in step, one turn of all of them before the next, and sums up their final
 * scores. In each turn playGames() groups the games by open categories and flag, solves each group
 * once over the span of its upper totals, and has playTurn() play the group's games against that
 * solution. The solver makes the decisions and modelScore() gives the points. play() returns all
 * scores, while run() works in batches and keeps a histogram.
 */
#include "simulator.h"

#include "dicesets.h"
#include "shareout.h"
#include "splitmixrandom.h"
#include "turnsolver.h"

#include <algorithm>
#include <cmath>

namespace kwintessa::advisor {

namespace {

struct SimGame
{
    // The generator's state between turns, so that a game goes on with its own dice whichever
    // thread plays its next turn.
    std::uint64_t random = 0;
    unsigned open = kAllOpen;
    int upper = 0;  // sum of the upper half
    int points = 0; // lower half and extras
    bool quintak50 = false;
};

// playGames() takes the key apart again with key / 2 and key % 2, so both must change together.
// With only category 1 open and the flag set, the key is 1 * 2 + 1 = 3.
std::size_t stateKey(const SimGame &g)
{
    const bool flag = g.quintak50 && !(g.open & categoryBit(Category::Quintak));
    return static_cast<std::size_t>(g.open) * 2 + (flag ? 1 : 0);
}

int keepOf(const DiceValues &dice)
{
    return DiceSets::instance().indexOfDice(std::vector<int>(dice.begin(), dice.end()));
}

// One turn of one game: roll, hold the best, roll, hold the best, roll,
// enter in the best category.
void playTurn(SimGame &g, Rules rules, const TurnSolver &solver, int upper0)
{
    const DiceSets &sets = DiceSets::instance();
    SplitMixRandom random(g.random);
    // Lanes count upper totals from upper0, the lowest in the group: a total of 40 in a group from
    // 35 is lane 5. Totals past 63 share the lane of 63, as the bonus is already earned.
    const int lane = std::min(g.upper, static_cast<int>(kBonusThreshold)) - upper0;

    DiceValues dice{};
    for (int &d : dice)
        d = random.drawFace();
    for (int rollsLeft = 2; rollsLeft >= 1; --rollsLeft) {
        int best = -1;
        double bestValue = 0;
        for (int keep : sets.subKeeps(keepOf(dice))) {
            const double v = solver.keepValue(rollsLeft, keep, lane);
            // The strict comparison keeps the first of equal holds, so a run can be repeated
            // exactly.
            if (best < 0 || v > bestValue) {
                best = keep;
                bestValue = v;
            }
        }
        const std::vector<int> held = sets.dice(best);
        // The held dice move to the front and only the others are drawn, so a hold of three takes
        // two faces from the generator.
        for (int i = 0; i < 5; ++i)
            dice[i] = i < static_cast<int>(held.size()) ? held[i] : random.drawFace();
    }

    const bool flag = g.quintak50 && !(g.open & categoryBit(Category::Quintak));
    const int roll = keepOf(dice) - DiceSets::kFirstRoll;
    int category = 0;
    double bestValue = 0;
    for (int c = 1; c <= kCategoryCount; ++c) {
        if (!(g.open & categoryBit(c)))
            continue;
        const double v = solver.entryValue(g.open, flag, g.upper, c, roll);
        if (category == 0 || v > bestValue) {
            category = c;
            bestValue = v;
        }
    }

    // The points, as the game model counts them.
    const int score = Simulator::modelScore(rules, category, dice, g.open);
    const Category entered = static_cast<Category>(category);
    // The extra is for five equal dice entered elsewhere after the Quintak line took its 50. The
    // entry that earns the 50 gets none, and a line filled with 0 never brings one.
    if (g.quintak50 && allEqual(dice) && entered != Category::Quintak)
        g.points += kExtraQuintakPoints;
    if (entered == Category::Quintak && score == kQuintakScore)
        g.quintak50 = true;
    if (isUpperCategory(entered))
        g.upper += score;
    else
        g.points += score;
    // Closed only now, because the choice and the score above need the categories as they stood
    // before the entry.
    g.open &= ~categoryBit(category);
    // Without this the next turn would draw the same dice again.
    g.random = random.state();
}

} // namespace

int Simulator::modelScore(Rules rules, int category, const DiceValues &dice, unsigned open)
{
    const int score = categoryScore(static_cast<Category>(category), dice);
    if (rules != Rules::Tournament || !allEqual(dice))
        return score;
    // All dice are equal here, so dice[0] is their face and also the id of its upper category.
    // Five threes with Quintak and category 3 filled score 30 in Small Straight.
    const bool joker = !(open & categoryBit(Category::Quintak)) && !(open & categoryBit(dice[0]));
    switch (static_cast<Category>(category)) {
    case Category::FullHouse:
        // Without the joker this replaces the model's score with 0, while the straights keep
        // theirs.
        return joker ? 25 : 0;
    case Category::SmallStraight:
        return joker ? 30 : score;
    case Category::LargeStraight:
        return joker ? 40 : score;
    default:
        return score;
    }
}

std::vector<int> Simulator::play(std::uint64_t games, std::uint64_t seed, unsigned threads) const
{
    return playGames(0, games, seed, threads);
}

std::vector<int> Simulator::playGames(std::uint64_t first, std::uint64_t games, std::uint64_t seed,
                                      unsigned threads) const
{
    std::vector<SimGame> state(games);
    // Seeded by the game's number in the whole run, not in the batch: game 5 of a batch starting
    // at 1000 gets the dice of game 1005.
    for (std::uint64_t i = 0; i < games; ++i)
        state[i].random = SplitMixRandom(seed ^ ((first + i) * 0xd1b54a32d192ed03ull)).next();
    threads = threadsOrAll(threads);

    // One key for each open set with either flag: 8192 * 2 = 16384.
    const std::size_t keys = (std::size_t{kAllOpen} + 1) * 2;
    std::vector<std::size_t> order(games);
    std::vector<std::size_t> start(keys + 1);
    for (int turn = 0; turn < kCategoryCount; ++turn) {
        // Group the games by state (a counting sort on the state key).
        std::fill(start.begin(), start.end(), 0);
        // Counted one place on, so that the running sum leaves in start[k] where group k begins.
        // With two games of key 0 and three of key 1, start begins 0, 2, 5 and group 1 is order[2]
        // to order[4].
        for (const SimGame &g : state)
            ++start[stateKey(g) + 1];
        for (std::size_t k = 0; k < keys; ++k)
            start[k + 1] += start[k];
        // A copy moves on as games are placed; start itself must stay, as it bounds the groups
        // below.
        std::vector<std::size_t> fill(start.begin(), start.end() - 1);
        for (std::size_t i = 0; i < games; ++i)
            order[fill[stateKey(state[i])]++] = i;
        std::vector<std::size_t> groups;
        for (std::size_t k = 0; k < keys; ++k) {
            if (start[k + 1] > start[k])
                groups.push_back(k);
        }

        // Each game is in exactly one group, so the threads write to different games and only read
        // order, start and groups. All are joined before the next turn sorts the changed states.
        shareOut(groups.size(), threads, [&](auto take) {
            // Its memory is the same however many games share a solve.
            TurnSolver solver(m_table);
            solver.reserveWidest();
            for (std::size_t n = take(); n < groups.size(); n = take()) {
                const std::size_t key = groups[n];
                const unsigned open = static_cast<unsigned>(key / 2);
                const bool flag = key % 2 != 0;
                // The bounds start crossed over and the first game sets both; groups are never
                // empty. Totals 20, 31 and 70 give low 20, high 63 and 44 lanes.
                int low = kBonusThreshold;
                int high = 0;
                for (std::size_t j = start[key]; j < start[key + 1]; ++j) {
                    const int u =
                        std::min(state[order[j]].upper, static_cast<int>(kBonusThreshold));
                    low = std::min(low, u);
                    high = std::max(high, u);
                }
                solver.solve(open, flag, low, high - low + 1, TurnSolver::TwoRollsLeft);
                for (std::size_t j = start[key]; j < start[key + 1]; ++j)
                    playTurn(state[order[j]], m_table.rules(), solver, low);
            }
        });
    }

    std::vector<int> scores(games);
    for (std::uint64_t i = 0; i < games; ++i) {
        const SimGame &g = state[i];
        // The upper total is capped only for the solver, so points past the threshold still count
        // here.
        const int bonus = g.upper >= kUpperBonusThreshold ? kUpperBonus : 0;
        scores[i] = g.upper + bonus + g.points;
    }
    return scores;
}

void ScoreHistogram::add(int score)
{
    if (m_counts.empty()) {
        m_lowest = score;
        m_counts.assign(1, 0);
    } else if (score < m_lowest) {
        // Room is made in front so that the old counts keep their scores: with 200 the lowest so
        // far, a 197 inserts three places.
        m_counts.insert(m_counts.begin(), static_cast<std::size_t>(std::int64_t{m_lowest} - score),
                        0);
        m_lowest = score;
    }
    const auto at = static_cast<std::size_t>(std::int64_t{score} - m_lowest);
    if (at >= m_counts.size())
        m_counts.resize(at + 1, 0);
    ++m_counts[at];
    ++m_games;
}

SimulationSummary ScoreHistogram::summary() const
{
    SimulationSummary s;
    s.games = m_games;
    if (m_games == 0)
        return s;
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < m_counts.size(); ++i)
        sum += static_cast<std::int64_t>(m_counts[i]) * (m_lowest + static_cast<std::int64_t>(i));
    const double n = static_cast<double>(m_games);
    s.mean = static_cast<double>(sum) / n;
    double squares = 0;
    for (std::size_t i = 0; i < m_counts.size(); ++i) {
        const double d = static_cast<double>(m_lowest + static_cast<std::int64_t>(i)) - s.mean;
        squares += static_cast<double>(m_counts[i]) * d * d;
    }
    // A single game has no spread, and n - 1 would be zero.
    s.deviation = m_games > 1 ? std::sqrt(squares / (n - 1)) : 0;

    // Nearest rank: the score of the ceil(p% of n)-th game in score order.
    for (std::size_t p = 0; p < s.percentiles.size(); ++p) {
        const double rank = std::ceil(SimulationSummary::kPercentiles[p] / 100.0 * n);
        // For 250 games the 99% mark is ceil(247.5) = 248, which is index 247 counted from 0.
        const std::uint64_t index =
            std::min(rank < 1 ? 0 : static_cast<std::uint64_t>(rank) - 1, m_games - 1);
        std::uint64_t below = 0;
        std::size_t i = 0;
        // The index is below m_games, the sum of all counts, so this stops before the end of
        // m_counts.
        while (below + m_counts[i] <= index)
            below += m_counts[i++];
        s.percentiles[p] = m_lowest + static_cast<int>(i);
    }
    return s;
}

SimulationSummary Simulator::summarise(const std::vector<int> &scores)
{
    ScoreHistogram histogram;
    for (int v : scores)
        histogram.add(v);
    return histogram.summary();
}

SimulationSummary Simulator::run(std::uint64_t games, std::uint64_t seed, unsigned threads) const
{
    ScoreHistogram histogram;
    // The constructor keeps m_batchGames at 1 or more, so the loop moves on; the last batch takes
    // what is left.
    for (std::uint64_t first = 0; first < games; first += m_batchGames) {
        const std::uint64_t count = std::min(m_batchGames, games - first);
        for (int v : playGames(first, count, seed, threads))
            histogram.add(v);
    }
    return histogram.summary();
}

} // namespace kwintessa::advisor
