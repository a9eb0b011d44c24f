// What a screen reader hears of the game table, made from the game without
// a window, in both languages.

#include "spokentexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Plays a game to a known state, asks the functions of spokentexts for what a screen reader would
// say of it, and compares the answer with the full sentence expected. A table of cases drives one
// parameterized test: each row joins a language, a function that plays and a function that asks,
// so one played state serves many sentences. The helpers before the table build those functions. A
// separate test follows the news of an entry through a roll and an undo.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace kwintessa {
namespace {

// Stopping the dice does not still them at once, so the clock is ticked by hand until none moves.
void settle(Game &game)
{
    while (game.anyDieMoving())
        game.tickDice();
}

// One roll, then these faces on the dice.
void rollTo(Game &game, const DiceValues &faces)
{
    // The first press starts the dice and the second stops them, so this must begin with the dice
    // at rest.
    game.pressRoll();
    game.pressRoll();
    settle(game);
    // Set last, once no tick is left to come: the faces are then those given, whatever the seed
    // rolled.
    game.setDiceFaces(faces);
}

// One row of the table. `play` brings a new game to the state wanted; `spoken` then only reads it,
// as its const Game shows.
struct SpokenCase
{
    const char *name;
    Language language;
    std::function<void(Game &)> play;
    std::function<QString(const Game &, Language)> spoken;
    const char *expected; // UTF-8
};

// GoogleTest finds this by the type's namespace and prints the row by name and language when it
// fails, instead of its raw bytes.
void PrintTo(const SpokenCase &c, std::ostream *os)
{
    *os << c.name << (c.language == Language::French ? " (French)" : "");
}

class Spoken : public testing::TestWithParam<SpokenCase>
{
};

TEST_P(Spoken, SaysWhatTheTableShows)
{
    const SpokenCase &c = GetParam();
    // A new game for each row, so no holds or scores pass from one to the next.
    Game game(17);
    c.play(game);
    EXPECT_EQ(c.spoken(game, c.language), QString::fromUtf8(c.expected));
}

const auto nothing = [](Game &) {};
// Dice are counted from 0 here and from 1 in speech: index 2 is the die spoken of as "Die 3".
const auto heldThree = [](Game &g) {
    rollTo(g, {2, 3, 3, 5, 6});
    g.setHold(2, true);
};
// Pressed once and not settled: the four free dice are still rolling when the text is asked for,
// while the held one keeps its 3.
const auto turningWithThreeHeld = [](Game &g) {
    heldThree(g);
    g.pressRoll();
};
const auto fullHouseEntered = [](Game &g) {
    rollTo(g, {3, 3, 5, 3, 5});
    g.enterScore(Category::FullHouse);
};
// The second five sixes come when Quintak is already entered, so they count as an extra. Chance
// takes 6 x 5 = 30, and the other 150 of the final 180 come from Quintak and the extra.
const auto extraFiveOfAKind = [](Game &g) {
    rollTo(g, {6, 6, 6, 6, 6});
    g.enterScore(Category::Quintak);
    rollTo(g, {6, 6, 6, 6, 6});
    g.enterScore(Category::Chance);
};
// The index is captured by value, because the function returned is called long after this one has
// ended.
auto die(int index)
{
    return [index](const Game &g, Language l) { return spoken::dieName(g, index, l); };
}
auto hold(int index)
{
    return [index](const Game &g, Language l) { return spoken::holdName(g, index, l); };
}
auto category(Category c)
{
    return [c](const Game &g, Language l) { return spoken::categoryName(g, c, l); };
}
const auto summary = [](const Game &g, Language l) { return spoken::diceSummary(g, l); };
// Tells the last entry if there is one to tell, otherwise the dice, without their holds.
const auto news = [](const Game &g, Language l) { return spoken::tableNews(g, l); };
// Unlike the summary, this marks the held dice: "3 held".
const auto diceNews = [](const Game &g, Language l) { return spoken::diceNews(g, l); };
// The news follows the die's present state, not a change: after heldThree, die 0 is told as
// released though it was never held.
auto holdNews(int index)
{
    return [index](const Game &g, Language l) { return spoken::holdNews(g, index, l); };
}
const auto fullHouseUndone = [](Game &g) {
    fullHouseEntered(g);
    g.undoLastEntry();
};
// The category is named here by the caller; the score told is the one after the undo, 0 in these
// cases.
const auto undoneFullHouse = [](const Game &g, Language l) {
    return spoken::undoNews(g, Category::FullHouse, l);
};
// The game is ignored: only the joining of caption and value is tested. The pointers are kept, not
// the text, so pass string literals.
auto captioned(const char *caption, const char *value)
{
    return [caption, value](const Game &, Language l) {
        return spoken::namedValue(QString::fromUtf8(caption), QString::fromUtf8(value), l);
    };
}

// The caption rows show the spacing rules: a double space becomes one, and the colon, present or
// not in the caption, follows the word directly in English and after a space in French. GoogleTest
// numbers the rows in order, so a row added in the middle shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(
    Table, Spoken,
    testing::Values(
        SpokenCase{"a die at the start", Language::English, nothing, die(0), "Die 1: one"},
        SpokenCase{"a die at the start", Language::French, nothing, die(0), "Dé 1 : un"},
        SpokenCase{"a held die", Language::English, heldThree, die(2), "Die 3: three, held"},
        SpokenCase{"a held die", Language::French, heldThree, die(2), "Dé 3 : trois, tenu"},
        SpokenCase{"a die not held", Language::English, heldThree, die(4), "Die 5: six"},
        SpokenCase{"a turning die", Language::English, turningWithThreeHeld, die(1),
                   "Die 2: rolling"},
        SpokenCase{"a turning die", Language::French, turningWithThreeHeld, die(1), "Dé 2 : roule"},
        SpokenCase{"a hold box", Language::English, heldThree, hold(2), "Hold die 3: three"},
        SpokenCase{"a hold box", Language::French, heldThree, hold(3), "Tenir le dé 4 : cinq"},
        SpokenCase{"the dice", Language::English, heldThree, summary, "Dice: 2, 3, 3, 5, 6"},
        SpokenCase{"the dice while they turn", Language::French, turningWithThreeHeld, summary,
                   "Dés : roule, roule, 3, roule, roule"},
        SpokenCase{"an open category", Language::English, nothing, category(Category::FullHouse),
                   "Full House, open"},
        SpokenCase{"an open category", Language::French, nothing, category(Category::FullHouse),
                   "Full, libre"},
        SpokenCase{"an entered category", Language::English, fullHouseEntered,
                   category(Category::FullHouse), "Full House: 25"},
        SpokenCase{"an entered category", Language::French, fullHouseEntered,
                   category(Category::FullHouse), "Full : 25"},
        SpokenCase{"a category entered with 0", Language::English, fullHouseEntered,
                   category(Category::Ace), "Ace, open"},
        SpokenCase{"a total", Language::English, nothing, captioned("TOP TOTAL :", "63"),
                   "TOP TOTAL: 63"},
        SpokenCase{"a total", Language::French, nothing, captioned("TOTAL  Sup. :", "63"),
                   "TOTAL Sup. : 63"},
        SpokenCase{"a counter", Language::English, nothing, captioned("Turn N° :", "3"),
                   "Turn N°: 3"},
        SpokenCase{"a counter", Language::French, nothing, captioned("Lancé N°:", "1"),
                   "Lancé N° : 1"},
        SpokenCase{"a caption without a colon", Language::English, nothing, captioned("Ace", "3"),
                   "Ace: 3"},
        SpokenCase{"the news after an entry", Language::English, fullHouseEntered, news,
                   "Full House: 25. FINAL SCORE: 25"},
        SpokenCase{"the news after an entry", Language::French, fullHouseEntered, news,
                   "Full : 25. SCORE FINAL : 25"},
        SpokenCase{"the news after an extra", Language::English, extraFiveOfAKind, news,
                   "Chance: 30. EXTRA QUINTAK: 1. FINAL SCORE: 180"},
        SpokenCase{"the news after a roll", Language::English, heldThree, news,
                   "Dice: 2, 3, 3, 5, 6"},
        SpokenCase{"the dice announced", Language::English, heldThree, diceNews,
                   "Dice: 2, 3, 3 held, 5, 6"},
        SpokenCase{"the dice announced", Language::French, heldThree, diceNews,
                   "Dés : 2, 3, 3 tenu, 5, 6"},
        SpokenCase{"a hold announced", Language::English, heldThree, holdNews(2), "Die 3 held"},
        SpokenCase{"a hold announced", Language::French, heldThree, holdNews(2), "Dé 3 tenu"},
        SpokenCase{"a release announced", Language::English, heldThree, holdNews(0),
                   "Die 1 released"},
        SpokenCase{"a release announced", Language::French, heldThree, holdNews(0), "Dé 1 relâché"},
        SpokenCase{"an undo announced", Language::English, fullHouseUndone, undoneFullHouse,
                   "Undone: Full House. FINAL SCORE: 0"},
        SpokenCase{"an undo announced", Language::French, fullHouseUndone, undoneFullHouse,
                   "Annulé : Full. SCORE FINAL : 0"}));

// The news of an entry lasts until the next press of Roll, and an undo takes
// it back.
TEST(SpokenNews, LastsUntilTheNextRollOrAnUndo)
{
    for (const bool undo : {false, true}) {
        Game game(17);
        fullHouseEntered(game);
        // An assertion that ends the test: without the entry's news first, its disappearance would
        // prove nothing.
        ASSERT_EQ(spoken::tableNews(game, Language::English),
                  QStringLiteral("Full House: 25. FINAL SCORE: 25"));
        if (undo) {
            // The dice return as they lay before the entry, in the same order.
            game.undoLastEntry();
            EXPECT_EQ(spoken::tableNews(game, Language::English),
                      QStringLiteral("Dice: 3, 3, 5, 3, 5"));
        } else {
            // One press is enough to drop the news, before the dice stop. No die is held, so all
            // five are told as rolling.
            game.pressRoll();
            EXPECT_EQ(spoken::tableNews(game, Language::English),
                      QStringLiteral("Dice: rolling, rolling, rolling, rolling, rolling"));
        }
    }
}

} // namespace
} // namespace kwintessa
