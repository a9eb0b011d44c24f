#pragma once

#include "gamerecord.h"
#include "language.h"

#include <QString>

// The advisor's words for what a player can do, shared by the review window
// and its text summary: category captions as the score sheet shows them,
// "Hold 6 6 6", "Enter in Chance", numbers in the language's own format.
namespace kwintessa::review {

QString categoryName(int category, Language language);
// A choice of the engine's: the dice to hold, or the category to enter.
QString describeChoice(const advisor::Choice &choice, Language language);
// What the player did at a decision, in the same words.
QString describeDecision(const advisor::Decision &decision, Language language);
// The dice as they lay, "6 2 6 1 6".
QString diceText(const DiceValues &dice);
// A number with `decimals` decimals in the language's format ("254,14" in French).
QString number(double value, Language language, int decimals = 2);
// The same with two decimals and a "+" before a figure that shows above 0
// ("+78.36"), as luck is given.
QString signedNumber(double value, Language language);
// The roll a decision followed: 1..3.
int rollOf(const advisor::Decision &decision);

} // namespace kwintessa::review
