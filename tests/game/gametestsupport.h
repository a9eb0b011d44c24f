#pragma once

// Shared helpers of the game model's tests: a scripted random source, a
// second formulation of the category rules, a snapshot of everything the
// model shows and a few moves that bring a game to a wanted state.

#include "game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace kwintessa {

// A category in a test's messages: its id.
inline std::ostream &operator<<(std::ostream &out, Category category)
{
    return out << categoryId(category);
}

} // namespace kwintessa

namespace kwintessa::test {

// Hands out the draws it was given, in order. Running out is a test fault.
class ScriptedRandom final : public RandomSource
{
public:
    explicit ScriptedRandom(std::vector<int> draws) : m_draws(std::move(draws)) {}

    int drawFace() override
    {
        if (m_next >= m_draws.size()) {
            ADD_FAILURE() << "the scripted draws ran out";
            return 1;
        }
        return m_draws[m_next++];
    }
    std::size_t used() const { return m_next; }

private:
    std::vector<int> m_draws;
    std::size_t m_next = 0;
};

// The category rules written a second way, from the number of dice showing
// each face, so that neither the order of the dice nor a sorting step plays
// any part.
inline int scoreByCounts(Category category, const DiceValues &dice)
{
    const int id = categoryId(category);
    std::array<int, 7> count{};
    int sum = 0;
    for (int v : dice) {
        ++count[v];
        sum += v;
    }
    int most = 0;
    bool hasTriple = false;
    bool hasPair = false;
    int distinct = 0;
    for (int f = 1; f <= 6; ++f) {
        most = std::max(most, count[f]);
        hasTriple = hasTriple || count[f] == 3;
        hasPair = hasPair || count[f] == 2;
        distinct += count[f] > 0 ? 1 : 0;
    }
    const auto run = [&](int low) {
        return count[low] > 0 && count[low + 1] > 0 && count[low + 2] > 0 && count[low + 3] > 0;
    };
    switch (id) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        return id * count[id];
    case 7:
        return most >= 3 ? sum : 0;
    case 8:
        return most >= 4 ? sum : 0;
    case 9:
        return (hasTriple && hasPair) || most == 5 ? 25 : 0;
    case 10:
        return run(1) || run(2) || run(3) ? 30 : 0;
    case 11:
        return distinct == 5 && (count[1] == 0 || count[6] == 0) ? 40 : 0;
    case 12:
        return most == 5 ? 50 : 0;
    case 13:
        return sum;
    default:
        return 0;
    }
}

// Everything the model shows, in one comparable value.
struct State
{
    GameFields f;
    RollState rollState = RollState::Ready;
    bool rollShown = false;
    bool newgameShown = false;
    std::array<int, 5> face{};
    std::array<bool, 5> turning{};
    std::array<bool, 5> moving{};
    std::array<Hold, 5> hold{};
    std::array<CategorySlot, 13> category{};
    int extraCount = 0;
    bool undoEnabled = false;

    static State of(const Game &g)
    {
        State s;
        s.f = g.fields();
        s.rollState = g.rollState();
        s.rollShown = g.rollShown();
        s.newgameShown = g.newgameShown();
        for (int i = 0; i < 5; ++i) {
            s.face[i] = g.die(i).face();
            s.turning[i] = g.die(i).turning();
            s.moving[i] = g.die(i).moving();
            s.hold[i] = g.hold(i);
        }
        for (Category c : kAllCategories)
            s.category[categoryId(c) - 1] = g.category(c);
        s.extraCount = g.extraCount();
        s.undoEnabled = g.undoEnabled();
        return s;
    }

    void untickAndDisableHolds()
    {
        for (Hold &h : hold)
            h = Hold{false, false};
    }
};

inline std::string show(bool v)
{
    return v ? "true" : "false";
}
inline std::string show(int v)
{
    return std::to_string(v);
}

