#pragma once

#include "game.h"
#include "language.h"

#include <QString>

// What a screen reader hears of the game table: names and descriptions made
// from the game and the text catalogue, in the language in use. The window's
// parts put them on their controls at every refresh, so that a name always
// says what its control shows now ("Die 3: five, held", "Full House: 25",
// "TOP TOTAL: 63") and a reader hears it change.
namespace kwintessa::spoken {

// A caption and its value, "TOP TOTAL: 63" ("TOTAL Sup. : 63" in French): a
// colon the caption ends with, and spaces it repeats, are the language's
// punctuation's business.
QString namedValue(const QString &caption, const QString &value, Language language);

// A face 1..6 in words; empty for any other value.
QString faceWord(int face, Language language);

// Die `index` (0..4): "Die 3: five", "Die 3: five, held", or "Die 3: rolling"
// while it turns.
QString dieName(const Game &game, int index, Language language);

// The hold box of die `index`: "Hold die 3: five" (its tick is its state).
QString holdName(const Game &game, int index, Language language);

// Category `id` (1..13) by its caption and state: "Full House, open" or,
// once entered, "Full House: 25".
QString categoryName(const Game &game, Category category, Language language);

// The five dice at a glance: "Dice: 2, 3, 3, 5, 6", a turning die as
// "rolling".
QString diceSummary(const Game &game, Language language);

// What the table's button tells of the last thing that happened: right after
// an entry (until the next press of Roll) the category's score and the final
// score, "Full House: 25. FINAL SCORE: 125", with the extra five-of-a-kinds
// when the entry counted one; otherwise the dice.
QString tableNews(const Game &game, Language language);

// What the window announces, for a reader to say without a move of the focus.
// The dice once they settle, each held one said so: "Dice: 2 held, 3, 3, 5, 6".
QString diceNews(const Game &game, Language language);
// The hold of die `index` (0..4) as it is now: "Die 3 held" or "Die 3 released".
QString holdNews(const Game &game, int index, Language language);
// `category` taken back by undo, and the final score without it:
// "Undone: Full House. FINAL SCORE: 100".
QString undoNews(const Game &game, Category category, Language language);

} // namespace kwintessa::spoken
