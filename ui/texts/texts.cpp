#include "texts.h"

#include "catalogue.h"

#include <QHash>

namespace kwintessa::texts {

namespace {

// One row of the main window's text table as written in the source. A row
// with `count` > 0 stands for the controls `control`1 .. `control``count`;
// "%1" in its texts is replaced by each control's number.
struct Row
{
    int row;
    const char *control;
    int count;
    Property property;
    std::array<const char *, kLanguageCount> texts;
};

constexpr Property C = Property::Caption;
constexpr Property H = Property::Hint;

// clang-format off
const Row kRows[] = {
    {1, "ace", 0, C, {"Ace", "As"}},
    {2, "two", 0, C, {"Two", "Deux"}},
    {3, "three", 0, C, {"Three", "Trois"}},
    {4, "four", 0, C, {"Four", "Quatre"}},
    {5, "five", 0, C, {"Five", "Cinq"}},
    {6, "six", 0, C, {"Six", "Six"}},
    {7, "brelan", 0, C, {"3 of a Kind", "Brelan"}},
    {8, "carre", 0, C, {"4 of a Kind", "Carre"}},
    {9, "full", 0, C, {"Full House", "Full"}},
    {10, "smallstraight", 0, C, {"Small Straight", "Petite suite"}},
    {11, "largestraight", 0, C, {"Large Straight", "Grande suite"}},
    {12, "Box", 5, C, {"Hold", "Tenir"}},
    {13, "RxLabel1", 0, C, {"Score Board", "Tableau des points"}},
    {14, "RxLabel12", 0, C, {"Top Half", "Moitié supérieure"}},
    {15, "RxLabel20", 0, C, {"Bottom Half", "Moitié inférieure"}},
    {16, "RxLabel8", 0, C, {"TOP TOTAL :", "TOTAL  Sup. :"}},
    {17, "RxLabel9", 0, C, {"BONUS :", "BONUS :"}},
    {18, "RxLabel10", 0, C, {"TOTAL :", "TOTAL :"}},
    {19, "Cheatbox", 0, C, {"Cheat box", "Boîte à triche"}},
    {20, "RxLabel21", 0, C, {"BOTTOM TOTAL :", "TOTAL Inf. :"}},
    {21, "RxLabel22", 0, C, {"Top TOTAL :", "TOTAL Sup. :"}},
    {22, "RxLabel23", 0, C, {"FINAL SCORE :", "SCORE FINAL :"}},
    {23, "BitBtn3", 0, C, {"&Do It", "&Fait le"}},
    {24, "BitBtn1", 0, C, {"&Close", "&Fermer"}},
    {25, "Label2", 0, C, {"Turn N° :", "Tour N° :"}},
    {26, "Label3", 0, C, {"Roll N° :", "Lancé N°:"}},
    {27, "File1", 0, C, {"&File", "&Fichier"}},
    {28, "NewGame1", 0, C, {"&New Game", "&Nouveau Jeu"}},
    {29, "Exit1", 0, C, {"E&xit", "Quitter"}},
    {30, "Undo1", 0, C, {"&Undo", "&Annuler"}},
    {31, "Undo2", 0, C, {"&Undo last score entry", "&Annuler le dernier score"}},
    {32, "Option1", 0, C, {"&Options", "&Options"}},
    {33, "Showhints", 0, C, {"&Show hints", "&Montrer les bulles d'aide"}},
    {34, "Status", 0, C, {"Sh&ow Status bar", "M&ontrer la barre des statuts"}},
    {35, "Backgroundcolour1", 0, C, {"&Background colour ...", "&Couleur d'arrière plan ..."}},
    {36, "resetbc", 0, C, {"&Reset background colour", "&Couleur d'arrière plan originale"}},
    {37, "About1", 0, C, {"&About", "&A propos"}},
    {38, "About2", 0, C, {"&About ...", "&A propos ..."}},
    {39, "newgame", 0, C, {"New Game", "Nouveau Jeu"}},
    {40, "ScoreAce", 0, H, {"Click here to score the sum of the ace",
                            "Cliquer ici pour entrer la somme des as"}},
    {41, "Scoretwo", 0, H, {"Click here to score the sum of the two",
                            "Cliquer ici pour entrer la somme des deux"}},
    {42, "Scorethree", 0, H, {"Click here to score the sum of the three",
                              "Cliquer ici pour entrer la somme des trois"}},
    {43, "scorefour", 0, H, {"Click here to score the sum of the four",
                             "Cliquer ici pour entrer la somme des quatres"}},
    {44, "scorefive", 0, H, {"Click here to score the sum of the five",
                             "Cliquer ici pour entrer la somme des cinqs"}},
    {45, "Scoresix", 0, H, {"Click here to score the sum of the six",
                            "Cliquer ici pour entrer la somme des six"}},
    {46, "RxLabel8", 0, H, {"Top Half Score", "Points de la moitié supérieure"}},
    {47, "RxLabel9", 0, H, {"A bonus of 35 points will be added to the\n"
                            "Top Half score if the TOP TOTAL is >= 63 points",
                            "Un bonus de 35 points sera ajouté si le\n"
                            "Total de la moitié supérieure est >= 63 points"}},
    {48, "RxLabel10", 0, H, {"Top Half Score total", "Total des points de la moitié supérieure"}},
    {49, "RxLabel24", 0, H, {"100 points for each extra quintak",
                             "100 points pour chaque extra quintak"}},
    {50, "scorebrelanr", 0, H, {"3 equal dices or more will score\n"
                                "the sum of all the dices",
                                "3 dés identiques ou plus permette d'\n"
                                "inscrire la somme des cinqs dés"}},
    {51, "scorecarrer", 0, H, {"4 equal dices or more will score\n"
                               "the sum of all the dices",
                               "4 dés identiques ou plus permette d'\n"
                               "inscrire la somme des cinqs dés"}},
    {52, "Scorefullr", 0, H, {"3 equal dices and two other  equal dices\n"
                              "(what is a full house)\n"
                              "equal will score 25 points",
                              "3 dés identiques + deux autres identiques\n"
                              "(ce qui est un full)\n"
                              "donne un score de 25 points"}},
    {53, "Scoresmallsuiter", 0, H, {"A straight of 4 dices will score 30 points",
                                    "Une suite de 4 dés donne 30 points"}},
    {54, "Scorebigsuiter", 0, H, {"A straight of 5 dices will score 40 points",
                                  "Une suite de 5 dés donne 40 points"}},
    {55, "scorequintakr", 0, H, {"5 equal dices will score 50 points",
                                 "5 dés identiques donnent 50 points"}},
    {56, "scoreluckr", 0, H, {"Score the sum of the five dices", "Donne la somme des cinq dés"}},
    {57, "RxLabel21", 0, H, {"Bottom Half Score", "Points de la moitié inférieure"}},
    {58, "RxLabel22", 0, H, {"Top Half Score", "Total de la moitié supérieure"}},
    // A small sum: the lines are aligned by their leading spaces.
    {59, "RxLabel23", 0, H, {"                    Total Top Half score +\n"
                             "               Total Bottom Half score +\n"
                             "100 points for each extra quintak =\n"
                             "-----------------------------------------------------\n"
                             "                              FINAL SCORE",
                             "               Total de la moitié supérieure +\n"
                             "               Total de la moitié inférieure   +\n"
                             "100 points pour chaque extra quintak =\n"
                             "-----------------------------------------------------------\n"
                             "                                   SCORE FINAL"}},
    {60, "BitBtn1", 0, H, {"Close the Cheat box", "Ferme la boîte à triche"}},
    {61, "Dice1C", 0, H, {"Dice 1 will have this value", "Le premier dé aura cette valeur"}},
    {62, "Dice2C", 0, H, {"Dice 2 will have this value", "Le deuxième dé aura cette valeur"}},
    {63, "Dice3C", 0, H, {"Dice 3 will have this value", "Le troisième dé aura cette valeur"}},
    {64, "Dice4C", 0, H, {"Dice 4 will have this value", "Le quatrième dé aura cette valeur"}},
    {65, "Dice5C", 0, H, {"Dice 5 will have this value", "Le cinquième dé aura cette valeur"}},
    {66, "Slider", 5, H, {"Change the value of the cheat dice %1",
                          "Change la valeur du dé de triche N° %1"}},
    {67, "BitBtn3", 0, H, {"Change the dices's value of the game without closing the cheat box",
                           "Change la valeur des dés de jeux sans quitter la boîte à triche"}},
    {68, "BitBtn2", 0, H, {"Change the dices's value of the game and close the cheat box",
                           "Change la valeur des dés de jeux et quitte la boîte à triche"}},
    {69, "newgame", 0, H, {"Click here for a new game",
                           "Cliquer ici pour démarrer une nouvelle partie"}},
    {70, "Roll", 0, H, {"Click here to roll/stop the dice",
                        "Cliquer ici pour lancer/arrêter les dés"}},
};

// Texts shown outside the language switch's table: the main window's own
// few, the high-score window's and the messages.
const CatalogueEntry kEntries[] = {
    {"Form1.caption", {"Kwintessa", "Kwintessa"}},
    {"Form1.Showhighestscore1", {"&Show highest score", "&Affiche les meilleurs résultats"}},
    // The same in every language: the switch never changes them.
    {"Form1.quintak", {"QUINTAK", "QUINTAK"}},
    {"Form1.chance", {"Chance", "Chance"}},
    {"Form1.RxLabel24", {"EXTRA QUINTAK", "EXTRA QUINTAK"}},
    {"Form1.BitBtn2", {"OK", "OK"}},
    {"Form1.Language1", {"&Language", "&Language"}},
    {"Form1.English1", {"&English", "&English"}},
    {"Form1.French1", {"&Français", "&Français"}},
    {"Form2.caption", {"High Score", "Meilleurs résultats"}},
    {"Form2.RxLabel11", {"Hall of fame", "Les meilleurs"}},
    {"Form2.RxLabel13", {"NAME", "NOM"}},
    {"Form2.RxLabel14", {"POINTS", "POINTS"}},
    {"Form2.Edit1", {"player's name", "nom du joueur"}},
    {"Form2.welcomescroll",
     {"You've reached a high score. Congratulation!!! Please, enter your name.",
      "Vous avez atteind un résultat exeptionnel. Félicitation!!! Veuillez entrer votre nom."}},
    {"Form2.BitBtn1", {"OK", "OK"}},
    {"Form2.BitBtn2", {"&Close", "&Fermer"}},
    {"Form2.BitBtn3", {"&Reset scores", "&Effacer les scores"}},
    {"Form2.BitBtn4", {"&Print", "&Imprimer"}},
    {"Form2.finalPrefix", {"Your final score is : ", "Votre score final est de : "}},
    {"Form2.currentPrefix", {"Your current score is : ", "Votre score pour l'instant est de : "}},
    {"Form2.unitSingular", {"point", "point"}},
    {"Form2.unitPlural", {"points", "points"}},
    {"Form2.printTitle", {"Quintak Hall Of Fame", "Meilleurs score - Quintak"}},
    {"Form2.printJob", {"SCORES", "SCORES"}},
    {"msg.printFailed", {"Impossible to print", "Impossible d'imprimer"}},
    {"msg.fileMissing", {"Highscore file doesn't exist!", "Le fichier Highscore est manquant!"}},
    {"msg.saveFailed",
     {"Impossible to save the Highscore file!", "Impossible de sauver le fichier Highscore"}},
    {"msg.resetQuestion",
     {"Do you really wish to reset scores?", "Voulez-vous vraiment effacer les meilleurs scores ?"}},
    // The toolkit's own error reports read the same in every language.
    {"msg.notInteger", {"'%1' is not a valid integer value", "'%1' is not a valid integer value"}},
    {"msg.cannotCreate", {"Cannot create file %1", "Cannot create file %1"}},
    // The roll button carries the roll state; the prompt under the dice
    // follows the roll count 0..3; an entry before the first roll is refused.
    {"msg.rollDiceFirst", {"Roll dice first!", "Lancez les dés d'abord !"}},
    {"roll.ready", {"Roll Dice", "Lancer les dés"}},
    {"roll.turning", {"Stop Dice", "Arrêter les dés"}},
    {"prompt.0", {"Roll the dice", "Lancer les dés"}},
    {"prompt.1", {"Roll the dice or Score", "Lancer les dés ou inscrire"}},
    {"prompt.2", {"Roll the dice or Score", "Lancer les dés ou inscrire"}},
    {"prompt.3", {"Enter your score", "Entrer vos points"}},
};
// clang-format on

using Texts = std::array<QString, kLanguageCount>;

Texts fromUtf8(const std::array<const char *, kLanguageCount> &texts)
{
    Texts result;
    for (int l = 0; l < kLanguageCount; ++l) {
        result[l] = QString::fromUtf8(texts[l]);
    }
    return result;
}

// Every keyed text in catalogue order; a key met twice keeps its first texts.
struct Catalogue
{
    QStringList keys;
    QHash<QString, Texts> texts;

