/*
 * Checks the program's English and French texts: the switch table that gives controls their
 * captions and hints, the catalogue of keyed texts, and the roll button's captions and prompts.
 * Two kinds of test work together: sweeps walk a whole table for gaps, repeats and order, and
 * parameterized cases compare chosen texts character for character. Each parameterized group has a
 * struct for one case, a PrintTo that names the case in failure messages, an empty fixture class
 * and a list of values. The tests share no changing state and can run in any order. Language
 * numbers past the known ones are cast on purpose, to pin down what an unknown language gives.
 */
#include "texts.h"

#include <gtest/gtest.h>

#include <QSet>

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

// The break goes between items only: two lines give one '\n' and none at the end, so an expected
// text must not count on a trailing break.
QString lines(const QStringList &list)
{
    return list.join(QLatin1Char('\n'));
}

// Gives a run of blanks as a number, so that an indent of 15 or 20 in an expected text can be read
// and compared without counting characters.
QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The table lists rows 1 to 70 once each and in order; the rows that name
// several controls are expanded next to each other.
TEST(SwitchTable, HoldsEveryRowOnceInOrder)
{
    QList<int> rows;
    for (const SwitchEntry &entry : switchTable()) {
        // Only neighbours are merged: rows 12, 12, 13 become 12, 13, but 12, 13, 12 keeps the
        // second 12 and fails the comparison below. Entries of one row must therefore stay
        // together in the table.
        if (rows.isEmpty() || rows.last() != entry.row) {
            rows.append(entry.row);
        }
    }
    QList<int> expected;
    for (int row = 1; row <= 70; ++row) {
        expected.append(row);
    }
    // Comparing the whole lists catches a missing row, an extra one and a wrong order at once.
    EXPECT_EQ(rows, expected);
}

// Rows 1 to 39 are captions, rows 40 to 70 hints; a control has at most one
// text of each property.
TEST(SwitchTable, PropertiesFollowRowsAndControlsAreUnique)
{
    QSet<QString> seen;
    for (const SwitchEntry &entry : switchTable()) {
        const Property expected = entry.row <= 39 ? Property::Caption : Property::Hint;
        EXPECT_EQ(entry.property, expected) << "row " << entry.row;
        // A caption and a hint of one control are different texts, so they need different ids:
        // Box1 for the caption, Box1.hint for the hint. Without the suffix a control that has both
        // would count as a repeat.
        const QString id = entry.control + (entry.property == Property::Hint ? ".hint" : "");
        // The look-up has to come before the insert, or each id would find itself.
        EXPECT_FALSE(seen.contains(id)) << id.toStdString();
        seen.insert(id);
    }
}

TEST(SwitchTable, EveryEntryHasATextInEveryLanguage)
{
    for (const SwitchEntry &entry : switchTable()) {
        // Counts languages by number, which relies on their values running from 0 without a gap.
        // EXPECT rather than ASSERT lets one run report all the empty texts.
        for (int l = 0; l < kLanguageCount; ++l) {
            EXPECT_FALSE(entry.text(Language(l)).isEmpty())
                << "row " << entry.row << " " << entry.control.toStdString() << " language " << l;
        }
    }
}

struct ExactText
{
    const char *control;
    Property property;
    Language language;
    // Checked along with the text, so an entry that moves to another row fails even if its wording
    // is unchanged.
    int row;
    // A QString, unlike the const char * of the structs further down, because some expected texts
    // are put together with lines() and spaces().
    QString expected;
};

// googletest finds PrintTo through the namespace of its argument, so it has to stay beside
// ExactText; otherwise a failing case would be shown as raw bytes.
void PrintTo(const ExactText &c, std::ostream *os)
{
    *os << c.control << (c.property == Property::Hint ? " hint" : " caption") << " language "
        << int(c.language);
}

class SwitchTableText : public testing::TestWithParam<ExactText>
{
};

// Texts whose spacing, punctuation and expansion must be kept exactly.
TEST_P(SwitchTableText, MatchesExactly)
{
    const ExactText &c = GetParam();
    const SwitchEntry *entry = findSwitchEntry(QString::fromUtf8(c.control), c.property);
    // ASSERT ends the case here when there is no entry; with EXPECT the next lines would read
    // through a null pointer.
    ASSERT_NE(entry, nullptr) << c.control;
    EXPECT_EQ(entry->row, c.row);
    EXPECT_EQ(entry->text(c.language), c.expected);
}

