#include "advisorterms.h"

#include "dicesets.h"
#include "texts.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace kwintessa::review {

namespace {

// The catalogue's key for the advisor window's words.
QString advisorWord(const char *key, Language language)
{
    return texts::text(QString::fromLatin1(key), language);
}

QString holdText(std::vector<int> dice, Language language)
{
    if (dice.empty())
        return advisorWord("Advisor.rollAll", language);
    std::sort(dice.begin(), dice.end());
    QStringList faces;
    for (int d : dice)
        faces << QString::number(d);
    return advisorWord("Advisor.hold", language).arg(faces.join(QLatin1Char(' ')));
}

} // namespace

QString categoryName(int category, Language language)
{
    // The score sheet's caption labels, as the language switch writes them.
    static const char *const labels[] = {"ace",  "two",           "three",        "four",
                                         "five", "six",           "brelan",       "carre",
                                         "full", "smallstraight", "largestraight"};
    if (category >= 1 && category <= 11) {
        const texts::SwitchEntry *entry = texts::findSwitchEntry(
            QString::fromLatin1(labels[category - 1]), texts::Property::Caption);
        return entry ? entry->text(language) : QString();
    }
    if (category == Quintak)
        return advisorWord("Form1.quintak", language);
    if (category == Chance)
        return advisorWord("Form1.chance", language);
    return QString();
}

QString describeChoice(const advisor::Choice &choice, Language language)
{
    if (choice.kind == advisor::Choice::Enter)
        return advisorWord("Advisor.enter", language).arg(categoryName(choice.category, language));
    return holdText(advisor::DiceSets::instance().dice(choice.keep), language);
}

QString describeDecision(const advisor::Decision &decision, Language language)
{
    if (decision.kind == advisor::Decision::Enter)
        return advisorWord("Advisor.enter", language)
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
    const QLocale locale(language == French ? QLocale::French : QLocale::English);
    return locale.toString(value, 'f', decimals);
}

int rollOf(const advisor::Decision &decision)
{
    // An entry made while the dice turned took the roll in progress.
    return 3 - decision.rollsLeft;
}

} // namespace kwintessa::review
