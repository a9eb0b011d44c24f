/*
 * Holds the wording of the player's game history in English and French as one compile-time table,
 * and hands out a single text by id and language. A row's position is the numeric value of its id
 * and the position inside the row is the language's column, so a lookup is two array accesses
 * without a search. The static_assert guards that layout in two halves: dropping a row from the
 * middle breaks coversInOrder, while dropping the last one leaves the ids in step and only the
 * size comparison with Count notices. A new id therefore needs its enumerator before Count and its
 * row at the same place here.
 */
#include "historytexts.h"

#include "catalogue.h"

#include <cstddef>
#include <iterator>

namespace kwintessa::texts {

namespace {

using T = HistoryText;

// clang-format off
constexpr detail::CatalogueEntry<HistoryText> kHistoryTexts[] = {
    {T::Title, {"Your games", "Vos parties"}},
    {T::Page, {"&Your games", "V&os parties"}},
    {T::NotKept,
     {"No history is kept: there is no data folder for your games.",
      "Aucun historique n'est tenu\u00a0: vos parties n'ont pas de dossier de données."}},
    {T::Empty,
     {"Your finished games will be listed here.",
      "Vos parties terminées seront rassemblées ici."}},
    {T::Games, {"Games in your history: %1", "Parties dans votre historique\u00a0: %1"}},
    {T::Trend,
     {"Your last %1 games: final score %2 on average, %3 expected points given up per "
      "decision on average.",
      "Vos %1 dernières parties\u00a0: score final de %2 en moyenne, %3 points espérés cédés "
      "par décision en moyenne."}},
    {T::Best,
     {"Best score of the hall of fame: %1. Chance that the next game beats it with optimal "
      "play: %2.",
      "Score le plus haut des meilleurs résultats\u00a0: %1. Chance que la prochaine partie le batte "
      "en jouant de façon optimale\u00a0: %2."}},
    {T::BestNone,
     {"The hall of fame holds no score to beat yet.",
      "Les meilleurs résultats ne contiennent encore aucun score à battre."}},
    {T::MoreThan, {"more than %1", "plus de %1"}},
    {T::LessThan, {"less than %1", "moins de %1"}},
    {T::ChanceWaiting,
     {"Best score of the hall of fame: %1.", "Score le plus haut des meilleurs résultats\u00a0: %1."}},
    {T::Damaged,
     {"%1 damaged line(s) of the history file were skipped: %2",
      "%1 ligne(s) abîmée(s) du fichier d'historique ont été ignorées\u00a0: %2"}},
    {T::ReadFailed,
     {"The history could not be read from %1: %2",
      "Impossible de lire l'historique dans %1\u00a0: %2"}},
    {T::SaveFailed,
     {"This game could not be added to the history in %1: %2",
      "Impossible d'ajouter cette partie à l'historique dans %1\u00a0: %2"}},
    {T::ScoresTitle, {"Final score, game by game", "Score final, partie par partie"}},
    {T::GivenUpTitle,
     {"Points given up per decision, game by game",
      "Points cédés par décision, partie par partie"}},
    {T::GameAxis, {"Game", "Partie"}},
    {T::Average, {"Average %1", "Moyenne %1"}},
    {T::Clear, {"C&lear history...", "Effacer l'&historique..."}},
    {T::ClearTitle, {"Clear history", "Effacer l'historique"}},
    {T::ClearQuestion,
     {"Forget the %1 games of your history? This cannot be undone.",
      "Oublier les %1 parties de votre historique\u00a0? C'est définitif."}},
    {T::ClearYes, {"&Clear", "E&ffacer"}},
    {T::ClearNo, {"&Keep", "&Garder"}},
    {T::ClearFailed,
     {"The history in %1 could not be cleared: %2",
      "Impossible d'effacer l'historique dans %1\u00a0: %2"}},
    {T::ScoresDescription,
     {"Final scores of your last %1 games, oldest first: %2. Average %3.",
      "Scores finals de vos %1 dernières parties, de la plus ancienne à la plus récente\u00a0: "
      "%2. Moyenne %3."}},
    {T::GivenUpDescription,
     {"Expected points given up per decision in your last %1 games, oldest first: %2. "
      "Average %3.",
      "Points espérés cédés par décision dans vos %1 dernières parties, de la plus ancienne à "
      "la plus récente\u00a0: %2. Moyenne %3."}},
    {T::RunningGrade,
     {"Grade of your whole history: %1 expected points given up per decision, over %2 "
      "decisions: %3 best, %4 inaccuracies, %5 mistakes, %6 blunders.",
      "Note de tout votre historique\u00a0: %1 points espérés cédés par décision, sur %2 "
      "décisions\u00a0: %3 meilleures, %4 imprécisions, %5 erreurs, %6 bévues."}},
    {T::ListName, {"Games of your history", "Parties de votre historique"}},
    {T::ListDescription,
     {"Every game of your history, one a row, the newest first: when it ended, its final "
      "score, the expected points given up, the luck of the dice, the grade and the percentile.",
      "Chaque partie de votre historique, une par ligne, la plus récente d'abord\u00a0: sa fin, "
      "son score final, les points espérés cédés, le hasard des dés, la note et le centile."}},
    {T::ColumnGame, {"Game", "Partie"}},
    {T::ColumnEnded, {"Ended", "Terminée le"}},
    {T::ColumnFinal, {"Final score", "Score final"}},
    {T::ColumnGivenUp, {"Given up", "Cédés"}},
    {T::ColumnLuck, {"Luck", "Hasard"}},
    {T::ColumnPerDecision, {"Per decision", "Par décision"}},
    {T::ColumnBest, {"Best", "Meilleures"}},
    {T::ColumnInaccuracies, {"Inaccuracies", "Imprécisions"}},
    {T::ColumnMistakes, {"Mistakes", "Erreurs"}},
    {T::ColumnBlunders, {"Blunders", "Bévues"}},
    {T::ColumnPercentile, {"Percentile", "Centile"}},
};
// clang-format on

static_assert(std::size(kHistoryTexts) == static_cast<std::size_t>(HistoryText::Count) &&
                  detail::coversInOrder(kHistoryTexts, static_cast<HistoryText>(0)),
              "one history text per HistoryText, in the enumeration's order");

} // namespace

// Hands out the template as stored, with its markers and the & of shortcut letters still in place.
// The number of a marker carries its meaning, not its place in the sentence: in ReadFailed %1 is
// the location and %2 the reason in both languages, so a translation may move markers but must not
// renumber them, and the compile-time check does not look at them. With chained QString::arg calls
// a path that itself contains "%2" would be filled with the reason too, whereas arg(path, reason)
// fills both in one pass.
QString historyText(HistoryText id, Language language)
{
    // For Games in French the id is 4 and the column 1, which picks the second string of the fifth
    // row, "Parties dans votre historique" and its marker. HistoryText::Count equals the table's
    // length, so textOf's bounds check turns it into an empty string; a negative value cast to the
    // enumeration ends the same way, as it becomes a huge std::size_t. The result is a QString of
    // its own, so one already on screen keeps its language until the caller asks again.
    return detail::textOf(kHistoryTexts, id, language);
}

} // namespace kwintessa::texts
