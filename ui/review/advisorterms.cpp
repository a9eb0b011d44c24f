/*
 * Turns the engine's choices and the player's recorded decisions into the short phrases and
 * figures shown on screen. A choice names its dice through the shared table of dice sets and a
 * decision through its own held values, but both end in holdText, so the same hold reads the same
 * from either side. Nothing is kept between calls; the language comes in with each one.
 */
#include "advisorterms.h"

#include "dicesets.h"
#include "texts.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace kwintessa::review {

namespace {

// The advisor window's words.
QString advisorWord(texts::TextId id, Language language)
{
    return texts::text(id, language);
}

// The dice come by value because they are sorted here: 6 2 6 and 2 6 6 both read "2 6 6".
QString holdText(std::vector<int> dice, Language language)
{
    // Holding nothing has its own phrase, as the hold phrase would end without any faces.
    if (dice.empty())
        return advisorWord(texts::TextId::AdvisorRollAll, language);
    std::sort(dice.begin(), dice.end());
    QStringList faces;
    for (int d : dice)
        faces << QString::number(d);
    return advisorWord(texts::TextId::AdvisorHold, language).arg(faces.join(QLatin1Char(' ')));
}

} // namespace

QString categoryName(int category, Language language)
{
    // The score sheet's caption labels, as the language switch writes them.
    const std::optional<Category> c = categoryOfId(category);
    // An id that stands for no category gives an empty string.
    return c ? texts::text(texts::categoryCaption(*c), language) : QString();
}

QString describeChoice(const advisor::Choice &choice, Language language)
{
    if (choice.kind == advisor::Choice::Enter)
        return advisorWord(texts::TextId::AdvisorEnter, language)
            .arg(categoryName(choice.category, language));
    return holdText(advisor::DiceSets::instance().dice(choice.keep), language);
}

QString describeDecision(const advisor::Decision &decision, Language language)
{
    if (decision.kind == advisor::Decision::Enter)
        return advisorWord(texts::TextId::AdvisorEnter, language)
            .arg(categoryName(decision.category, language));
    return holdText(decision.heldValues(), language);
}

QString diceText(const DiceValues &dice)
{
    QStringList faces;
    for (int d : dice)
        faces << QString::number(d);
    return faces.join(QLatin1Char(' '));
}

QString number(double value, Language language, int decimals)
{
    return localeOf(language).toString(value, 'f', decimals);
}

QString signedNumber(double value, Language language)
{
    const QString n = number(value, language);
    // From 0.005 up, two decimals show at least 0.01. So 0.004 reads "0.00" without a plus, and a
    // negative figure brings its own minus.
    return value >= 0.005 ? QStringLiteral("+") + n : n;
}

// Two rolls left means roll 1, none left means roll 3.
int rollOf(const advisor::Decision &decision)
{
    // An entry made while the dice turned took the roll in progress.
    return 3 - decision.rollsLeft;
}

} // namespace kwintessa::review
