// The language the interface speaks, as the windows follow it: told at once,
// then at every switch, in the order they began to follow, for as long as
// they live.

#include "interfacelanguage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kwintessa {
namespace {

TEST(InterfaceLanguage, FollowersAreToldAtOnceThenAtEverySwitchInTheirOrder)
{
    InterfaceLanguage language;
    QObject first;
    QObject second;
    std::vector<std::string> heard;
    auto note = [&heard](const char *who) {
        return [&heard, who](Language l) {
            heard.push_back(std::string(who) + (l == Language::French ? " fr" : " en"));
        };
    };
    language.follow(&first, note("first"));
    language.setLanguage(Language::French);
    language.follow(&second, note("second"));
    language.setLanguage(Language::French); // told again: the switch redoes every text
    language.setLanguage(Language::English);
    EXPECT_EQ(heard, (std::vector<std::string>{"first en", "first fr", "second fr", "first fr",
                                               "second fr", "first en", "second en"}));
}

TEST(InterfaceLanguage, AValueThatNamesNoLanguageChangesNothing)
{
    InterfaceLanguage language;
    QObject window;
    int told = 0;
    language.follow(&window, [&told](Language) { ++told; });
    language.setLanguage(Language(kLanguageCount));
    EXPECT_EQ(language.language(), Language::English);
    EXPECT_EQ(told, 1);
}

TEST(InterfaceLanguage, AFollowerGoneIsNoLongerTold)
{
    InterfaceLanguage language;
    auto window = std::make_unique<QObject>();
    int told = 0;
    language.follow(window.get(), [&told](Language) { ++told; });
    window.reset();
    language.setLanguage(Language::French);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(language.language(), Language::French);
}

} // namespace
} // namespace kwintessa
