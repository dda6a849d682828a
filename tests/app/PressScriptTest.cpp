/*
 * Checks ParsePressScript, which turns text of frame:word pairs into a list of timed presses. Good
 * scripts are compared step by step on frame, kind and target or key, and bad ones must give no
 * list but a message. The number passed after the text bounds the frames a script may name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/PressScript.h"

namespace bingo {
namespace {

TEST(PressScriptTest, ReadsPairsInFrameOrderKeepingSameFramePressesInScriptOrder) {
    std::string error;
    // Blanks, tabs, commas and line breaks all part pairs, and a # drops the rest of its line.
    const auto steps = ParsePressScript(
        "# a hand with two extra balls\n"
        "700:extra 60:play,\n"
        "  900:extra\t700:play  # close the phase\n"
        "60:bet",
        1000, &error);
    ASSERT_TRUE(steps) << error;
    // The sort by frame must be stable: 60:play is written before 60:bet, so Play stays first
    // though Bet comes lines later.
    const std::vector<std::pair<int32_t, int32_t>> expected{{60, IndexOf(PlayButton::Play)},
                                                            {60, IndexOf(PlayButton::Bet)},
                                                            {700, IndexOf(PlayButton::Extra)},
                                                            {700, IndexOf(PlayButton::Play)},
                                                            {900, IndexOf(PlayButton::Extra)}};
    ASSERT_EQ(steps->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*steps)[i].frame, expected[i].first) << i;
        EXPECT_EQ((*steps)[i].kind, PressKind::Button) << i;
        EXPECT_EQ((*steps)[i].target, expected[i].second) << i;
    }
    // A script with nothing but separators and a comment is valid and gives an empty list, not a
    // refusal.
    EXPECT_TRUE(ParsePressScript(" ,\n# nothing\n", 10, &error)->empty());
}

TEST(PressScriptTest, ReadsScreenButtonsKeysAndQuit) {
    std::string error;
    const auto steps = ParsePressScript(
        "1:menu.play 2:play.menu 3:menu.help 4:help.up 5:help.back 6:menu.credit 7:credit.buy5 "
        "8:credit.back 9:back 10:advert.close 11:key:space 12:key:escape 13:key:z 14:quit",
        20, &error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 14u);
    // Buy words count from one but targets from zero, so credit.buy5 is kPressCreditBuy + 4.
    const std::vector<int32_t> targets{
        kPressMenuPlay,   kPressPlayMenu,      kPressMenuHelp,   kPressHelpUp, kPressHelpBack,
        kPressMenuCredit, kPressCreditBuy + 4, kPressCreditBack, kPressBack,   kPressAdvertClose};
    for (size_t i = 0; i < targets.size(); ++i) {
        EXPECT_EQ((*steps)[i].kind, PressKind::Button) << i;
        EXPECT_EQ((*steps)[i].target, targets[i]) << i;
    }
    const std::vector<Key> keys{Key::Space, Key::Escape, Key::Z};
    for (size_t i = 0; i < keys.size(); ++i) {
        // The ten button pairs fill indexes 0 to 9, so the keys start at 10 and quit is at 13.
        EXPECT_EQ((*steps)[10 + i].kind, PressKind::Key);
        EXPECT_EQ((*steps)[10 + i].key, keys[i]);
    }
    EXPECT_EQ((*steps)[13].kind, PressKind::Quit);
}

TEST(PressScriptTest, RefusesWhatItCannotReadNamingThePair) {
    // With a limit of 10, frames 0 and 11 both fall outside. Words are case-sensitive, and one bad
    // pair such as 6:fly refuses the whole script even after a good 5:bet.
    const std::vector<std::string> bad{"play",     "60play",       ":play",    "0:play",
                                       "11:play",  "x:play",       "6:",       "6:PLAY",
                                       "6:play:7", "5:bet,,6:fly", "6:menu.",  "6:key:",
                                       "6:key:f1", "6:key:Space",  "6:key:ab", "6:quit:now"};
    for (const std::string& script : bad) {
        // A fresh string for each script keeps an earlier message from satisfying the check below.
        std::string error;
        EXPECT_FALSE(ParsePressScript(script, 10, &error)) << script;
        EXPECT_NE(error.find("press \""), std::string::npos) << script << ": " << error;
    }
}

}  // namespace
}  // namespace bingo
