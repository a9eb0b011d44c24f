/*
 * Holds the wording of the advisor window and of its menu item as a constant table, one row per
 * TextId from AdviceItem to the end of the enumeration. The rows are reached by position:
 * advisorEntry() subtracts the first id and indexes, and the language's column is picked later by
 * the caller. The two assertions below prove at compile time that position and id agree, which is
 * what lets the lookup do without a search.
 */
#include "catalogue.h"

namespace kwintessa::texts::detail {

namespace {

// The advisor window's texts; "%1" and "%2" are filled in by the window
// (numbers already in the language's own format).
constexpr Entry kAdvisor[] = {
    {TextId::AdviceItem, {"&Advice ...", "Co&nseil ..."}},
    {TextId::AdvisorCaption, {"Advice", "Conseil"}},
    {TextId::AdvisorComputing,
     {"Computing the best strategy...", "Calcul de la meilleure stratégie..."}},
    {TextId::AdvisorReady,
     {"Ready: the advice follows the game.", "Prêt\u00a0: le conseil suit la partie."}},
    {TextId::AdvisorGameOver, {"Game over.", "Partie terminée."}},
    {TextId::AdvisorRolling, {"The dice are rolling...", "Les dés roulent..."}},
    {TextId::AdvisorTurnStart, {"Expected final score: %1", "Score final espéré\u00a0: %1"}},
    {TextId::AdvisorHoldBest,
     {"Best dice to hold, with the expected final score:",
      "Meilleurs dés à garder, avec le score final espéré\u00a0:"}},
    {TextId::AdvisorEnterBest,
     {"Best move: enter the dice now. Holds, with the expected final score:",
      "Meilleur coup\u00a0: inscrire les dés maintenant. Dés à garder, avec le score final "
      "espéré\u00a0:"}},
    {TextId::AdvisorBestEntry,
     {"Best entry now: %1 \u2014 %2", "Meilleure inscription maintenant\u00a0: %1 \u2014 %2"}},
    {TextId::AdvisorCategories,
     {"Open categories, best first, with the expected final score:",
      "Catégories ouvertes, la meilleure d'abord, avec le score final espéré\u00a0:"}},
    {TextId::AdvisorHold, {"Hold %1", "Garder %1"}},
    {TextId::AdvisorRollAll, {"Roll all five dice", "Relancer les cinq dés"}},
    {TextId::AdvisorEnter, {"Enter in %1", "Inscrire en %1"}},
    {TextId::AdvisorUnrated,
     {"Your last entry was not rated (the dice were rolling or the advice was not ready).",
      "Votre dernière inscription n'a pas été évaluée (les dés roulaient ou le conseil "
      "n'était pas prêt)."}},
    {TextId::AdvisorBestChoice,
     {"Your last entry was the best choice.",
      "Votre dernière inscription était le meilleur choix."}},
    {TextId::AdvisorGaveUp,
     {"Your last entry gave up %1 expected points (best: %2).",
      "Votre dernière inscription a cédé %1 points espérés (meilleur choix\u00a0: %2)."}},
    {TextId::AdvisorTotal,
     {"Given up in this game: %1 expected points.",
      "Cédés dans cette partie\u00a0: %1 points espérés."}},
    {TextId::AdvisorReview, {"Game &review ...", "&Bilan de la partie ..."}},
};

// Order alone would not notice rows missing at the end, so the length is checked too: a TextId
// added after AdvisorReview without a row here stops the build.
static_assert(std::size(kAdvisor) == std::size_t(kTextCount - int(TextId::AdviceItem)),
              "every advisor text has an entry");
// Two swapped rows would each show the other's text, since the lookup never compares ids.
static_assert(coversInOrder(kAdvisor, TextId::AdviceItem),
              "the advisor's texts are in id order, each in every language");

} // namespace

const Entry &advisorEntry(TextId id)
{
    // AdviceItem gives row 0, AdvisorCaption row 1. The index is not checked here: an id before
    // AdviceItem would give a negative one. entry() in texts.cpp sends only ids from AdviceItem
    // on, after text() has refused Count and above.
    return kAdvisor[static_cast<int>(id) - static_cast<int>(TextId::AdviceItem)];
}

} // namespace kwintessa::texts::detail
