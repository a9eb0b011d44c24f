/*
 * Holds the game's own bilingual texts and picks one by roll state or roll count, then by
 * language, through pick().
 */
#include "gametexts.h"

namespace kwintessa::gametexts {

namespace {

// One text in each language; the order of the initialisers must match the Language values.
struct Row
{
    const char *text[kLanguageCount];
};

const Row kReady{{"Roll Dice", "Lancer les dés"}};
const Row kTurning{{"Stop Dice", "Arrêter les dés"}};
const Row kPromptRoll{{"Roll the dice", "Lancer les dés"}};
const Row kPromptRollOrScore{{"Roll the dice or Score", "Lancer les dés ou inscrire"}};
const Row kPromptScore{{"Enter your score", "Entrer vos points"}};
const Row kRollDiceFirst{{"Roll dice first!", "Lancez les dés d'abord !"}};

std::string pick(const Row &row, Language language)
{
    // The check comes before the indexing, so an unknown language yields an empty string instead
    // of a read past the array.
    return isKnownLanguage(language) ? std::string(row.text[language]) : std::string();
}

} // namespace

std::string rollCaption(RollState state, Language language)
{
    return pick(state == RollState::Ready ? kReady : kTurning, language);
}

std::string rollPrompt(int rollcounter, Language language)
{
    switch (rollcounter) {
    case 0:
        return pick(kPromptRoll, language);
    // After one or two rolls the player may do either, so both counts share a prompt.
    case 1:
    case 2:
        return pick(kPromptRollOrScore, language);
    case 3:
        return pick(kPromptScore, language);
    default:
        return std::string();
    }
}

std::string rollDiceFirst(Language language)
{
    return pick(kRollDiceFirst, language);
}

} // namespace kwintessa::gametexts
