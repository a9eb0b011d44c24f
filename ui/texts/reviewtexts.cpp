/*
 * Supplies the wording of the game review in English and French: headline and figures, chart
 * captions, decision list, save buttons and file filters, the turn-by-turn table and the charts
 * described in words. The strings sit in a constexpr table that is checked while compiling and
 * never changes afterwards, so a lookup needs no set-up and no order of calls. reviewText is the
 * one way out of this file, and its callers put the numbers in. Because neighbouring string
 * literals join, a forgotten comma between the English and the French text would merge them and
 * leave the second column null, which coversInOrder rejects, stopping the build.
 */
#include "reviewtexts.h"

#include "catalogue.h"

#include <cstddef>
#include <iterator>

namespace kwintessa::texts {

namespace {

using T = ReviewText;

// clang-format off
constexpr detail::CatalogueEntry<ReviewText> kReviewTexts[] = {
    {T::Caption, {"Game review", "Bilan de la partie"}},
    {T::Title, {"Kwintessa \u2014 game review", "Kwintessa \u2014 bilan de la partie"}},
    {T::ImageTitle,
     {"Kwintessa \u2014 game review, %1", "Kwintessa \u2014 bilan de la partie, %1"}},
    {T::Headline,
     {"Final score %1 \u2014 the optimal player expects %2",
      "Score final %1 \u2014 le joueur optimal espère %2"}},
    {T::HeadlineInProgress,
     {"Turn %1 of 13 \u2014 expected final score %2; the optimal player expects %3",
      "Tour %1 sur 13 \u2014 score final espéré %2\u00a0; le joueur optimal espère %3"}},
    {T::GivenUp,
     {"Points given up: %1 (dice held %2, entries %3)",
      "Points cédés\u00a0: %1 (dés gardés %2, inscriptions %3)"}},
    {T::Luck, {"Luck of the dice: %1", "Hasard des dés\u00a0: %1"}},
    {T::Grade,
     {"Grade: %1 expected points given up per decision, over %2 decisions: %3 best, "
      "%4 inaccuracies, %5 mistakes, %6 blunders",
      "Note\u00a0: %1 points espérés cédés par décision, sur %2 décisions\u00a0: %3 meilleures, "
      "%4 imprécisions, %5 erreurs, %6 bévues"}},
    {T::GradeBounds,
     {"Points given up by a decision: best, under %1; inaccuracy, under %2; mistake, under %3; "
      "blunder, %3 or more.",
      "Points cédés par une décision\u00a0: meilleure, moins de %1\u00a0; imprécision, moins "
      "de %2\u00a0; erreur, moins de %3\u00a0; bévue, %3 ou plus."}},
    {T::Unseen,
     {"Some decisions were not seen; the figures count those that were.",
      "Certaines décisions n'ont pas été vues\u00a0; les chiffres comptent celles qui l'ont été."}},
    {T::CourseTitle,
     {"Expected final score, turn by turn", "Score final espéré, tour par tour"}},
    {T::CourseOptimal, {"Optimal player %1", "Joueur optimal %1"}},
    {T::CourseFinal, {"Final score %1", "Score final %1"}},
    {T::TurnAxis, {"Turn", "Tour"}},
    {T::LossTitle, {"Points given up per turn", "Points cédés par tour"}},
    {T::LossHolds, {"Dice held", "Dés gardés"}},
    {T::LossEntry, {"Entry", "Inscription"}},
    {T::CostliestTitle,
     {"The costliest decisions", "Les décisions les plus coûteuses"}},
    {T::CostliestNone,
     {"No decision gave up points: every choice was the best.",
      "Aucune décision n'a cédé de points\u00a0: chaque choix était le meilleur."}},
    {T::CostliestNoDecision,
     {"No decision has been made yet.", "Aucune décision n'a encore été prise."}},
    {T::DecisionWhere, {"Turn %1, roll %2, dice %3", "Tour %1, lancé %2, dés %3"}},
    {T::DecisionYours, {"You: %1 \u2014 %2", "Vous\u00a0: %1 \u2014 %2"}},
    {T::DecisionBest, {"Best: %1 \u2014 %2", "Meilleur\u00a0: %1 \u2014 %2"}},
    {T::DecisionGaveUp, {"Gave up %1 expected points", "%1 points espérés cédés"}},
    {T::ShowPosition, {"Show position", "Voir la position"}},
    {T::PositionTitle,
     {"Turn %1, roll %2, dice %3. Choices, best first, with the expected final score:",
      "Tour %1, lancé %2, dés %3. Choix, le meilleur d'abord, avec le score final espéré\u00a0:"}},
    {T::PositionYours, {"(your choice)", "(votre choix)"}},
    {T::DistributionTitle,
     {"Final scores of the optimal player (%1 games)",
      "Scores finals du joueur optimal (%1 parties)"}},
    {T::DistributionTitleExact,
     {"Final scores of the optimal player (exact distribution)",
      "Scores finals du joueur optimal (distribution exacte)"}},
    {T::DistributionComputing,
     {"Working out the optimal player's final scores...",
      "Calcul des scores finals du joueur optimal en cours..."}},
    {T::Percentile,
     {"Percentile of your score %1: %2", "Centile de votre score %1\u00a0: %2"}},
    {T::LegendBelow, {"Below your score", "Sous votre score"}},
    {T::LegendAbove, {"Above your score", "Au-dessus de votre score"}},
    {T::NotOver, {"The game is not over yet.", "La partie n'est pas terminée."}},
    {T::SaveImage, {"Save &image...", "Enregistrer l'&image..."}},
    {T::SaveText, {"Save &text...", "Enregistrer le &texte..."}},
    {T::SaveCsv, {"Save as CS&V...", "Enregistrer en CS&V..."}},
    {T::Close, {"&Close", "&Fermer"}},
    {T::ImageFilter, {"PNG images (*.png)", "Images PNG (*.png)"}},
    {T::TextFilter, {"Text files (*.txt)", "Fichiers texte (*.txt)"}},
    {T::CsvFilter, {"CSV files (*.csv)", "Fichiers CSV (*.csv)"}},
    {T::SaveFailed, {"Could not write %1.", "Impossible d'écrire %1."}},
    {T::TableTurns, {"Turn by turn", "Tour par tour"}},
    {T::TableTurn, {"Turn", "Tour"}},
    {T::TableEntry, {"Entry", "Inscription"}},
    {T::TableScore, {"Points", "Points"}},
    {T::TableHolds, {"Given up, dice held", "Cédés, dés gardés"}},
    {T::TableEntryLoss, {"Given up, entry", "Cédés, inscription"}},
    {T::TableExpected, {"Expected final score", "Score final espéré"}},
    {T::TableBonus, {"Bonus", "Bonus"}},
    {T::TableExtra, {"Extra Quintak", "Extra Quintak"}},
    {T::TableTotal, {"Total", "Total"}},
    {T::Percent, {"%1%", "%1\u00a0%"}},
    {T::GamePage, {"This &game", "Cette &partie"}},
    {T::ListName, {"Decisions", "Décisions"}},
    {T::ListDescription,
     {"Every decision of the game, one a row; the selected row's position is shown beside the "
      "charts.",
      "Chaque décision de la partie, une par ligne\u00a0; la position de la ligne choisie "
      "s'affiche à côté des graphiques."}},
    {T::ColumnTurn, {"Turn", "Tour"}},
    {T::ColumnRoll, {"Roll", "Lancé"}},
    {T::ColumnDice, {"Dice", "Dés"}},
    {T::ColumnChoice, {"Your choice", "Votre choix"}},
    {T::ColumnBest, {"Best choice", "Meilleur choix"}},
    {T::ColumnExpectedChoice, {"Expected after yours", "Espéré après le vôtre"}},
    {T::ColumnExpectedBest, {"Expected after best", "Espéré après le meilleur"}},
    {T::ColumnGivenUp, {"Given up", "Cédés"}},
    {T::ColumnSpreadChoice, {"Spread after yours", "Écart type après le vôtre"}},
    {T::ColumnSpreadBest, {"Spread after best", "Écart type après le meilleur"}},
    {T::ColumnNote, {"Note", "Remarque"}},
    {T::SetByHand, {"dice set by hand", "dés posés à la main"}},
    {T::Unknown, {"unknown", "inconnu"}},
    {T::DiceHeld, {"%1, held %2", "%1, gardés %2"}},
    {T::CourseDescription,
     {"Expected final score %1 at the start, %2 after turn %3; lowest %4, in turn %5. The "
      "decision list gives every point.",
      "Score final espéré %1 au départ, %2 après le tour %3\u00a0; au plus bas %4, au tour %5. "
      "La liste des décisions donne chaque point."}},
    {T::CourseDescriptionStart,
     {"Expected final score %1 at the start; no decision yet.",
      "Score final espéré %1 au départ\u00a0; aucune décision encore."}},
    {T::LossDescription,
     {"Points given up: %1 in all. Costliest turns: %2. The decision list gives every decision.",
      "Points cédés\u00a0: %1 en tout. Tours les plus coûteux\u00a0: %2. La liste des décisions "
      "donne chaque décision."}},
    {T::LossDescriptionTurn, {"turn %1, %2", "tour %1, %2"}},
    {T::LossDescriptionSeparator, {"; ", "\u00a0; "}},
    {T::LossDescriptionNone,
     {"Points given up: none. The decision list gives every decision.",
      "Points cédés\u00a0: aucun. La liste des décisions donne chaque décision."}},
    {T::ScoresDescription,
     {"Your %1 is better than %2% of the optimal player's games.",
      "Votre %1 est meilleur que %2\u00a0% des parties du joueur optimal."}},
    {T::ShowPositionOf,
     {"Show position of decision %1: turn %2, %3",
      "Voir la position de la décision %1\u00a0: tour %2, %3"}},
};
// clang-format on

static_assert(std::size(kReviewTexts) == static_cast<std::size_t>(ReviewText::Count) &&
                  detail::coversInOrder(kReviewTexts, static_cast<ReviewText>(0)),
              "one review text per ReviewText, in the enumeration's order");

} // namespace

// The caller must know which texts bring their own percent sign. Percent turns "42" into "42%" in
// English and puts a non-breaking space before the sign in French. Percentile has a bare %2, so
// its figure needs the sign already on it, while ScoresDescription writes the sign after %2 and
// takes the plain number; a finished percentage there would show the sign twice. GradeBounds uses
// %3 twice, as the upper limit of a mistake and the lower limit of a blunder, and one value fills
// both, since QString::arg replaces every occurrence of the lowest-numbered marker.
QString reviewText(ReviewText id, Language language)
{
    // The string comes back raw, and some rows are pieces or carry syntax. LossDescriptionTurn and
    // LossDescriptionSeparator build the %2 of LossDescription: turns 4 and 9 with 2.31 and 1.05
    // points join to "turn 4, 2.31; turn 9, 1.05", the blank after the semicolon being part of the
    // separator. In the file filters Qt's file dialog reads the pattern in parentheses, so (*.png)
    // must stay the same in each language. The & marks a shortcut letter: the save and close
    // buttons use I, T, V, C in English and I, T, V, F in French, and a new wording must keep them
    // distinct.
    return detail::textOf(kReviewTexts, id, language);
}

} // namespace kwintessa::texts
