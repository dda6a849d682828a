/*
 * Checks how game settings are read from KEY=value text and how the command line is layered over
 * them. The direct tests hand ReadGameSettings the text, a name for its messages, a GameSettings
 * to fill and an error string, then look at the fields or at the message, which starts with the
 * name and line number. One test goes through ParseGameArguments with a real file in a temporary
 * folder, since precedence between file and flags only shows there. The last test feeds generated
 * text to CheckSettingsParser and expects no complaint.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/game/GameOptions.h"
#include "app/game/GameSettings.h"
#include "tests/fuzz/ParserChecks.h"

namespace bingo {
namespace {

TEST(GameSettingsTest, FileSetsEveryKeyAndSkipsCommentsAndBlanks) {
    GameSettings s;
    std::string error;
    // The text mixes the forms a line may take: spaces around the key and value, a carriage return
    // before the newline, and a last line with no newline. The moreGamesUrl value holds a second
    // equals sign, so the line must be split at the first one only.
    ASSERT_TRUE(
        ReadGameSettings("# the deployment's settings\n"
                         "\n"
                         "  bannerUnitId = unit-b  \n"
                         "interstitialUnitId=unit-i\r\n"
                         "rewardedUnitId=unit-r\n"
                         "moreGamesUrl=https://store.example/dev?id=1\n"
                         "socialUrl=http://social.example/page\n"
                         "workWidth=2400\n"
                         "workHeight=1080\n"
                         "scaleMin=0.5\n"
                         "scaleMax=1.25\n"
                         "preferences=/var/games/bingo.txt\n"
                         "noAds=yes",
                         "s.txt", s, &error))
        << error;
    EXPECT_EQ(s.Adverts().bannerUnitId, "unit-b");
    EXPECT_EQ(s.Adverts().interstitialUnitId, "unit-i");
    EXPECT_EQ(s.Adverts().rewardedUnitId, "unit-r");
    EXPECT_EQ(s.Shell().moreGamesUrl, "https://store.example/dev?id=1");
    // The key is socialUrl, but Shell() hands the value on as facebookUrl.
    EXPECT_EQ(s.Shell().facebookUrl, "http://social.example/page");
    const ScreenRatio::Settings ratio = s.Ratio();
    EXPECT_EQ(ratio.workWidth, 2400);
    EXPECT_EQ(ratio.workHeight, 1080);
    EXPECT_FLOAT_EQ(ratio.scaleMin, 0.5f);
    EXPECT_FLOAT_EQ(ratio.scaleMax, 1.25f);
    EXPECT_EQ(s.preferences, "/var/games/bingo.txt");
    EXPECT_TRUE(s.noAds);
}

TEST(GameSettingsTest, BadLineNamesFileAndLineAndKeepsTheOldValue) {
    // The why text is a fragment looked for anywhere in the message, so the rest of the wording
    // may change freely.
    struct Case {
        std::string line;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"noAds", "KEY=value"},
        {"colour=red", "unknown setting \"colour\""},
        {"bannerUnitId=", "one word"},
        {"rewardedUnitId=two words", "one word"},
        {"moreGamesUrl=file:///etc/passwd", "https://"},
        {"socialUrl=javascript:alert(1)", "https://"},
        {"workWidth=0", "workWidth"},
        {"workHeight=1080.5", "workHeight"},
        {"scaleMin=0", "scaleMin"},
        {"scaleMin=2e-100", "scaleMin"},  // above 0, but 0 as the float it is kept as
        {"scaleMax=nan", "scaleMax"},
        {"scaleMax=11", "scaleMax"},
        {"noAds=maybe", "noAds"},
        {"moreGamesUrl=https://", "with a host"},
        {"socialUrl=https:///path", "with a host"},
        {"socialUrl=http://user@:80/", "with a host"},
        {"moreGamesUrl=https://a.example/\x01x", "control characters"},
        {"moreGamesUrl=https://a.example/\x7f", "control characters"},
        {"scaleMin=2", "scaleMin (2) must not be above scaleMax (1.07)"},
    };
    for (const Case& c : cases) {
        GameSettings s;
        std::string error;
        EXPECT_FALSE(
            ReadGameSettings("# fine\nworkWidth=2000\n" + c.line + "\n", "dir/s.txt", s, &error))
            << c.line;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The line is 3 because a comment and a good workWidth line come first, and
        // comments count.
        EXPECT_EQ(error.rfind("dir/s.txt:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(s.Shell().moreGamesUrl, GameSettings{}.moreGamesUrl) << c.line;
        EXPECT_FLOAT_EQ(s.scaleMax, GameSettings{}.scaleMax) << c.line;
    }
}

// Built-in defaults, then the file, then --set, then the specific flags.
TEST(GameSettingsTest, CommandLineOverridesTheFileAndAMissingDefaultFileIsNoError) {
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    const auto folder =
        std::filesystem::temp_directory_path() / ("bingo_settings_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "settings.txt").string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // anything parses it. It is four lines long, which the line number expected further down
    // relies on.
    std::ofstream(file) << "scaleMax=1.2\nsocialUrl=https://file.example/\n"
                           "preferences=/from/file.txt\nnoAds=false\n";
    // Takes args by value so that the program name can be put in front, as in a real argv.
    auto parse = [&](std::vector<std::string> args, const std::string& defaultSettings) {
        args.insert(args.begin(), "videobingo");
        std::vector<const char*> argv;
        // The pointers are collected only after the insert, which may move the strings, and they
        // stay good because args is not touched again before the call returns.
        for (const std::string& a : args) {
            argv.push_back(a.c_str());
        }
        GameDefaults defaults{"/assets", "/default/preferences.txt", defaultSettings};
        return ParseGameArguments(static_cast<int>(argv.size()), argv.data(), defaults);
    };

    const GameParse fromFile = parse({}, file);
    ASSERT_TRUE(fromFile.run) << fromFile.text;
    EXPECT_FLOAT_EQ(fromFile.options.settings.scaleMax, 1.2f);
    EXPECT_EQ(fromFile.options.settings.preferences, "/from/file.txt");

    // Each value has a rival to beat: preferences is /from/file.txt in the file, /set.txt by --set
    // and /flag.txt by its own flag, which wins. Likewise --no-ads beats the noAds=false given by
    // --set.
    const GameParse overridden =
        parse({"--settings", file, "--set", "socialUrl=https://cli.example/", "--set",
               "scaleMax=1.1", "--set", "preferences=/set.txt", "--set", "noAds=false", "--no-ads",
               "--preferences", "/flag.txt"},
              "/unused");
    ASSERT_TRUE(overridden.run) << overridden.text;
    const GameSettings& s = overridden.options.settings;
    EXPECT_EQ(s.socialUrl, "https://cli.example/");
    EXPECT_FLOAT_EQ(s.scaleMax, 1.1f);
    EXPECT_EQ(s.preferences, "/flag.txt");
    EXPECT_TRUE(s.noAds);

    // With no file to read, scaleMax stays at the built-in 1.07 and preferences comes from the
    // path in GameDefaults.
    const GameParse missing = parse({}, (folder / "none.txt").string());
    ASSERT_TRUE(missing.run) << missing.text;
    EXPECT_FLOAT_EQ(missing.options.settings.scaleMax, 1.07f);
    EXPECT_EQ(missing.options.settings.preferences, "/default/preferences.txt");

    std::ofstream(file, std::ios::app) << "scaleMin=-1\n";
    const GameParse bad = parse({}, file);
    EXPECT_FALSE(bad.run);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.text.find(file + ":5: scaleMin"), std::string::npos) << bad.text;
    std::filesystem::remove_all(folder);
}

TEST(GameSettingsTest, WebAddressesWithAHostAndStretchesInOrderAreTaken) {
    GameSettings s;
    std::string error;
    // The addresses cover a bracketed IPv6 host, a user, a port, a query and a fragment.
    ASSERT_TRUE(
        ReadGameSettings("scaleMax=3\nscaleMin=2\nsocialUrl=https://[::1]:8080/x\n"
                         "moreGamesUrl=http://user@store.example:81?q#f\n",
                         "s.txt", s, &error))
        << error;
    EXPECT_FLOAT_EQ(s.scaleMin, 2.0f);
    // Crossed stretches are judged once both are read, at the later line.
    EXPECT_FALSE(ReadGameSettings("scaleMin=3\n#\nscaleMax=2\n", "s.txt", s, &error));
    EXPECT_EQ(error.rfind("s.txt:3: scaleMin (3) must not be above scaleMax (2)", 0), 0u) << error;
}

// The play buttons' keys: one or two names each, in any case, none for an empty value; a key
// that two buttons share or that the game keeps for itself is refused at the line that made
// the clash, which a later line may also mend.
TEST(GameSettingsTest, KeysOfThePlayButtonsAreReadAndCheckedForClashes) {
    GameSettings s;
    std::string error;
    // Return and Enter are the same key, so play and auto clash at the fifth line until key.auto=0
    // replaces Enter on the sixth.
    ASSERT_TRUE(
        ReadGameSettings("key.play=Return\nkey.extra = space , x\nkey.bet=f5\n"
                         "key.speed=\nkey.auto=Enter\nkey.auto=0\n",
                         "s.txt", s, &error))
        << error;
    EXPECT_EQ(s.keys.ButtonOf(Key::Enter), IndexOf(PlayButton::Play));
    EXPECT_EQ(s.keys.ButtonOf(Key::Space), IndexOf(PlayButton::Extra));
    EXPECT_EQ(s.keys.ButtonOf(Key::X), IndexOf(PlayButton::Extra));
    EXPECT_EQ(s.keys.ButtonOf(Key::F5), IndexOf(PlayButton::Bet));
    // Neither B nor S works a button here, with bet moved to F5 and speed given an empty value.
    EXPECT_EQ(s.keys.ButtonOf(Key::B), -1);
    EXPECT_EQ(s.keys.ButtonOf(Key::S), -1);
    EXPECT_EQ(s.keys.ButtonOf(Key::Digit0), IndexOf(PlayButton::Auto));
    // Names() gives the key's own spelling and spacing, not the " space , x" that was typed.
    EXPECT_EQ(s.keys.Names(PlayButton::Extra), "Space, X");
    EXPECT_EQ(s.keys.Names(PlayButton::Speed), "");

    struct Case {
        std::string lines;
        int32_t line;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"key.play=X", 1, "key.extra and key.play both take X"},
        {"key.bet=Q\n#\nkey.cards=q", 3, "key.bet and key.cards both take Q"},
        {"key.numbers=Space", 1, "key.numbers and key.play both take Space"},
        {"key.auto=M", 1, "key.auto: M switches the sound"},
        {"key.play=Esc", 1, "key.play: Escape goes back"},
        {"key.speed=F11", 1, "key.speed: F11 switches the full screen"},
        {"key.bet=h", 1, "key.bet: H opens the help"},
        {"key.extra=Left", 1, "key.extra: Left moves the focus"},
        {"key.play=Return, Space, P", 1, "at most two keys"},
        {"key.play=Ctrl", 1, "\"Ctrl\" is no key"},
        {"key.jump=J", 1, "unknown setting \"key.jump\""},
    };
    for (const Case& c : cases) {
        // A fresh object for each case keeps keys set by one case from clashing in the next.
        GameSettings fresh;
        EXPECT_FALSE(ReadGameSettings(c.lines + "\n", "s.txt", fresh, &error)) << c.lines;
        const std::string where = "s.txt:" + std::to_string(c.line) + ": ";
        EXPECT_EQ(error.rfind(where, 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    // A clash that a later line mends is none.
    GameSettings swapped;
    // After the first line X belongs to both play and extra; the second moves extra to P. A reader
    // that refused at the first clash would fail here.
    EXPECT_TRUE(ReadGameSettings("key.play=X\nkey.extra=P\n", "s.txt", swapped, &error)) << error;
    EXPECT_EQ(swapped.keys.ButtonOf(Key::P), IndexOf(PlayButton::Extra));
}

TEST(GameSettingsTest, CalmAndCaptionsAreTrueFalseOrLeftToTheirDefaults) {
    GameSettings s;
    std::string error;
    ASSERT_TRUE(ReadGameSettings("calm=yes\ncaptions=0\n", "s.txt", s, &error)) << error;
    EXPECT_EQ(s.calm, std::optional<bool>(true));
    EXPECT_EQ(s.captions, std::optional<bool>(false));
    // Reads into the same object, where calm is already true, so an empty value has to clear it
    // and not merely skip it.
    ASSERT_TRUE(ReadGameSettings("calm=\n", "s.txt", s, &error)) << error;
    // This tests that the optional holds nothing; one holding false would count as true here and
    // fail.
    EXPECT_FALSE(s.calm);
    EXPECT_FALSE(ReadGameSettings("captions=sometimes\n", "s.txt", s, &error));
    EXPECT_NE(error.find("s.txt:1: captions must be true, false or empty"), std::string::npos)
        << error;
}

// A seeded stand-in for the libFuzzer target (scripts/fuzz.sh), so the sanitizer build
// meets the same inputs on every run.
TEST(GameSettingsTest, AnyTextKeepsTheParsersPromises) {
    // The fixed seed makes the sequence repeat, but the inputs share one generator, so a failing
    // input depends on all the draws before it. The message therefore prints the text itself.
    std::mt19937_64 random(20261225);
    for (int i = 0; i < 100000; ++i) {
        const std::string input = RandomKeyValueText(random);
        // An empty result means every check held; otherwise it says what broke, and the assertion
        // stops at the first such input.
        const std::string broken = CheckSettingsParser(input);
        ASSERT_TRUE(broken.empty()) << broken << " for input #" << i << ": " << input;
    }
}

}  // namespace
}  // namespace bingo
