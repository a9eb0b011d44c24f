// The main window's table of control texts: which catalogue text each
// control shows, without a window.

#include "controltexts.h"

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

namespace kwintessa {
namespace {

using texts::TextId;
constexpr TextId kNone = ControlTexts::kNone;

bool isCaption(TextId id)
{
    return (id >= TextId::Ace && id <= TextId::NewGame) || id == TextId::AdviceItem;
}

bool isHint(TextId id)
{
    return (id >= TextId::AceHint && id <= TextId::RollHint) || id == TextId::DieKeyHint ||
           id == TextId::HoldKeyHint;
}

// A control without text of its own is named by a caption of what it shows,
// or as a cheat die.
bool isName(TextId id)
{
    return isCaption(id) || id == TextId::CheatDieName;
}

QString lines(const QStringList &list)
{
    return list.join(QLatin1Char('\n'));
}

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Every caption, hint and name the language switch writes is given to a
// control, each control has a row of its own, and no caption serves as a
// hint nor a hint as a caption or a name.
TEST(ControlTexts, EveryTextOfTheWindowIsOnAControl)
{
    QSet<int> used;
    QSet<QString> controls;
    for (const ControlTexts &row : controlTexts()) {
        const QString control = QString::fromLatin1(row.control);
        EXPECT_FALSE(controls.contains(control)) << row.control;
        controls.insert(control);
        EXPECT_TRUE(row.caption != kNone || row.hint != kNone || row.name != kNone) << row.control;
        if (row.caption != kNone) {
            EXPECT_TRUE(isCaption(row.caption)) << row.control;
            used.insert(int(row.caption));
        }
        if (row.hint != kNone) {
            EXPECT_TRUE(isHint(row.hint)) << row.control;
            used.insert(int(row.hint));
        }
        if (row.name != kNone) {
            EXPECT_TRUE(isName(row.name)) << row.control;
            used.insert(int(row.name));
        }
    }
    for (int id = int(TextId::Ace); id <= int(TextId::HoldKeyHint); ++id)
        EXPECT_TRUE(used.contains(id)) << "text id " << id << " is on no control";
    EXPECT_TRUE(used.contains(int(TextId::AdviceItem)));
}

// Every row gives its control its texts in every language, with its number
// filled in.
TEST(ControlTexts, EveryRowHasItsTextsInEveryLanguage)
{
    for (const ControlTexts &row : controlTexts()) {
        for (int l = 0; l < kLanguageCount; ++l) {
            const Language language = Language(l);
            if (row.caption != kNone) {
                EXPECT_FALSE(row.captionText(language).isEmpty()) << row.control << " " << l;
            }
            if (row.hint != kNone) {
                EXPECT_FALSE(row.hintText(language).isEmpty()) << row.control << " " << l;
                EXPECT_FALSE(row.hintText(language).contains(QLatin1String("%1"))) << row.control;
            }
            if (row.name != kNone) {
                EXPECT_FALSE(row.nameText(language).isEmpty()) << row.control << " " << l;
                EXPECT_FALSE(row.nameText(language).contains(QLatin1String("%1"))) << row.control;
            }
        }
    }
}

struct ExactText
{
    const char *control;
    bool hint; // false: the caption
    Language language;
    QString expected;
};

void PrintTo(const ExactText &c, std::ostream *os)
{
    *os << c.control << (c.hint ? " hint" : " caption") << " language " << int(c.language);
}

class ControlText : public testing::TestWithParam<ExactText>
{
};

// Texts whose spacing, punctuation and numbering must be kept exactly.
TEST_P(ControlText, MatchesExactly)
{
    const ExactText &c = GetParam();
    const ControlTexts *row = findControlTexts(QString::fromUtf8(c.control));
    ASSERT_NE(row, nullptr) << c.control;
    EXPECT_EQ(c.hint ? row->hintText(c.language) : row->captionText(c.language), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ControlText,
    testing::Values(
        ExactText{
            "RxLabel23", true, Language::English,
            lines({spaces(20) + "Total Top Half score +", spaces(15) + "Total Bottom Half score +",
                   "100 points for each extra quintak =", QString(53, QLatin1Char('-')),
                   spaces(30) + "FINAL SCORE"})},
        ExactText{"RxLabel23", true, Language::French,
                  lines({spaces(15) + QString::fromUtf8("Total de la moitié supérieure +"),
                         spaces(15) + QString::fromUtf8("Total de la moitié inférieure   +"),
                         "100 points pour chaque extra quintak =", QString(59, QLatin1Char('-')),
                         spaces(35) + "SCORE FINAL"})},
        ExactText{"RxLabel8", false, Language::French, "TOTAL  Sup. :"},
        ExactText{"RxLabel22", false, Language::French, "TOTAL Sup. :"},
        ExactText{"Label3", false, Language::French, QString::fromUtf8("Lancé N°:")},
        ExactText{"Label3", false, Language::English, QString::fromUtf8("Roll N° :")},
        ExactText{"Exit1", false, Language::French, "Quitter"},
        ExactText{"Exit1", false, Language::English, "E&xit"},
        ExactText{"Scorefullr", true, Language::English,
                  lines({"3 equal dices and two other  equal dices", "(what is a full house)",
                         "equal will score 25 points"})},
        ExactText{"RxLabel9", true, Language::French,
                  lines({QString::fromUtf8("Un bonus de 35 points sera ajouté si le"),
                         QString::fromUtf8("Total de la moitié supérieure est >= 63 points")})},
        ExactText{"Box1", false, Language::French, "Tenir"},
        ExactText{"Box5", false, Language::English, "Hold"},
        ExactText{"Slider1", true, Language::English, "Change the value of the cheat dice 1"},
        ExactText{"Slider4", true, Language::French,
                  QString::fromUtf8("Change la valeur du dé de triche N° 4")},
        ExactText{"BitBtn1", true, Language::French, QString::fromUtf8("Ferme la boîte à triche")},
        ExactText{"Showhighestscore1", false, Language::French,
                  QString::fromUtf8("&Affiche les meilleurs résultats")}));

// Controls whose texts read the same in both languages keep them through a
// switch; the rule lines and names that no control carries have no row, and
// a caption label has no hint.
TEST(ControlTexts, LanguageFreeTextsStayAsTheyAre)
{
    for (const char *control :
         {"quintak", "chance", "RxLabel24", "BitBtn2", "Language1", "English1", "French1"}) {
        const ControlTexts *row = findControlTexts(QString::fromUtf8(control));
        ASSERT_NE(row, nullptr) << control;
        for (int l = 1; l < kLanguageCount; ++l)
            EXPECT_EQ(row->captionText(Language(l)), row->captionText(Language::English))
                << control;
    }
    for (const char *control : {"RxLabel11", "RxLabel27", "Box6", "Slider0", ""})
        EXPECT_EQ(findControlTexts(QString::fromUtf8(control)), nullptr) << control;
    EXPECT_EQ(findControlTexts(u"ace")->hint, kNone);
}

} // namespace
} // namespace kwintessa
