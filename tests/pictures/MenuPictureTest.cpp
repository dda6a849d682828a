#include <gtest/gtest.h>

#include "tests/pictures/ShellPictureFixture.h"

namespace bingo {
namespace {

// The main menu as the game opens, with the banner loaded, in each language and on a
// squarer and a wider window.
TEST(MenuPictureTest, MenuInEachLanguageAndWindowShape) {
    const ShellPictureCase cases[] = {
        {"en", 1920, 1080, "menu_en"},      {"pt", 1920, 1080, "menu_pt"},
        {"es", 1920, 1080, "menu_es"},      {"en", 1440, 1080, "menu_en_4x3"},
        {"es", 2520, 1080, "menu_es_21x9"},
    };
    SaveEachShellPicture(cases, [](ShellPictures& pictures) {
        ASSERT_TRUE(pictures.menu.root->IsShown());
        const MenuScreen& m = pictures.menu;
        pictures.ExpectDrawn({m.btPlay, m.btHelp, m.btMoreCredit, m.btMoreGames, m.btFacebook});
    });
}

}  // namespace
}  // namespace bingo
