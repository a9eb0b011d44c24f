#pragma once

#include "category.h"

namespace kwintessa {

// The controls of one category on the score sheet, by objectName: the image
// button that enters it, the label of its caption and the label of its
// entered score. The score sheet makes them from this table, and the table of
// control texts gives them their caption and hint from it.
struct CategoryControls
{
    Category category;
    const char *button;
    const char *caption;
    const char *result;
};

inline constexpr CategoryControls kCategoryControls[] = {
    {Category::Ace, "ScoreAce", "ace", "ACEr"},
    {Category::Two, "Scoretwo", "two", "TWOr"},
    {Category::Three, "Scorethree", "three", "THREEr"},
    {Category::Four, "scorefour", "four", "FOURr"},
    {Category::Five, "scorefive", "five", "FIVEr"},
    {Category::Six, "Scoresix", "six", "SIXr"},
    {Category::ThreeOfAKind, "scorebrelanr", "brelan", "brelanr"},
    {Category::FourOfAKind, "scorecarrer", "carre", "Carrer"},
    {Category::FullHouse, "Scorefullr", "full", "fullr"},
    {Category::SmallStraight, "Scoresmallsuiter", "smallstraight", "smallsuiter"},
    {Category::LargeStraight, "Scorebigsuiter", "largestraight", "bigsuiter"},
    {Category::Quintak, "scorequintakr", "quintak", "quintakr"},
    {Category::Chance, "scoreluckr", "chance", "luckr"},
};
static_assert(coversEveryCategoryInOrder(kCategoryControls), "one row per category, in id order");

inline constexpr const CategoryControls &categoryControls(Category category)
{
    return rowOf(kCategoryControls, category);
}

} // namespace kwintessa
