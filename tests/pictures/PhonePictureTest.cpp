#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/pictures/GamePictures.h"

namespace bingo {
namespace {

// Phones in the hand (upright, sideways, the smallest common one) and a small window, in CSS
// px: at a pixel ratio of 1 the picture is as many pixels.
struct Phone {
    int32_t width;
    int32_t height;
    const char* name;
    const char* family;
};
constexpr Phone kPhones[] = {{390, 844, "portrait", "portrait"},
                             {844, 390, "landscape", "compact"},
                             {360, 640, "small", "portrait"},
                             {800, 480, "window", "compact"}};
constexpr const char* kLanguages[] = {"en", "pt", "es"};

// Walks the game on each phone in the three languages and looks at every screen and state as a
// player would: nothing cut by the window, every text inside its box, and every text and button
// large enough for a finger with room between the buttons.
template <class Walk>
void OnEveryPhone(const char* prefix, const Walk& walk) {
    for (const char* language : kLanguages) {
        for (const Phone& phone : kPhones) {
            const std::string name = std::string(prefix) + language + "_" + phone.name;
            SCOPED_TRACE(name);
            GamePictures p(language, phone.width, phone.height);
            ASSERT_TRUE(p.Ok());
            EXPECT_STREQ(FamilyName(p.Scene().families->Family()), phone.family);
            walk(p, [&](const std::string& what) {
                p.ExpectReadable(what);
                p.ExpectPhoneSizes(what);
                p.ExpectTextContrast(what);
                p.Save(name + "_" + what);
            });
        }
    }
}

TEST(PhonePictureTest, EveryScreenReadsAndPressesOnEveryPhone) {
    OnEveryPhone("phone_",
                 [](GamePictures& p, const GamePictures::Look& look) { p.WalkEveryScreen(look); });
}

TEST(PhonePictureTest, ThePlayersOwnScreensReadAndPressOnEveryPhone) {
    OnEveryPhone("phone_player_", [](GamePictures& p, const GamePictures::Look& look) {
        p.WalkThePlayersScreens(look);
    });
}

}  // namespace
}  // namespace bingo
