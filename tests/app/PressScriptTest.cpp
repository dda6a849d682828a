#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/PressScript.h"
#include "layout/PlayScreenLayout.h"

namespace bingo {
namespace {

TEST(PressScriptTest, ReadsPairsInFrameOrderKeepingSameFramePressesInScriptOrder) {
    std::string error;
    const auto steps = ParsePressScript(
        "# a hand with two extra balls\n"
        "700:extra 60:play,\n"
        "  900:extra\t700:play  # close the phase\n"
        "60:bet",
        1000, &error);
    ASSERT_TRUE(steps) << error;
    const std::vector<std::pair<int32_t, int32_t>> expected{{60, kButtonPlay},
                                                            {60, kButtonBet},
                                                            {700, kButtonExtra},
                                                            {700, kButtonPlay},
                                                            {900, kButtonExtra}};
    ASSERT_EQ(steps->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*steps)[i].frame, expected[i].first) << i;
        EXPECT_EQ((*steps)[i].button, expected[i].second) << i;
    }
    EXPECT_TRUE(ParsePressScript(" ,\n# nothing\n", 10, &error)->empty());
}

TEST(PressScriptTest, RefusesWhatItCannotReadNamingThePair) {
    const std::vector<std::string> bad{"play",   "60play", ":play",  "0:play",   "11:play",
                                       "x:play", "6:",     "6:PLAY", "6:play:7", "5:bet,,6:fly"};
    for (const std::string& script : bad) {
        std::string error;
        EXPECT_FALSE(ParsePressScript(script, 10, &error)) << script;
        EXPECT_NE(error.find("press \""), std::string::npos) << script << ": " << error;
    }
}

}  // namespace
}  // namespace bingo
