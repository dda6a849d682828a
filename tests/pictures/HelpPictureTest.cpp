#include <gtest/gtest.h>

#include "tests/pictures/ShellPictureFixture.h"

namespace bingo {
namespace {

// The help screen opened from the menu, at a bet of 5 with the limit raised to 35, in each
// language and on a squarer and a wider window.
TEST(HelpPictureTest, HelpInEachLanguageAndWindowShape) {
    const ShellPictureCase cases[] = {
        {"en", 1920, 1080, "help_en"},      {"pt", 1920, 1080, "help_pt"},
        {"es", 1920, 1080, "help_es"},      {"pt", 1440, 1080, "help_pt_4x3"},
        {"en", 2520, 1080, "help_en_21x9"},
    };
    SaveEachShellPicture(cases, [](ShellPictures& pictures) {
        pictures.GameSlot().data.bet = 5;
        ASSERT_TRUE(pictures.runtime.Press(*pictures.menu.btHelp));
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(pictures.runtime.Press(*pictures.help.btExtraUp));
        }
        ASSERT_TRUE(pictures.help.root->IsShown());
        pictures.ExpectDrawn({pictures.help.btContinue});
        EXPECT_TRUE(pictures.picture.Shows(*pictures.help.btExtraUp));
        EXPECT_TRUE(pictures.picture.Shows(*pictures.help.btExtraDown));
    });
}

}  // namespace
}  // namespace bingo
