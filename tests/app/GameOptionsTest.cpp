/*
 * Checks how command-line words become game options, without starting the game. Each test hands
 * its words to one helper, which adds a program name and fixed default paths and calls the real
 * parser. The result is read in three ways: a run to start with its options filled in, a stop with
 * exit code 0 for help, and a stop with exit code 2 whose text names what was refused. The tests
 * share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/GameOptions.h"

namespace bingo {
namespace {

// Takes the words by value because it puts the program name in front of them. The pointers in argv
// borrow from the strings in args, so they are collected only after the insert, which may move the
// strings, and they stay valid until the call returns.
GameParse Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "videobingo");
    std::vector<const char*> argv;
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    GameDefaults defaults;
    defaults.assets = "/built/assets";
    defaults.preferences = "/home/p/preferences.txt";
    // A default settings file that does not exist must not stop a start: the run without arguments
    // succeeds with this path. The same absence is refused when the file is named with --settings.
    defaults.settings = "/no/such/folder/settings.txt";
    // The array has no closing null pointer, so the count is the only bound the parser gets.
    return ParseGameArguments(static_cast<int>(argv.size()), argv.data(), defaults);
}

TEST(GameOptionsTest, DefaultsAndEveryOptionRead) {
    const GameParse plain = Parse({});
    ASSERT_TRUE(plain.run);
    EXPECT_FALSE(plain.options.headless);
    EXPECT_EQ(plain.options.frames, 120);
    EXPECT_EQ(plain.options.width, 1280);
    EXPECT_EQ(plain.options.height, 720);
    EXPECT_EQ(plain.options.assets, "/built/assets");
    EXPECT_TRUE(plain.options.sound);
    EXPECT_FALSE(plain.options.simulator);
    EXPECT_TRUE(plain.options.presses.empty());
    // Without --seed the option tests as false, which keeps "not given" apart from a chosen seed.
    EXPECT_FALSE(plain.options.seed);
    EXPECT_EQ(plain.options.settings.preferences, "/home/p/preferences.txt");
    EXPECT_EQ(plain.options.settingsFile, "/no/such/folder/settings.txt");
    EXPECT_FALSE(plain.options.settings.noAds);
    EXPECT_EQ(plain.options.renderer, RendererKind::Auto);

    // One run takes all these options together, so none may disturb another. --headless has to be
    // among them, since --frames is refused without it. The capital X in 800X600 is accepted as
    // well as a small one, and the seed is the largest 64-bit unsigned value, 2^64 - 1.
    const GameParse all = Parse({"--headless",
                                 "--frames",
                                 "7",
                                 "--screenshot",
                                 "s.png",
                                 "--fullscreen",
                                 "--window",
                                 "800X600",
                                 "--assets",
                                 "/a",
                                 "--fonts",
                                 "/f",
                                 "--no-sound",
                                 "--renderer",
                                 "software",
                                 "--simulator",
                                 "--press",
                                 "60:play,400:extra",
                                 "--seed",
                                 "18446744073709551615",
                                 "--preferences",
                                 "p.txt",
                                 "--no-ads",
                                 "--pixel-ratio",
                                 "2.5",
                                 "--layout-dump",
                                 "l.json"});
    ASSERT_TRUE(all.run) << all.text;
    const GameOptions& o = all.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 7);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_TRUE(o.fullScreen);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.fonts, "/f");
    EXPECT_FALSE(o.sound);
    EXPECT_EQ(o.renderer, RendererKind::Software);
    EXPECT_TRUE(o.simulator);
    // The size is asserted before indexing, as reading presses[1] from a shorter list would be
    // undefined. "60:play,400:extra" splits at the comma into two presses, the second being frame
    // 400 with command "extra".
    ASSERT_EQ(o.presses.size(), 2u);
    EXPECT_EQ(o.presses[1].frame, 400);
    EXPECT_EQ(o.presses[1].command, "extra");
    EXPECT_EQ(o.seed, UINT64_MAX);
    EXPECT_EQ(o.settings.preferences, "p.txt");
    EXPECT_TRUE(o.settings.noAds);
    // 2.5 has an exact binary form, so comparing floats for equality is sound here.
    EXPECT_EQ(o.pixelRatio, 2.5f);
    EXPECT_EQ(o.layoutDump, "l.json");
    EXPECT_FALSE(plain.options.pixelRatio);
}

TEST(GameOptionsTest, HelpStopsWithoutError) {
    const GameParse help = Parse({"--help"});
    EXPECT_FALSE(help.run);
    EXPECT_EQ(help.exitCode, 0);
    // The two paths are the defaults handed in by the helper, so the help must be built from the
    // caller's values and not from fixed text.
    for (const char* shown : {"--headless", "--no-ads", "--set", "/home/p/preferences.txt",
                              "/no/such/folder/settings.txt", "moreGamesUrl", "scaleMax", "calm",
                              "captions", "key.play", "(default Space, Return)", "key.auto",
                              "Space or Return play, X turbo or extra ball"}) {
        EXPECT_NE(help.text.find(shown), std::string::npos) << shown;
    }
}

TEST(GameOptionsTest, BadArgumentsAreRefusedNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        // Text the message must contain: mostly the option, but for a bad setting its key, and for
        // a missing settings file its path.
        std::string named;
    };
    // Number rows cover trailing letters, signs and values out of range: 63 and 8193 are already
    // outside the window limits, and 18446744073709551616 is one more than 64 bits hold. "nan" has
    // its own row because it compares false with every bound, so a check for too small or too
    // large alone would let it through.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--frames", "10"}, "--frames"},  // a window has no frame budget
        {{"--headless", "--frames", "0"}, "--frames"},
        {{"--headless", "--frames", "-3"}, "--frames"},
        {{"--headless", "--frames", "12abc"}, "--frames"},
        {{"--headless", "--frames", "99999999999"}, "--frames"},
        {{"--window", "1280"}, "--window"},
        {{"--window", "1280x"}, "--window"},
        {{"--window", "x720"}, "--window"},
        {{"--window", "63x720"}, "--window"},
        {{"--window", "1280x8193"}, "--window"},
        {{"--window", "1280x720x2"}, "--window"},
        {{"--screenshot"}, "--screenshot"},
        {{"--renderer", "gpu"}, "--renderer"},
        {{"--renderer", "Software"}, "--renderer"},
        {{"--assets", ""}, "--assets"},
        {{"--pixel-ratio", "0.4"}, "--pixel-ratio"},
        {{"--pixel-ratio", "9"}, "--pixel-ratio"},
        {{"--pixel-ratio", "nan"}, "--pixel-ratio"},
        {{"--pixel-ratio", "2x"}, "--pixel-ratio"},
        {{"--layout-dump"}, "--layout-dump"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", "7x"}, "--seed"},
        {{"--press", "60:jump"}, "--press"},
        {{"--press", "@/no/such/script"}, "--press"},
        {{"--preferences", ""}, "--preferences"},
        {{"--settings", ""}, "--settings"},
        {{"--settings", "/no/such/settings.txt"}, "/no/such/settings.txt"},
        {{"--set", "noAds"}, "--set"},
        {{"--set", "colour=red"}, "colour"},
        {{"--set", "scaleMax=wide"}, "scaleMax"},
        // Keys are judged once every setting is in: a clash stops the start.
        {{"--set", "key.bet=C"}, "key.bet and key.cards both take C"},
        {{"--set", "key.play=m"}, "key.play: M switches the sound"},
    };
    // Expectations, not assertions, let the remaining rows run after a failure. Every row needs at
    // least one word, because args.back() labels the failure.
    for (const Case& c : cases) {
        const GameParse parse = Parse(c.args);
        EXPECT_FALSE(parse.run) << c.args.back();
        EXPECT_EQ(parse.exitCode, 2) << c.args.back();
        EXPECT_NE(parse.text.find(c.named), std::string::npos) << parse.text;
    }
}

}  // namespace
}  // namespace bingo