// Odd spacing is part of the data: in French, RxLabel8 has two blanks after TOTAL and RxLabel22
// has one. Box1 and Box5 share row 12, Slider1 and Slider4 row 66, which checks that a row naming
// several controls reaches each of these.
INSTANTIATE_TEST_SUITE_P(
    Rows, SwitchTableText,
    testing::Values(
        ExactText{
            "RxLabel23", Property::Hint, English, 59,
            lines({spaces(20) + "Total Top Half score +", spaces(15) + "Total Bottom Half score +",
                   "100 points for each extra quintak =", QString(53, QLatin1Char('-')),
                   spaces(30) + "FINAL SCORE"})},
        ExactText{"RxLabel23", Property::Hint, French, 59,
                  lines({spaces(15) + QString::fromUtf8("Total de la moitié supérieure +"),
                         spaces(15) + QString::fromUtf8("Total de la moitié inférieure   +"),
                         "100 points pour chaque extra quintak =", QString(59, QLatin1Char('-')),
                         spaces(35) + "SCORE FINAL"})},
        ExactText{"RxLabel8", Property::Caption, French, 16, "TOTAL  Sup. :"},
        ExactText{"RxLabel22", Property::Caption, French, 21, "TOTAL Sup. :"},
        ExactText{"Label3", Property::Caption, French, 26, QString::fromUtf8("Lancé N°:")},
        ExactText{"Label3", Property::Caption, English, 26, QString::fromUtf8("Roll N° :")},
        ExactText{"Exit1", Property::Caption, French, 29, "Quitter"},
        ExactText{"Exit1", Property::Caption, English, 29, "E&xit"},
        ExactText{"Scorefullr", Property::Hint, English, 52,
                  lines({"3 equal dices and two other  equal dices", "(what is a full house)",
                         "equal will score 25 points"})},
        ExactText{"RxLabel9", Property::Hint, French, 47,
                  lines({QString::fromUtf8("Un bonus de 35 points sera ajouté si le"),
                         QString::fromUtf8("Total de la moitié supérieure est >= 63 points")})},
        ExactText{"Box1", Property::Caption, French, 12, "Tenir"},
        ExactText{"Box5", Property::Caption, English, 12, "Hold"},
        ExactText{"Slider1", Property::Hint, English, 66, "Change the value of the cheat dice 1"},
        ExactText{"Slider4", Property::Hint, French, 66,
                  QString::fromUtf8("Change la valeur du dé de triche N° 4")},
        ExactText{"BitBtn1", Property::Hint, French, 60,
                  QString::fromUtf8("Ferme la boîte à triche")}));

// Controls whose texts read the same in both languages are left out of the
// switch; so are names that no control carries.
TEST(SwitchTable, LeavesLanguageFreeControlsAlone)
{
    for (const char *control : {"quintak", "chance", "RxLabel24", "Language1", "English1",
                                "French1", "RxLabel11", "RxLabel27", "Box6", "Slider0"}) {
        // The look-up goes by control and property together, so null here speaks of the caption
        // alone. Box5 has a caption and Box6 must not, which marks the end of that row's
        // expansion.
        EXPECT_EQ(findSwitchEntry(QString::fromUtf8(control), Property::Caption), nullptr)
            << control;
    }
    EXPECT_EQ(findSwitchEntry(u"ace", Property::Hint), nullptr);
}

// Every key that other parts of the program look up.
const char *const kUsedKeys[] = {
    "Form1.caption",
    "Form1.Showhighestscore1",
    "Form1.Advice1",
    "Form2.caption",
    "Form2.RxLabel11",
    "Form2.RxLabel13",
    "Form2.RxLabel14",
    "Form2.Edit1",
    "Form2.welcomescroll",
    "Form2.BitBtn1",
    "Form2.BitBtn2",
    "Form2.BitBtn3",
    "Form2.BitBtn4",
    "Form2.finalPrefix",
    "Form2.currentPrefix",
    "Form2.unitSingular",
    "Form2.unitPlural",
    "Form2.printTitle",
    "Form2.printJob",
    "msg.rollDiceFirst",
    "msg.printFailed",
    "msg.fileMissing",
    "msg.saveFailed",
    "msg.resetQuestion",
    "msg.notInteger",
    "msg.cannotCreate",
    "roll.ready",
    "roll.turning",
    "prompt.0",
    "prompt.1",
    "prompt.2",
    "prompt.3",
};

// Works in one direction: the catalogue may hold more keys than the list. A key missing from it
// would give an empty text, not an error, so a newly used key belongs in the list too.
TEST(Catalogue, KnowsEveryUsedKey)
{
    for (const char *key : kUsedKeys) {
        EXPECT_TRUE(keys().contains(QString::fromUtf8(key))) << key;
    }
}

TEST(Catalogue, EveryKeyIsUniqueAndCompleteInEveryLanguage)
{
    QSet<QString> seen;
    for (const QString &key : keys()) {
        EXPECT_FALSE(seen.contains(key)) << key.toStdString();
        seen.insert(key);
        for (int l = 0; l < kLanguageCount; ++l) {
            // An unknown key and a missing translation both read as empty, so this one check
            // covers a key that is listed but has no text.
            EXPECT_FALSE(text(key, Language(l)).isEmpty())
                << key.toStdString() << " language " << l;
        }
    }
}

struct KeyedText
{
    const char *key;
    Language language;
    // Empty where the key or the language is unknown.
    const char *expected; // UTF-8
};

void PrintTo(const KeyedText &c, std::ostream *os)
{
    *os << '"' << c.key << "\" language " << int(c.language);
}

class CatalogueText : public testing::TestWithParam<KeyedText>
{
};

