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

class ReviewTexts : public ::testing::TestWithParam<int>
{
};

TEST_P(ReviewTexts, ExistInEveryLanguageWithTheSameArguments)
{
    const auto id = static_cast<ReviewText>(GetParam());
    const QString english = reviewText(id, Language::English);
    ASSERT_FALSE(english.isEmpty());
    for (const Language l : kLanguages) {
        const QString text = reviewText(id, l);
        EXPECT_FALSE(text.trimmed().isEmpty()) << "language " << int(l);
        EXPECT_EQ(arguments(text), arguments(english)) << text.toStdString();
        EXPECT_LE(text.count(QLatin1Char('&')), 1) << text.toStdString();
    }
    EXPECT_TRUE(reviewText(id, Language(kLanguageCount)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Every, ReviewTexts,
                         ::testing::Range(0, static_cast<int>(ReviewText::Count)));

class HistoryTexts : public ::testing::TestWithParam<int>
{
};

TEST_P(HistoryTexts, ExistInEveryLanguageWithTheSameArguments)
{
    const auto id = static_cast<HistoryText>(GetParam());
    const QString english = historyText(id, Language::English);
    ASSERT_FALSE(english.isEmpty());
    for (const Language l : kLanguages) {
        const QString text = historyText(id, l);
        EXPECT_FALSE(text.trimmed().isEmpty()) << "language " << int(l);
        EXPECT_EQ(arguments(text), arguments(english)) << text.toStdString();
        EXPECT_LE(text.count(QLatin1Char('&')), 1) << text.toStdString();
    }
    EXPECT_TRUE(historyText(id, Language(kLanguageCount)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Every, HistoryTexts,
                         ::testing::Range(0, static_cast<int>(HistoryText::Count)));

} // namespace
} // namespace kwintessa::texts
