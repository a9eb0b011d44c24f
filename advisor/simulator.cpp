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
    std::uint64_t random = 0;
    unsigned open = kAllOpen;
    int upper = 0;  // sum of the upper half
    int points = 0; // lower half and extras
    bool quintak50 = false;
};

std::size_t stateKey(const SimGame &g)
{
    const bool flag = g.quintak50 && !(g.open & categoryBit(kQuintak));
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
    const int lane = std::min(g.upper, static_cast<int>(kBonusThreshold)) - upper0;

    DiceValues dice{};
    for (int &d : dice)
        d = random.drawFace();
    for (int rollsLeft = 2; rollsLeft >= 1; --rollsLeft) {
        int best = -1;
        double bestValue = 0;
        for (int keep : sets.subKeeps(keepOf(dice))) {
            const double v = solver.keepValue(rollsLeft, keep, lane);
            if (best < 0 || v > bestValue) {
                best = keep;
                bestValue = v;
            }
        }
        const std::vector<int> held = sets.dice(best);
        for (int i = 0; i < 5; ++i)
            dice[i] = i < static_cast<int>(held.size()) ? held[i] : random.drawFace();
    }

    const bool flag = g.quintak50 && !(g.open & categoryBit(kQuintak));
    const int roll = keepOf(dice) - DiceSets::kFirstRoll;
    int category = 0;
    double bestValue = 0;
    for (int c = 1; c <= kCategories; ++c) {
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
    if (g.quintak50 && allEqual(dice) && category != Quintak)
        g.points += kExtraQuintakPoints;
    if (category == Quintak && score == kQuintakScore)
        g.quintak50 = true;
    if (isUpperCategory(category))
        g.upper += score;
    else
        g.points += score;
    g.open &= ~categoryBit(category);
    g.random = random.state();
}

} // namespace

int Simulator::modelScore(Rules rules, int category, const DiceValues &dice, unsigned open)
{
    const int score = categoryScore(category, dice);
    if (rules != Rules::Tournament || !allEqual(dice))
        return score;
    const bool joker = !(open & categoryBit(Quintak)) && !(open & categoryBit(dice[0]));
    switch (category) {
    case FullHouse:
        return joker ? 25 : 0;
    case SmallStraight:
        return joker ? 30 : score;
    case LargeStraight:
        return joker ? 40 : score;
    default:
        return score;
    }
}

std::vector<int> Simulator::play(std::uint64_t games, std::uint64_t seed, unsigned threads) const
{
    std::vector<SimGame> state(games);
    for (std::uint64_t i = 0; i < games; ++i)
        state[i].random = SplitMixRandom(seed ^ (i * 0xd1b54a32d192ed03ull)).next();
    threads = threadsOrAll(threads);

    const std::size_t keys = (std::size_t{kAllOpen} + 1) * 2;
    std::vector<std::size_t> order(games);
    std::vector<std::size_t> start(keys + 1);
    for (int turn = 0; turn < kCategories; ++turn) {
        // Group the games by state (a counting sort on the state key).
        std::fill(start.begin(), start.end(), 0);
        for (const SimGame &g : state)
            ++start[stateKey(g) + 1];
        for (std::size_t k = 0; k < keys; ++k)
            start[k + 1] += start[k];
        std::vector<std::size_t> fill(start.begin(), start.end() - 1);
        for (std::size_t i = 0; i < games; ++i)
            order[fill[stateKey(state[i])]++] = i;
        std::vector<std::size_t> groups;
        for (std::size_t k = 0; k < keys; ++k) {
            if (start[k + 1] > start[k])
                groups.push_back(k);
        }

        shareOut(groups.size(), threads, [&](auto take) {
            TurnSolver solver(m_table);
            for (std::size_t n = take(); n < groups.size(); n = take()) {
                const std::size_t key = groups[n];
                const unsigned open = static_cast<unsigned>(key / 2);
                const bool flag = key % 2 != 0;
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
        const int bonus = g.upper >= kUpperBonusThreshold ? kUpperBonus : 0;
        scores[i] = g.upper + bonus + g.points;
    }
    return scores;
}

SimulationSummary Simulator::summarise(const std::vector<int> &scores)
{
    SimulationSummary s;
    s.games = scores.size();
    if (scores.empty())
        return s;
    double sum = 0;
    for (int v : scores)
        sum += v;
    s.mean = sum / static_cast<double>(scores.size());
    double squares = 0;
    for (int v : scores)
        squares += (v - s.mean) * (v - s.mean);
    s.deviation =
        scores.size() > 1 ? std::sqrt(squares / static_cast<double>(scores.size() - 1)) : 0;
    std::vector<int> sortedScores(scores);
    std::sort(sortedScores.begin(), sortedScores.end());
    for (std::size_t i = 0; i < s.percentiles.size(); ++i) {
        const double rank = std::ceil(SimulationSummary::kPercentiles[i] / 100.0 *
                                      static_cast<double>(sortedScores.size()));
        const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
        s.percentiles[i] = sortedScores[std::min(index, sortedScores.size() - 1)];
    }
    return s;
}

SimulationSummary Simulator::run(std::uint64_t games, std::uint64_t seed, unsigned threads) const
{
    return summarise(play(games, seed, threads));
}

} // namespace kwintessa::advisor