TEST_P(CatalogueText, MatchesExactly)
{
    const KeyedText &c = GetParam();
    // QString compares null and empty as equal, so the cases for unknown keys accept either.
    EXPECT_EQ(text(QString::fromUtf8(c.key), c.language), QString::fromUtf8(c.expected));
}

// Keys are case-sensitive: form1.caption gives nothing while Form1.caption is known. Language(2)
// is the first number past the known languages, so its cases must change if a third is added. The
// French msg.notInteger is expected in English, with %1 still unfilled.
INSTANTIATE_TEST_SUITE_P(
    Keys, CatalogueText,
    testing::Values(
        // Served from the game model under their keys.
        KeyedText{"roll.ready", French, "Lancer les dés"},
        KeyedText{"roll.turning", English, "Stop Dice"},
        KeyedText{"prompt.0", English, "Roll the dice"},
        KeyedText{"prompt.2", French, "Lancer les dés ou inscrire"},
        KeyedText{"prompt.3", French, "Entrer vos points"},
        KeyedText{"msg.rollDiceFirst", French, "Lancez les dés d'abord !"},
        // Trailing spaces are part of the prefixes.
        KeyedText{"Form2.finalPrefix", English, "Your final score is : "},
        KeyedText{"Form2.currentPrefix", French, "Votre score pour l'instant est de : "},
        KeyedText{"Form2.caption", French, "Meilleurs résultats"},
        KeyedText{"Form1.Showhighestscore1", French, "&Affiche les meilleurs résultats"},
        KeyedText{"Form1.Advice1", French, "Co&nseil ..."},
        KeyedText{"msg.notInteger", French, "'%1' is not a valid integer value"},
        KeyedText{"msg.resetQuestion", French,
                  "Voulez-vous vraiment effacer les meilleurs scores ?"},
        // Unknown keys and languages give nothing.
        KeyedText{"Form2.nothing", English, ""}, KeyedText{"", French, ""},
        KeyedText{"form1.caption", English, ""}, KeyedText{"Form1.caption", Language(2), ""},
        KeyedText{"roll.ready", Language(255), ""}));

// Holds no source language, as the function under test gets none: it has to tell the roll state
// from the caption's wording alone.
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

// The match is exact: "roll dice" and "Roll Dice " with its trailing blank are not recognised and
// come back unchanged. A caption already in the target language also stays, and an unknown target
// keeps "Stop Dice" instead of blanking the button.
INSTANTIATE_TEST_SUITE_P(
    Captions, SwitchedRollCaption,
    testing::Values(CaptionSwitch{"Roll Dice", French, "Lancer les dés"},
                    CaptionSwitch{"Stop Dice", French, "Arrêter les dés"},
                    CaptionSwitch{"Lancer les dés", English, "Roll Dice"},
                    CaptionSwitch{"Arrêter les dés", English, "Stop Dice"},
                    CaptionSwitch{"Roll Dice", English, "Roll Dice"},
                    CaptionSwitch{"Arrêter les dés", French, "Arrêter les dés"},
                    CaptionSwitch{"roll dice", French, "roll dice"},
                    CaptionSwitch{"Roll Dice ", French, "Roll Dice "},
                    CaptionSwitch{"Enter your score", French, "Enter your score"},
                    CaptionSwitch{"", French, ""},
                    CaptionSwitch{"Stop Dice", Language(2), "Stop Dice"}));

struct PromptCase
{
    // Counters 0 to 3 have a prompt; the cases take -1 and 4 as the nearest values outside, which
    // give an empty text.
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

TEST_P(RollPrompt, FollowsTheRollCounter)
{
    const PromptCase &c = GetParam();
    EXPECT_EQ(rollPrompt(c.rollcounter, c.language), QString::fromUtf8(c.expected));
}

// Some wordings are also expected in the catalogue cases, such as counter 2 in French under
// prompt.2, so a change of text has to be made in both lists.
INSTANTIATE_TEST_SUITE_P(Counters, RollPrompt,
                         testing::Values(PromptCase{0, English, "Roll the dice"},
                                         PromptCase{0, French, "Lancer les dés"},
                                         PromptCase{1, English, "Roll the dice or Score"},
                                         PromptCase{2, French, "Lancer les dés ou inscrire"},
                                         PromptCase{3, English, "Enter your score"},
                                         PromptCase{3, French, "Entrer vos points"},
                                         PromptCase{-1, English, ""}, PromptCase{4, French, ""},
                                         PromptCase{1, Language(2), ""}));

TEST(RollCaption, CarriesTheRollStateInEachLanguage)
{
    EXPECT_EQ(rollCaption(RollState::Ready, English), "Roll Dice");
    EXPECT_EQ(rollCaption(RollState::Turning, French), QString::fromUtf8("Arrêter les dés"));
    // An unknown language gives an empty caption here, whereas switchedRollCaption keeps the old
    // one; a caller that sets the button from this result has to allow for the empty text.
    EXPECT_TRUE(rollCaption(RollState::Ready, Language(2)).isEmpty());
}

} // namespace
} // namespace kwintessa::texts
