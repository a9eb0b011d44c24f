// The review's texts and its history's: every one exists in every language, and the languages
// of one text take the same numbered arguments, so that no figure goes
// missing or lands in the wrong place in a translation.

#include "historytexts.h"
#include "reviewtexts.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <set>

namespace kwintessa::texts {
namespace {

std::set<QString> arguments(const QString &text)
{
    std::set<QString> found;
    static const QRegularExpression argument(QStringLiteral("%[1-9]"));
    for (auto it = argument.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

// A text of every language, keyed as `text` keys it.
template <typename Id> void expectInEveryLanguage(QString (*text)(Id, Language), Id id)
{
    const QString english = text(id, Language::English);
    ASSERT_FALSE(english.isEmpty());
    for (const Language l : kLanguages) {
        const QString translated = text(id, l);
        EXPECT_FALSE(translated.trimmed().isEmpty()) << "language " << int(l);
        EXPECT_EQ(arguments(translated), arguments(english)) << translated.toStdString();
        EXPECT_LE(translated.count(QLatin1Char('&')), 1) << translated.toStdString();
    }
    EXPECT_TRUE(text(id, Language(kLanguageCount)).isEmpty());
}

class ReviewTexts : public ::testing::TestWithParam<int>
{
};

TEST_P(ReviewTexts, ExistInEveryLanguageWithTheSameArguments)
{
    expectInEveryLanguage(&reviewText, static_cast<ReviewText>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Every, ReviewTexts,
                         ::testing::Range(0, static_cast<int>(ReviewText::Count)));

class HistoryTexts : public ::testing::TestWithParam<int>
{
};

TEST_P(HistoryTexts, ExistInEveryLanguageWithTheSameArguments)
{
    expectInEveryLanguage(&historyText, static_cast<HistoryText>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Every, HistoryTexts,
                         ::testing::Range(0, static_cast<int>(HistoryText::Count)));

} // namespace
} // namespace kwintessa::texts