    void add(const QString &key, const Texts &t)
    {
        if (!texts.contains(key)) {
            keys.append(key);
            texts.insert(key, t);
        }
    }
};

const Catalogue &catalogue()
{
    static const Catalogue built = [] {
        Catalogue c;
        for (const CatalogueEntry &e : kEntries) {
            c.add(QString::fromUtf8(e.key), fromUtf8(e.texts));
        }
        for (const CatalogueEntry &e : detail::advisorEntries()) {
            c.add(QString::fromUtf8(e.key), fromUtf8(e.texts));
        }
        return c;
    }();
    return built;
}

} // namespace

QString SwitchEntry::text(Language language) const
{
    return isKnownLanguage(language) ? texts[language] : QString();
}

const std::vector<SwitchEntry> &switchTable()
{
    static const std::vector<SwitchEntry> table = [] {
        std::vector<SwitchEntry> entries;
        for (const Row &row : kRows) {
            const Texts texts = fromUtf8(row.texts);
            if (row.count == 0) {
                entries.push_back({row.row, QString::fromUtf8(row.control), row.property, texts});
                continue;
            }
            for (int n = 1; n <= row.count; ++n) {
                const QString number = QString::number(n);
                Texts numbered = texts;
                for (QString &t : numbered) {
                    t.replace(QLatin1String("%1"), number);
                }
                entries.push_back(
                    {row.row, QString::fromUtf8(row.control) + number, row.property, numbered});
            }
        }
        return entries;
    }();
    return table;
}

const SwitchEntry *findSwitchEntry(QStringView control, Property property)
{
    for (const SwitchEntry &entry : switchTable()) {
        if (entry.property == property && entry.control == control) {
            return &entry;
        }
    }
    return nullptr;
}

QString text(QStringView key, Language language)
{
    if (!isKnownLanguage(language)) {
        return QString();
    }
    const Catalogue &c = catalogue();
    const auto found = c.texts.constFind(key.toString());
    return found == c.texts.constEnd() ? QString() : (*found)[language];
}

const QStringList &keys()
{
    return catalogue().keys;
}

QString rollCaption(RollState state, Language language)
{
    return text(state == RollState::Ready ? u"roll.ready" : u"roll.turning", language);
}

QString rollPrompt(int rollcounter, Language language)
{
    if (rollcounter < 0 || rollcounter > 3) {
        return QString();
    }
    return text(QStringLiteral("prompt.%1").arg(rollcounter), language);
}

QString switchedRollCaption(const QString &caption, Language target)
{
    if (!isKnownLanguage(target)) {
        return caption;
    }
    for (const RollState state : {RollState::Ready, RollState::Turning}) {
        for (int l = 0; l < kLanguageCount; ++l) {
            if (caption == rollCaption(state, static_cast<Language>(l))) {
                return rollCaption(state, target);
            }
        }
    }
    return caption;
}

} // namespace kwintessa::texts
