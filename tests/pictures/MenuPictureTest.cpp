#include <gtest/gtest.h>

#include <string>

#include "tests/pictures/ShellPictureFixture.h"

namespace bingo {
namespace {

// The main menu as the game opens, with the banner loaded, in each language and on a
// squarer and a wider window.
TEST(MenuPictureTest, MenuInEachLanguageAndWindowShape) {
    struct Case {
        const char* language;
        int32_t width;
        int32_t height;
        const char* name;
    };
    const Case cases[] = {
        {"en", 1920, 1080, "menu_en"},      {"pt", 1920, 1080, "menu_pt"},
        {"es", 1920, 1080, "menu_es"},      {"en", 1440, 1080, "menu_en_4x3"},
        {"es", 2520, 1080, "menu_es_21x9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellPictures pictures(c.language, c.width, c.height);
        ASSERT_TRUE(pictures.Ok());
        pictures.runtime.Step(6);  // the menu opens and the banner loads
        ASSERT_TRUE(pictures.menu.root->IsShown());
        pictures.Save(c.name);
    }
}

}  // namespace
}  // namespace bingo
