/*
 * Scores all rolls in all categories when a rule set's book is built, so that a score is a table
 * look-up afterwards. The table has two layers, without and with the joker; joker() tells from the
 * open categories which one applies to a roll, and score() reads it.
 */
#include "rulebook.h"

namespace kwintessa::advisor {

namespace {

int rawScore(Rules rules, int category, const DiceSets::Counts &c, bool joker)
{
    int sum = 0;
    int most = 0;
    bool pair = false;
    bool triple = false;
    for (int face = 1; face <= 6; ++face) {
        sum += face * c[face];
        most = c[face] > most ? c[face] : most;
        // Exactly two and exactly three: 3-3-3-5-5 sets both flags, but five equal dice set
        // neither, which is why Full House has to test for them separately.
        pair = pair || c[face] == 2;
        triple = triple || c[face] == 3;
    }
    auto run = [&c](int from, int length) {
        for (int face = from; face < from + length; ++face) {
            if (c[face] == 0)
                return false;
        }
        return true;
    };
    const bool five = most == 5;

    if (isUpper(category))
        return category * c[category];
    switch (static_cast<Category>(category)) {
    case Category::ThreeOfAKind:
        return most >= 3 ? sum : 0;
    case Category::FourOfAKind:
        return most >= 4 ? sum : 0;
    case Category::FullHouse:
        if (rules == Rules::Ours)
            return (triple && pair) || five ? 25 : 0;
        return (triple && pair) || joker ? 25 : 0;
    case Category::SmallStraight:
        return run(1, 4) || run(2, 4) || run(3, 4) || joker ? 30 : 0;
    case Category::LargeStraight:
        return run(1, 5) || run(2, 5) || joker ? 40 : 0;
    case Category::Quintak:
        return five ? kQuintakPoints : 0;
    case Category::Chance:
        return sum;
    default:
        return 0;
    }
}

} // namespace

RuleBook::RuleBook(Rules rules) : m_rules(rules)
{
    const DiceSets &sets = DiceSets::instance();
    for (int joker = 0; joker < 2; ++joker) {
        for (int category = 1; category <= kCategoryCount; ++category) {
            for (int r = 0; r < DiceSets::kRollCount; ++r) {
                const DiceSets::Counts &c = sets.counts(DiceSets::kFirstRoll + r);
                const bool five = sets.allEqual(DiceSets::kFirstRoll + r);
                // The two layers differ only for five equal dice under the tournament rules; for
                // other rolls the joker argument of score() changes nothing.
                m_score[joker][category - 1][r] =
                    rawScore(rules, category, c, joker && five && rules == Rules::Tournament);
            }
        }
    }
}

bool RuleBook::joker(unsigned open, int roll) const
{
    // An open Quintak line rules out the joker. With it filled, five fours are a joker only once
    // category 4 is filled as well, since an upper category's id is its face.
    if (m_rules != Rules::Tournament || (open & categoryBit(Category::Quintak)))
        return false;
    const DiceSets::Counts &c = DiceSets::instance().counts(DiceSets::kFirstRoll + roll);
    for (int face = 1; face <= 6; ++face) {
        if (c[face] == 5)
            return !(open & categoryBit(face));
    }
    return false;
}

const RuleBook &RuleBook::instance(Rules rules)
{
    // The first call builds both books, whichever is asked for; the language makes that safe
    // between threads.
    static const RuleBook ours(Rules::Ours);
    static const RuleBook tournament(Rules::Tournament);
    return rules == Rules::Ours ? ours : tournament;
}

const char *RuleBook::caption(int category)
{
    static const char *const captions[kCategoryCount] = {
        "Ace",         "Two",         "Three",      "Four",           "Five",           "Six",
        "3 of a Kind", "4 of a Kind", "Full House", "Small Straight", "Large Straight", "QUINTAK",
        "Chance"};
    return category >= 1 && category <= kCategoryCount ? captions[category - 1] : "";
}

const char *RuleBook::name(Rules rules)
{
    return rules == Rules::Ours ? "ours" : "tournament";
}

} // namespace kwintessa::advisor
