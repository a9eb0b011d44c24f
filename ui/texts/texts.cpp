/*
 * Turns text ids, categories, roll states, roll counts and file errors into the words the
 * interface shows. The lookups meet in text(), which checks the id and the language, lets entry()
 * choose between the table here and the advisor's, and decodes the language's column into a
 * QString. The other functions first choose a TextId: the two for categories return it, the rest
 * pass it on to text(). switchedRollCaption() also works backwards, from a displayed caption to
 * the state it stands for. The tables are constant and no function keeps state between calls, so
 * there is no order of calls to respect.
 */
#include "texts.h"

#include "catalogue.h"

#include <cerrno>
#include <cstring>

namespace kwintessa::texts {

namespace {

using detail::Entry;

// clang-format off
constexpr Entry kTexts[] = {
    {TextId::Ace, {"Ace", "As"}},
    {TextId::Two, {"Two", "Deux"}},
    {TextId::Three, {"Three", "Trois"}},
    {TextId::Four, {"Four", "Quatre"}},
    {TextId::Five, {"Five", "Cinq"}},
    {TextId::Six, {"Six", "Six"}},
    {TextId::ThreeOfAKind, {"3 of a Kind", "Brelan"}},
    {TextId::FourOfAKind, {"4 of a Kind", "Carre"}},
    {TextId::FullHouse, {"Full House", "Full"}},
    {TextId::SmallStraight, {"Small Straight", "Petite suite"}},
    {TextId::LargeStraight, {"Large Straight", "Grande suite"}},
    {TextId::Quintak, {"QUINTAK", "QUINTAK"}},
    {TextId::Chance, {"Chance", "Chance"}},
    {TextId::Hold, {"Hold", "Tenir"}},
    {TextId::ScoreBoard, {"Score Board", "Tableau des points"}},
    {TextId::TopHalf, {"Top Half", "Moitié supérieure"}},
    {TextId::BottomHalf, {"Bottom Half", "Moitié inférieure"}},
    {TextId::UpperSum, {"TOP TOTAL :", "TOTAL  Sup. :"}},
    {TextId::UpperBonus, {"BONUS :", "BONUS :"}},
    {TextId::UpperTotal, {"TOTAL :", "TOTAL :"}},
    {TextId::CheatBox, {"Cheat box", "Boîte à triche"}},
    {TextId::LowerTotal, {"BOTTOM TOTAL :", "TOTAL Inf. :"}},
    {TextId::UpperTotalAgain, {"Top TOTAL :", "TOTAL Sup. :"}},
    {TextId::FinalScore, {"FINAL SCORE :", "SCORE FINAL :"}},
    {TextId::ExtraQuintak, {"EXTRA QUINTAK", "EXTRA QUINTAK"}},
    {TextId::DoIt, {"&Do It", "&Fait le"}},
    {TextId::Close, {"&Close", "&Fermer"}},
    {TextId::Ok, {"OK", "OK"}},
    {TextId::TurnCounter, {"Turn N° :", "Tour N° :"}},
    {TextId::RollCounter, {"Roll N° :", "Lancé N°:"}},
    {TextId::FileMenu, {"&File", "&Fichier"}},
    {TextId::NewGameItem, {"&New Game", "&Nouveau Jeu"}},
    {TextId::ExitItem, {"E&xit", "Quitter"}},
    {TextId::UndoMenu, {"&Undo", "&Annuler"}},
    {TextId::UndoItem, {"&Undo last score entry", "&Annuler le dernier score"}},
    {TextId::OptionsMenu, {"&Options", "&Options"}},
    {TextId::ShowHintsItem, {"&Show hints", "&Montrer les bulles d'aide"}},
    {TextId::StatusBarItem, {"Sh&ow Status bar", "M&ontrer la barre des statuts"}},
    {TextId::BackgroundColourItem, {"&Background colour ...", "&Couleur d'arrière plan ..."}},
    {TextId::ResetColourItem, {"&Reset background colour", "&Couleur d'arrière plan originale"}},
    {TextId::LanguageMenu, {"&Language", "&Language"}},
    {TextId::EnglishItem, {"&English", "&English"}},
    {TextId::FrenchItem, {"&Français", "&Français"}},
    {TextId::ShowHighestScoreItem, {"&Show highest score", "&Affiche les meilleurs résultats"}},
    {TextId::AboutMenu, {"&About", "&A propos"}},
    {TextId::AboutItem, {"&About ...", "&A propos ..."}},
    {TextId::NewGame, {"New Game", "Nouveau Jeu"}},
    {TextId::AceHint, {"Click here to score the sum of the ace",
                       "Cliquer ici pour entrer la somme des as"}},
    {TextId::TwoHint, {"Click here to score the sum of the two",
                       "Cliquer ici pour entrer la somme des deux"}},
    {TextId::ThreeHint, {"Click here to score the sum of the three",
                         "Cliquer ici pour entrer la somme des trois"}},
    {TextId::FourHint, {"Click here to score the sum of the four",
                        "Cliquer ici pour entrer la somme des quatres"}},
    {TextId::FiveHint, {"Click here to score the sum of the five",
                        "Cliquer ici pour entrer la somme des cinqs"}},
    {TextId::SixHint, {"Click here to score the sum of the six",
                       "Cliquer ici pour entrer la somme des six"}},
    {TextId::UpperSumHint, {"Top Half Score", "Points de la moitié supérieure"}},
    {TextId::UpperBonusHint, {"A bonus of 35 points will be added to the\n"
                              "Top Half score if the TOP TOTAL is >= 63 points",
                              "Un bonus de 35 points sera ajouté si le\n"
                              "Total de la moitié supérieure est >= 63 points"}},
    {TextId::UpperTotalHint, {"Top Half Score total", "Total des points de la moitié supérieure"}},
    {TextId::ExtraQuintakHint, {"100 points for each extra quintak",
                                "100 points pour chaque extra quintak"}},
    {TextId::ThreeOfAKindHint, {"3 equal dices or more will score\n"
                                "the sum of all the dices",
                                "3 dés identiques ou plus permette d'\n"
                                "inscrire la somme des cinqs dés"}},
    {TextId::FourOfAKindHint, {"4 equal dices or more will score\n"
                               "the sum of all the dices",
                               "4 dés identiques ou plus permette d'\n"
                               "inscrire la somme des cinqs dés"}},
    {TextId::FullHouseHint, {"3 equal dices and two other  equal dices\n"
                             "(what is a full house)\n"
                             "equal will score 25 points",
                             "3 dés identiques + deux autres identiques\n"
                             "(ce qui est un full)\n"
                             "donne un score de 25 points"}},
    {TextId::SmallStraightHint, {"A straight of 4 dices will score 30 points",
                                 "Une suite de 4 dés donne 30 points"}},
    {TextId::LargeStraightHint, {"A straight of 5 dices will score 40 points",
                                 "Une suite de 5 dés donne 40 points"}},
    {TextId::QuintakHint, {"5 equal dices will score 50 points",
                           "5 dés identiques donnent 50 points"}},
    {TextId::ChanceHint, {"Score the sum of the five dices", "Donne la somme des cinq dés"}},
    {TextId::LowerTotalHint, {"Bottom Half Score", "Points de la moitié inférieure"}},
    {TextId::UpperTotalAgainHint, {"Top Half Score", "Total de la moitié supérieure"}},
    // A small sum: the lines are aligned by their leading spaces.
    {TextId::FinalScoreHint, {"                    Total Top Half score +\n"
                              "               Total Bottom Half score +\n"
                              "100 points for each extra quintak =\n"
                              "-----------------------------------------------------\n"
                              "                              FINAL SCORE",
                              "               Total de la moitié supérieure +\n"
                              "               Total de la moitié inférieure   +\n"
                              "100 points pour chaque extra quintak =\n"
                              "-----------------------------------------------------------\n"
                              "                                   SCORE FINAL"}},
    {TextId::CloseHint, {"Close the Cheat box", "Ferme la boîte à triche"}},
    {TextId::CheatDie1Hint, {"Dice 1 will have this value", "Le premier dé aura cette valeur"}},
    {TextId::CheatDie2Hint, {"Dice 2 will have this value", "Le deuxième dé aura cette valeur"}},
    {TextId::CheatDie3Hint, {"Dice 3 will have this value", "Le troisième dé aura cette valeur"}},
    {TextId::CheatDie4Hint, {"Dice 4 will have this value", "Le quatrième dé aura cette valeur"}},
    {TextId::CheatDie5Hint, {"Dice 5 will have this value", "Le cinquième dé aura cette valeur"}},
    {TextId::CheatSliderHint, {"Change the value of the cheat dice %1",
                               "Change la valeur du dé de triche N° %1"}},
    {TextId::DoItHint, {"Change the dices's value of the game without closing the cheat box",
                        "Change la valeur des dés de jeux sans quitter la boîte à triche"}},
    {TextId::OkHint, {"Change the dices's value of the game and close the cheat box",
                      "Change la valeur des dés de jeux et quitte la boîte à triche"}},
    {TextId::NewGameHint, {"Click here for a new game",
                           "Cliquer ici pour démarrer une nouvelle partie"}},
    {TextId::RollHint, {"Click here to roll/stop the dice",
                        "Cliquer ici pour lancer/arrêter les dés"}},
    {TextId::CheatDieName, {"Cheat die %1", "Dé de triche %1"}},
    {TextId::DieKeyHint, {"Key %1 stops this die while the dice turn",
                          "La touche %1 arrête ce dé pendant que les dés roulent"}},
    {TextId::HoldKeyHint, {"Key %1 holds this die out of the next roll",
                           "La touche %1 garde ce dé hors du prochain lancer"}},

    {TextId::DieName, {"Die %1", "Dé %1"}},
    {TextId::NamedValue, {"%1: %2", "%1 : %2"}},
    {TextId::FaceOne, {"one", "un"}},
    {TextId::FaceTwo, {"two", "deux"}},
    {TextId::FaceThree, {"three", "trois"}},
    {TextId::FaceFour, {"four", "quatre"}},
    {TextId::FaceFive, {"five", "cinq"}},
    {TextId::FaceSix, {"six", "six"}},
    {TextId::DieRolling, {"rolling", "roule"}},
    {TextId::DieHeld, {"%1, held", "%1, tenu"}},
    {TextId::HoldDieName, {"Hold die %1", "Tenir le dé %1"}},
    {TextId::CategoryOpen, {"%1, open", "%1, libre"}},
    {TextId::Dice, {"Dice", "Dés"}},
    {TextId::TitleDescription, {"Double click or Enter: the cheat box",
                                "Double clic ou Entrée : la boîte à triche"}},
    {TextId::MakerPicture, {"Picture of the maker", "Portrait de l'auteur"}},
    {TextId::DiceFaceHeld, {"%1 held", "%1 tenu"}},
    {TextId::DieHeldNews, {"Die %1 held", "Dé %1 tenu"}},
    {TextId::DieReleasedNews, {"Die %1 released", "Dé %1 relâché"}},
    {TextId::UndoneNews, {"Undone: %1", "Annulé : %1"}},
    {TextId::NewGameNews, {"New game", "Nouvelle partie"}},
    {TextId::LanguageNews, {"English", "Français"}},

    {TextId::ProgramName, {"Kwintessa", "Kwintessa"}},
    {TextId::RollReady, {"Roll Dice", "Lancer les dés"}},
    {TextId::RollTurning, {"Stop Dice", "Arrêter les dés"}},
    {TextId::PromptRoll, {"Roll the dice", "Lancer les dés"}},
    {TextId::PromptRollOrScore, {"Roll the dice or Score", "Lancer les dés ou inscrire"}},
    {TextId::PromptEnterScore, {"Enter your score", "Entrer vos points"}},
    {TextId::RollDiceFirst, {"Roll dice first!", "Lancez les dés d'abord !"}},

    {TextId::HighScoreCaption, {"High Score", "Meilleurs résultats"}},
    {TextId::HallOfFameTitle, {"Hall of fame", "Les meilleurs"}},
    {TextId::NameHeading, {"NAME", "NOM"}},
    {TextId::PointsHeading, {"POINTS", "POINTS"}},
    {TextId::NameFieldDefault, {"player's name", "nom du joueur"}},
    {TextId::Congratulation,
     {"You've reached a high score. Congratulation!!! Please, enter your name.",
      "Vous avez atteind un résultat exeptionnel. Félicitation!!! Veuillez entrer votre nom."}},
    {TextId::ResetScores, {"&Reset scores", "&Effacer les scores"}},
    {TextId::Print, {"&Print", "&Imprimer"}},
    {TextId::FinalScorePrefix, {"Your final score is : ", "Votre score final est de : "}},
    {TextId::CurrentScorePrefix,
     {"Your current score is : ", "Votre score pour l'instant est de : "}},
    {TextId::PointSingular, {"point", "point"}},
    {TextId::PointPlural, {"points", "points"}},
    {TextId::PrintTitle, {"Quintak Hall Of Fame", "Meilleurs score - Quintak"}},
    {TextId::PrintJob, {"SCORES", "SCORES"}},
    {TextId::PrintFailed, {"Impossible to print", "Impossible d'imprimer"}},
    {TextId::FileMissing, {"Highscore file doesn't exist!", "Le fichier Highscore est manquant!"}},
    {TextId::SaveFailed,
     {"Impossible to save the Highscore file!", "Impossible de sauver le fichier Highscore"}},
    {TextId::ResetQuestion,
     {"Do you really wish to reset scores?",
      "Voulez-vous vraiment effacer les meilleurs scores ?"}},
    // The toolkit's own error reports read the same in every language.
    {TextId::NotInteger,
     {"'%1' is not a valid integer value", "'%1' is not a valid integer value"}},
    {TextId::CannotCreate, {"Cannot create file %1", "Cannot create file %1"}},
    {TextId::HallOfFamePlace, {"Place %1: %2, %3", "Place %1 : %2, %3"}},
    {TextId::SavedWithoutLock,
     {"The Highscore file was saved without its lock: a game saving at the same moment may "
      "have lost its entry.",
      "Le fichier Highscore a été sauvé sans son verrou : une partie sauvée au même moment a pu "
      "perdre son résultat."}},
    {TextId::TableFolderUnusable,
     {"The Highscore file cannot be kept in the folder %1.",
      "Le fichier Highscore ne peut pas être conservé dans le dossier %1."}},

    {TextId::FileErrorNoSpace, {"The disk is full.", "Le disque est plein."}},
    {TextId::FileErrorReadOnly,
     {"The disk is read-only.", "Le disque est en lecture seule."}},
    {TextId::FileErrorNotAllowed,
     {"You are not allowed to write there.", "Vous n'avez pas le droit d'écrire à cet endroit."}},
    {TextId::FileErrorNotAFile,
     {"Something other than a file is in its place: a link, a folder or a device.",
      "Autre chose qu'un fichier occupe sa place : un lien, un dossier ou un périphérique."}},
    {TextId::FileErrorNoFolder,
     {"The folder does not exist.", "Le dossier n'existe pas."}},
    {TextId::FileErrorOther, {"System error: %1.", "Erreur du système : %1."}},
};
// clang-format on

static_assert(std::size(kTexts) == std::size_t(TextId::AdviceItem),
              "every text before the advisor's has an entry");
// entry() uses the id itself as the index, so a row out of place would show another text's words.
// The check also refuses a null or empty string, which is what a forgotten translation leaves
// behind; a text that is the same in both languages still has to be written twice.
static_assert(detail::coversInOrder(kTexts, TextId::Ace),
              "the texts are in id order, each in every language");

// The caption of each category and the hint of its button.
struct CategoryTexts
{
    // The key of the row. The rows must stay in the order of the categories, which the assertion
    // after the table enforces.
    Category category;
    // The category's name, as in "Full House" or "Full". An id is kept here and not a string, so
    // one row serves every language.
    TextId caption;
    // The longer explanation of how the category scores, again as an id, to be passed to text()
    // with the language.
    TextId hint;
};
// The only link between the two enumerations: no arithmetic leads from a Category to its texts, so
// the TextId values may be rearranged without touching this table. A new category needs a row here
// as well as a caption and a hint in the catalogue.
constexpr CategoryTexts kCategoryTexts[] = {
    {Category::Ace, TextId::Ace, TextId::AceHint},
    {Category::Two, TextId::Two, TextId::TwoHint},
    {Category::Three, TextId::Three, TextId::ThreeHint},
    {Category::Four, TextId::Four, TextId::FourHint},
    {Category::Five, TextId::Five, TextId::FiveHint},
    {Category::Six, TextId::Six, TextId::SixHint},
    {Category::ThreeOfAKind, TextId::ThreeOfAKind, TextId::ThreeOfAKindHint},
    {Category::FourOfAKind, TextId::FourOfAKind, TextId::FourOfAKindHint},
    {Category::FullHouse, TextId::FullHouse, TextId::FullHouseHint},
    {Category::SmallStraight, TextId::SmallStraight, TextId::SmallStraightHint},
    {Category::LargeStraight, TextId::LargeStraight, TextId::LargeStraightHint},
    {Category::Quintak, TextId::Quintak, TextId::QuintakHint},
    {Category::Chance, TextId::Chance, TextId::ChanceHint},
};
// A category without its row, or a row out of order, stops the build here. That a row names the
// right caption and hint is not checked, so those two columns have to be read with care when they
// are edited.
static_assert(coversEveryCategoryInOrder(kCategoryTexts), "one row per category, in id order");

// Finds the row of an id across the two parts of the catalogue. It checks nothing itself: the id
// must be at least 0 and below TextId::Count, which text() makes sure of before calling.
const Entry &entry(TextId id)
{
    // AdviceItem is the border. FileErrorOther, the id just before it, is the last row of kTexts;
    // AdviceItem itself goes to the advisor's table, where it becomes row 0. Moving a text across
    // the border means moving both its enumerator and its row.
    return id < TextId::AdviceItem ? kTexts[static_cast<int>(id)] : detail::advisorEntry(id);
}

} // namespace

// Returns the text with its "%1" markers unfilled, or an empty string when the id or the language
// is out of range. An empty result thus always means a bad argument, since the assertions allow no
// empty text in the catalogue.
QString text(TextId id, Language language)
{
    // All three tests come before any indexing: a negative id would otherwise count as smaller
    // than AdviceItem and read in front of kTexts. TextId::Count is refused as well, so the "no
    // such text" answer of categoryCaption() and categoryHint() can be passed straight in and
    // gives an empty string.
    if (!isKnownLanguage(language) || static_cast<int>(id) < 0 || id >= TextId::Count) {
        return QString();
    }
    // The literals are UTF-8 bytes; read as Latin-1, the "é" of "Moitié" would come out as two
    // characters.
    return QString::fromUtf8(entry(id).texts[languageIndex(language)]);
}

// Returns an id and not the words, so a caller can keep it and ask text() again after a switch of
// language.
TextId categoryCaption(Category category)
{
    // The category is tested first, so the table is searched only for one it has a row for. Count
    // is the answer for the others because it is never the id of a text.
    return isValidCategory(category) ? rowOf(kCategoryTexts, category).caption : TextId::Count;
}

// Works as categoryCaption() does, from the same row, so a category's name and hint cannot come
// from different places.
TextId categoryHint(Category category)
{
    // An invalid category gives Count here too, which text() turns into an empty hint.
    return isValidCategory(category) ? rowOf(kCategoryTexts, category).hint : TextId::Count;
}

// The caption of the roll button names what a press will do and not what the dice are doing: "Roll
// Dice" while they are at rest, "Stop Dice" while they turn.
QString rollCaption(RollState state, Language language)
{
    // Only Ready is tested, so a further RollState would get the "Stop Dice" caption until it is
    // given a case here and a place in the list of switchedRollCaption().
    return text(state == RollState::Ready ? TextId::RollReady : TextId::RollTurning, language);
}

// Chooses the prompt from the number of rolls made in the turn, and with it tells the player which
// moves are open.
QString rollPrompt(int rollcounter, Language language)
{
    switch (rollcounter) {
    // Nothing has been rolled yet, so there is nothing to score.
    case 0:
        return text(TextId::PromptRoll, language);
    // After the first and the second roll the player may still do either.
    case 1:
    case 2:
        return text(TextId::PromptRollOrScore, language);
    // The third roll is the last, and only the entry of a score is left.
    case 3:
        return text(TextId::PromptEnterScore, language);
    // A count outside 0 to 3 belongs to no stage of a turn and gives an empty prompt, as an
    // unknown language does.
    default:
        return QString();
    }
}

// Puts a failed file operation into words a player can act on. Several errno values share one text
// because the remedy is the same; those without a text of their own are reported in the system's
// words.
QString fileErrorText(const files::FileError &error, Language language)
{
    switch (error.number) {
    // EDQUOT means that the user's quota is used up. The disk may still have room for others, but
    // for this player it is as good as full.
    case ENOSPC:
    case EDQUOT:
        return text(TextId::FileErrorNoSpace, language);
    // Kept apart from the missing permissions below: here the whole file system refuses writing,
    // whoever asks.
    case EROFS:
        return text(TextId::FileErrorReadOnly, language);
    case EACCES:
    case EPERM:
        return text(TextId::FileErrorNotAllowed, language);
    // These tell that the name exists but is not a plain file: ELOOP comes from symbolic links,
    // EISDIR from a folder, ENODEV from a device. The text names the three possibilities, since
    // the player sees only one sentence for all of them.
    case ELOOP:
    case EISDIR:
    case ENODEV:
        return text(TextId::FileErrorNotAFile, language);
    // ENOENT is read as a missing folder, as a file that is merely absent can be created when it
    // is written. ENOTDIR says that a part of the path which should be a folder is something else.
    case ENOENT:
    case ENOTDIR:
        return text(TextId::FileErrorNoFolder, language);
    default:
        // strerror() answers in the encoding of the system's locale, hence fromLocal8Bit() and not
        // fromUtf8(). Its buffer may be overwritten by a later call, so the words are copied into
        // a QString at once. `language` decides only the sentence around them: "System error: %1."
        // or "Erreur du système : %1."
        return text(TextId::FileErrorOther, language)
            .arg(QString::fromLocal8Bit(std::strerror(error.number)));
    }
}

// Translates a roll caption that is already on display without being told the state of the dice:
// it finds the state and language whose caption equals `caption`, then asks for the same state in
// `target`. "Stop Dice" with French as target matches Turning in English and gives "Arrêter les
// dés".
QString switchedRollCaption(const QString &caption, Language target)
{
    // Without this test a match would end in rollCaption() with an unknown language, and the
    // caption on display would be replaced by an empty string.
    if (!isKnownLanguage(target)) {
        return caption;
    }
    // Every state is tried in every language, four comparisons at most, because the language of
    // `caption` is not known either. `target` is among them, so a caption already in that language
    // comes back the same.
    for (const RollState state : {RollState::Ready, RollState::Turning}) {
        for (const Language l : kLanguages) {
            // The whole text is compared, so the captions of the two states must differ from each
            // other in every language, or the wrong state could be found. In French the prompt
            // PromptRoll reads exactly like RollReady and would match here as well; this function
            // is meant for captions, not prompts.
            if (caption == rollCaption(state, l)) {
                return rollCaption(state, target);
            }
        }
    }
    // A text that is no roll caption is handed back as it came, so a caller loses nothing by
    // asking.
    return caption;
}

} // namespace kwintessa::texts
