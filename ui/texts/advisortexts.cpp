#include "catalogue.h"

namespace kwintessa::texts::detail {

// The advisor window's texts; "%1" and "%2" are filled in by the window
// (numbers already in the language's own format).
const std::vector<CatalogueEntry> &advisorEntries()
{
    static const std::vector<CatalogueEntry> entries{
        {"Form1.Advice1", {"&Advice ...", "Co&nseil ..."}},
        {"Advisor.caption", {"Advice", "Conseil"}},
        {"Advisor.computing",
         {"Computing the best strategy...", "Calcul de la meilleure stratégie..."}},
        {"Advisor.ready",
         {"Ready: the advice follows the game.", "Prêt\u00a0: le conseil suit la partie."}},
        {"Advisor.gameOver", {"Game over.", "Partie terminée."}},
        {"Advisor.rolling", {"The dice are rolling...", "Les dés roulent..."}},
        {"Advisor.turnStart", {"Expected final score: %1", "Score final espéré\u00a0: %1"}},
        {"Advisor.holdBest",
         {"Best dice to hold, with the expected final score:",
          "Meilleurs dés à garder, avec le score final espéré\u00a0:"}},
        {"Advisor.enterBest",
         {"Best move: enter the dice now. Holds, with the expected final score:",
          "Meilleur coup\u00a0: inscrire les dés maintenant. Dés à garder, avec le score final "
          "espéré\u00a0:"}},
        {"Advisor.bestEntry",
         {"Best entry now: %1 \u2014 %2", "Meilleure inscription maintenant\u00a0: %1 \u2014 %2"}},
        {"Advisor.categories",
         {"Open categories, best first, with the expected final score:",
          "Catégories ouvertes, la meilleure d'abord, avec le score final espéré\u00a0:"}},
        {"Advisor.hold", {"Hold %1", "Garder %1"}},
        {"Advisor.rollAll", {"Roll all five dice", "Relancer les cinq dés"}},
        {"Advisor.enter", {"Enter in %1", "Inscrire en %1"}},
        {"Advisor.unrated",
         {"Your last entry was not rated (the dice were rolling or the advice was not ready).",
          "Votre dernière inscription n'a pas été évaluée (les dés roulaient ou le conseil "
          "n'était pas prêt)."}},
        {"Advisor.bestChoice",
         {"Your last entry was the best choice.",
          "Votre dernière inscription était le meilleur choix."}},
        {"Advisor.gaveUp",
         {"Your last entry gave up %1 expected points (best: %2).",
          "Votre dernière inscription a cédé %1 points espérés (meilleur choix\u00a0: %2)."}},
        {"Advisor.total",
         {"Given up in this game: %1 expected points.",
          "Cédés dans cette partie\u00a0: %1 points espérés."}},
    };
    return entries;
}

} // namespace kwintessa::texts::detail
