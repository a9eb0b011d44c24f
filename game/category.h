#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace kwintessa {

// A category of the score sheet. Its value is the category's id, 1..13, the
// number that the score sheet, `scoretype` and the advisor's engine use: 1..6
// the upper half (Ace..Six, each counting its own face), 7..13 the lower half.
enum class Category : int
{
    Ace = 1,
    Two,
    Three,
    Four,
    Five,
    Six,
    ThreeOfAKind,  // 7
    FourOfAKind,   // 8
    FullHouse,     // 9
    SmallStraight, // 10
    LargeStraight, // 11
    Quintak,       // 12
    Chance,        // 13
};

constexpr int kCategoryCount = 13;

// Every category, in the order of their ids.
constexpr std::array<Category, kCategoryCount> kAllCategories = {
    Category::Ace,       Category::Two,           Category::Three,         Category::Four,
    Category::Five,      Category::Six,           Category::ThreeOfAKind,  Category::FourOfAKind,
    Category::FullHouse, Category::SmallStraight, Category::LargeStraight, Category::Quintak,
    Category::Chance,
};

constexpr int categoryId(Category category)
{
    return static_cast<int>(category);
}

// False for a value that names no category: an id outside 1..13 cast to one.
constexpr bool isValidCategory(Category category)
{
    return categoryId(category) >= 1 && categoryId(category) <= kCategoryCount;
}

// The category of id `id`; none for an id outside 1..13.
constexpr std::optional<Category> categoryOfId(int id)
{
    if (id < 1 || id > kCategoryCount)
        return std::nullopt;
    return static_cast<Category>(id);
}

constexpr bool isUpperCategory(Category category)
{
    return category >= Category::Ace && category <= Category::Six;
}

// The face that an upper category counts: 1 for Ace .. 6 for Six.
constexpr int countedFace(Category upper)
{
    return categoryId(upper);
}

// True when `rows` (each with a member `category`) hold every category once,
// in the order of their ids: a table keyed by category then finds a row by
// its id. The tables of the windows and of the catalogue assert it when they
// compile.
template <class Row, std::size_t N> constexpr bool coversEveryCategoryInOrder(const Row (&rows)[N])
{
    if (N != std::size_t(kCategoryCount))
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].category != kAllCategories[i])
            return false;
    }
    return true;
}

// The row of a valid `category` in such a table.
template <class Row, std::size_t N>
constexpr const Row &rowOf(const Row (&rows)[N], Category category)
{
    return rows[std::size_t(categoryId(category) - 1)];
}

} // namespace kwintessa