inline void noteDifference(std::string &out, const char *name, int index,
                           const std::string &expected, const std::string &actual)
{
    out += name;
    if (index >= 0)
        out += '[' + std::to_string(index) + ']';
    out += ": expected " + expected + ", got " + actual + "; ";
}

// Names every value in which `actual` differs from `expected`; empty when
// they agree. Cheap when they agree: the soak calls it at every step.
inline std::string diff(const State &expected, const State &actual)
{
    std::string out;
    // `index` is that of a die or category, or -1 for a single value.
    const auto noteAt = [&](const char *name, int index, const auto &e, const auto &a) {
        if (!(e == a))
            noteDifference(out, name, index, show(e), show(a));
    };
    const auto note = [&](const char *name, const auto &e, const auto &a) {
        noteAt(name, -1, e, a);
    };
    const GameFields &ef = expected.f;
    const GameFields &af = actual.f;
    note("turncounter", ef.turncounter, af.turncounter);
    note("scoretype", ef.scoretype, af.scoretype);
    note("undorollcounter", ef.undorollcounter, af.undorollcounter);
    note("rollcounter", ef.rollcounter, af.rollcounter);
    note("topsum", ef.topsum, af.topsum);
    note("topbonus", ef.topbonus, af.topbonus);
    note("toptotal", ef.toptotal, af.toptotal);
    note("bottomtotal", ef.bottomtotal, af.bottomtotal);
    note("finalscore", ef.finalscore, af.finalscore);
    for (int i = 0; i < 5; ++i)
        noteAt("sorteddice", i, ef.sorteddice[i], af.sorteddice[i]);
    note("quintakscored", ef.quintakscored, af.quintakscored);
    note("extrathisturn", ef.extrathisturn, af.extrathisturn);
    note("turning roll state", expected.rollState == RollState::Turning,
         actual.rollState == RollState::Turning);
    note("rollShown", expected.rollShown, actual.rollShown);
    note("newgameShown", expected.newgameShown, actual.newgameShown);
    for (int i = 0; i < 5; ++i) {
        noteAt("face", i, expected.face[i], actual.face[i]);
        noteAt("turning", i, expected.turning[i], actual.turning[i]);
        noteAt("moving", i, expected.moving[i], actual.moving[i]);
        noteAt("hold ticked", i, expected.hold[i].ticked, actual.hold[i].ticked);
        noteAt("hold enabled", i, expected.hold[i].enabled, actual.hold[i].enabled);
    }
    for (int id = 1; id <= 13; ++id) {
        noteAt("category open", id, expected.category[id - 1].open, actual.category[id - 1].open);
        noteAt("category score", id, expected.category[id - 1].score,
               actual.category[id - 1].score);
    }
    note("extraCount", expected.extraCount, actual.extraCount);
    note("undoEnabled", expected.undoEnabled, actual.undoEnabled);
    return out;
}

// Ticks until every die has come to rest; a die that never halts is a fault.
inline void settle(Game &g)
{
    for (int i = 0; i < 100 && g.anyDieMoving(); ++i)
        g.tickDice();
    EXPECT_FALSE(g.anyDieMoving()) << "a die went on moving after 100 ticks";
}

// One finished roll: a start press, a stop press and the dice at rest.
inline void roll(Game &g)
{
    EXPECT_TRUE(g.pressRoll()) << "start press refused";
    EXPECT_TRUE(g.pressRoll()) << "stop press refused";
    settle(g);
}

// A fresh roll that lands on `faces`, then an entry of them into `category`.
inline EntryOutcome rollAndEnter(Game &g, Category category, const DiceValues &faces)
{
    roll(g);
    g.setDiceFaces(faces);
    return g.enterScore(category);
}

// Names the rows of a parameterised test after their `name` member.
struct CaseName
{
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param> &row) const
    {
        return row.param.name;
    }
};

inline DiceValues fiveOf(int face)
{
    return {face, face, face, face, face};
}

} // namespace kwintessa::test
