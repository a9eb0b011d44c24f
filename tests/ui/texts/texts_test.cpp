/*
 * Checks the catalogue lookups against fixed strings and against their limits: lookup by text id,
 * by score category, by roll state and by roll counter, and the change of a roll caption from one
 * language to another. One test walks the whole catalogue for gaps, while the tables pin chosen
 * texts to the character, one test per row. No test keeps state, so they can run in any order.
 * Expected strings are held as UTF-8 bytes and decoded just before the comparison, and the PrintTo
 * overloads make a failing row readable.
 */
#include "texts.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace kwintessa::texts {
namespace {

// Every id has a text in every language: the catalogue's parts assert it
// while they compile; here it is read back through text(), which also gives
// nothing for an unknown language or an id past the end.
TEST(Catalogue, EveryTextIsCompleteInEveryLanguage)
{
    // Ids are walked as plain integers, so the values below kTextCount must have no holes: a
    // number without a text fails here.
    for (int id = 0; id < kTextCount; ++id) {
        for (int l = 0; l < kLanguageCount; ++l) {
            EXPECT_FALSE(text(TextId(id), Language(l)).isEmpty())
                << "id " << id << " language " << l;
        }
        // kLanguageCount is the first value past the languages, so an off-by-one in the language
        // check shows up here, for every id in turn.
        EXPECT_TRUE(text(TextId(id), Language(kLanguageCount)).isEmpty()) << "id " << id;
    }
    EXPECT_TRUE(text(TextId::Count, Language::English).isEmpty());
}

struct IdText
{
    TextId id;
    Language language;
    const char *expected; // UTF-8
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of IdText. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const IdText &c, std::ostream *os)
{
    *os << "id " << int(c.id) << " language " << int(c.language);
}

class CatalogueText : public testing::TestWithParam<IdText>
{
};

// Texts whose spacing and punctuation must be kept exactly.
TEST_P(CatalogueText, MatchesExactly)
{
    const IdText &c = GetParam();
    // An expected "" stands for no text: QString compares a null string and an empty one as equal,
    // so either result passes.
    EXPECT_EQ(text(c.id, c.language), QString::fromUtf8(c.expected));
}

// Some rows look like slips but are deliberate expectations. UpperSum has two spaces after TOTAL
// and UpperTotalAgain one, so the two ids can't share a text. NotInteger is expected in English
// even for French. The %1 stays in place, since text() returns the pattern before any number is
// filled in. The rows with Language(2) hold only while there are two languages: a third one with
// that value would need a text by the test above, and these rows would then fail.
INSTANTIATE_TEST_SUITE_P(
    Ids, CatalogueText,
    testing::Values(
        IdText{TextId::RollReady, Language::French, "Lancer les dés"},
        IdText{TextId::RollTurning, Language::English, "Stop Dice"},
        IdText{TextId::PromptRoll, Language::English, "Roll the dice"},
        IdText{TextId::PromptRollOrScore, Language::French, "Lancer les dés ou inscrire"},
        IdText{TextId::PromptEnterScore, Language::French, "Entrer vos points"},
        IdText{TextId::RollDiceFirst, Language::French, "Lancez les dés d'abord !"},
        // Trailing spaces are part of the prefixes.
        IdText{TextId::FinalScorePrefix, Language::English, "Your final score is : "},
        IdText{TextId::CurrentScorePrefix, Language::French,
               "Votre score pour l'instant est de : "},
        IdText{TextId::HighScoreCaption, Language::French, "Meilleurs résultats"},
        IdText{TextId::ShowHighestScoreItem, Language::French, "&Affiche les meilleurs résultats"},
        IdText{TextId::AdviceItem, Language::French, "Co&nseil ..."},
        IdText{TextId::NotInteger, Language::French, "'%1' is not a valid integer value"},
        IdText{TextId::ResetQuestion, Language::French,
               "Voulez-vous vraiment effacer les meilleurs scores ?"},
        IdText{TextId::UpperSum, Language::French, "TOTAL  Sup. :"},
        IdText{TextId::UpperTotalAgain, Language::French, "TOTAL Sup. :"},
        IdText{TextId::RollCounter, Language::French, "Lancé N°:"},
        IdText{TextId::ExitItem, Language::French, "Quitter"},
        IdText{TextId::AdvisorTotal, Language::English,
               "Given up in this game: %1 expected points."},
        // Unknown languages give nothing.
        IdText{TextId::ProgramName, Language(2), ""},
        IdText{TextId::RollReady, Language(255), ""}));

struct CategoryCase
{
    Category category;
    Language language;
    const char *caption; // UTF-8
    const char *hint;
};

// Prints the numeric id, which also identifies the rows whose category is outside the named ones.
void PrintTo(const CategoryCase &c, std::ostream *os)
{
    *os << "category " << categoryId(c.category) << " language " << int(c.language);
}

class CategoryTexts : public testing::TestWithParam<CategoryCase>
{
};

// Each category id names its caption on the score sheet and its button's
// hint; an id outside 1..13 names no text.
TEST_P(CategoryTexts, FollowTheCategoryId)
{
    const CategoryCase &c = GetParam();
    // The lookup takes two steps, category to text id and then id to text. For a category out of
    // range, whatever id comes back from the first step must therefore yield an empty text in the
    // second.
    EXPECT_EQ(text(categoryCaption(c.category), c.language), QString::fromUtf8(c.caption));
    EXPECT_EQ(text(categoryHint(c.category), c.language), QString::fromUtf8(c.hint));
}

// The last two rows use the numbers just outside the range, 0 and 14, each with a valid language,
// so the empty result can come only from the category. The line break inside the ThreeOfAKind hint
// is part of the text.
INSTANTIATE_TEST_SUITE_P(
    Ids, CategoryTexts,
    testing::Values(CategoryCase{Category::Ace, Language::English, "Ace",
                                 "Click here to score the sum of the ace"},
                    CategoryCase{Category::Six, Language::French, "Six",
                                 "Cliquer ici pour entrer la somme des six"},
                    CategoryCase{
                        Category::ThreeOfAKind, Language::French, "Brelan",
                        "3 dés identiques ou plus permette d'\ninscrire la somme des cinqs dés"},
                    CategoryCase{Category::LargeStraight, Language::English, "Large Straight",
                                 "A straight of 5 dices will score 40 points"},
                    CategoryCase{Category::Quintak, Language::French, "QUINTAK",
                                 "5 dés identiques donnent 50 points"},
                    CategoryCase{Category::Chance, Language::English, "Chance",
                                 "Score the sum of the five dices"},
                    CategoryCase{Category(0), Language::English, "", ""},
                    CategoryCase{Category(14), Language::French, "", ""}));

// There is no field for the language being left, because switchedRollCaption() isn't told it: the
// roll state has to be recognised from the caption alone.
struct CaptionSwitch
{
    const char *caption; // UTF-8
    Language target;
    const char *expected;
};

void PrintTo(const CaptionSwitch &c, std::ostream *os)
{
    *os << '"' << c.caption << "\" to language " << int(c.target);
}

class SwitchedRollCaption : public testing::TestWithParam<CaptionSwitch>
{
};

// The roll button keeps its roll state across a switch: a ready caption of
// any language becomes the target's ready caption, a turning caption the
// target's turning caption; anything else stays as it is.
TEST_P(SwitchedRollCaption, KeepsTheRollState)
{
    const CaptionSwitch &c = GetParam();
    EXPECT_EQ(switchedRollCaption(QString::fromUtf8(c.caption), c.target),
              QString::fromUtf8(c.expected));
}

// The match is exact: "roll dice" in lower case and "Roll Dice " with a trailing space are left
// alone, as is "Enter your score", which is a prompt and not a roll caption. Switching to the
// language already shown changes nothing. An unknown target keeps the caption, so "Stop Dice"
// stays, where text() would give an empty string.
INSTANTIATE_TEST_SUITE_P(
    Captions, SwitchedRollCaption,
    testing::Values(CaptionSwitch{"Roll Dice", Language::French, "Lancer les dés"},
                    CaptionSwitch{"Stop Dice", Language::French, "Arrêter les dés"},
                    CaptionSwitch{"Lancer les dés", Language::English, "Roll Dice"},
                    CaptionSwitch{"Arrêter les dés", Language::English, "Stop Dice"},
                    CaptionSwitch{"Roll Dice", Language::English, "Roll Dice"},
                    CaptionSwitch{"Arrêter les dés", Language::French, "Arrêter les dés"},
                    CaptionSwitch{"roll dice", Language::French, "roll dice"},
                    CaptionSwitch{"Roll Dice ", Language::French, "Roll Dice "},
                    CaptionSwitch{"Enter your score", Language::French, "Enter your score"},
                    CaptionSwitch{"", Language::French, ""},
                    CaptionSwitch{"Stop Dice", Language(2), "Stop Dice"}));

struct PromptCase
{
    int rollcounter;
    Language language;
    const char *expected;
};

void PrintTo(const PromptCase &c, std::ostream *os)
{
    *os << "rollcounter " << c.rollcounter << " language " << int(c.language);
}

class RollPrompt : public testing::TestWithParam<PromptCase>
{
};

// The counter picks one of three prompts: 0 allows only a roll, 1 and 2 allow a roll or a score,
// and 3 leaves only the score.
TEST_P(RollPrompt, FollowsTheRollCounter)
{
    const PromptCase &c = GetParam();
    EXPECT_EQ(rollPrompt(c.rollcounter, c.language), QString::fromUtf8(c.expected));
}

// Counters just outside 0 to 3, here -1 and 4, give an empty prompt, and so does a valid counter
// with an unknown language.
INSTANTIATE_TEST_SUITE_P(
    Counters, RollPrompt,
    testing::Values(PromptCase{0, Language::English, "Roll the dice"},
                    PromptCase{0, Language::French, "Lancer les dés"},
                    PromptCase{1, Language::English, "Roll the dice or Score"},
                    PromptCase{2, Language::French, "Lancer les dés ou inscrire"},
                    PromptCase{3, Language::English, "Enter your score"},
                    PromptCase{3, Language::French, "Entrer vos points"},
                    PromptCase{-1, Language::English, ""}, PromptCase{4, Language::French, ""},
                    PromptCase{1, Language(2), ""}));

// These are the same captions the switch test above starts from and expects; rewording one in the
// catalogue means changing both tests.
TEST(RollCaption, CarriesTheRollStateInEachLanguage)
{
    EXPECT_EQ(rollCaption(RollState::Ready, Language::English), "Roll Dice");
    EXPECT_EQ(rollCaption(RollState::Turning, Language::French),
              QString::fromUtf8("Arrêter les dés"));
    EXPECT_TRUE(rollCaption(RollState::Ready, Language(2)).isEmpty());
}

} // namespace
} // namespace kwintessa::texts
