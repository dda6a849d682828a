#include "app/game/GameOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "runtime/sdl/FontFiles.h"

namespace bingo {

namespace {

constexpr int kUsageError = 2;

/// The whole text as a decimal number from min to max, or nothing.
std::optional<int32_t> ParseWhole(std::string_view text, int32_t min, int32_t max) {
    int32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (text.empty() || error != std::errc() || end != last || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

/// "WIDTHxHEIGHT" (an upper-case X too) into the options; false when it is not one.
bool ParseSize(const std::string& text, GameOptions& options) {
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos) {
        return false;
    }
    const std::string_view view(text);
    const auto width =
        ParseWhole(view.substr(0, cross), GameOptions::sizeMin, GameOptions::sizeMax);
    const auto height =
        ParseWhole(view.substr(cross + 1), GameOptions::sizeMin, GameOptions::sizeMax);
    if (!width || !height) {
        return false;
    }
    options.width = *width;
    options.height = *height;
    return true;
}

/// The whole text as an unsigned 64-bit number, or nothing.
std::optional<uint64_t> ParseSeed(std::string_view text) {
    uint64_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (text.empty() || error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

/// The script itself, or the content of the file that "@FILE" names.
std::optional<std::string> ScriptText(const std::string& argument, std::string* error) {
    if (!argument.starts_with('@')) {
        return argument;
    }
    const std::string path = argument.substr(1);
    std::ifstream file(path);
    if (!file) {
        *error = "cannot read the press script \"" + path + "\"";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

GameParse Refuse(const std::string& message) {
    GameParse parse;
    parse.exitCode = kUsageError;
    parse.text = "videobingo: " + message + "\nRun videobingo --help for the options.";
    return parse;
}

}  // namespace

GameParse ParseGameArguments(int argc, const char* const* argv, const std::string& defaultAssets) {
    CLI::App app("The video bingo machine.", "videobingo");
    GameParse parse;
    GameOptions& options = parse.options;
    options.assets = defaultAssets;
    std::string frames;
    std::string window;

    app.add_flag("--headless", options.headless,
                 "No window: draw on a software canvas (needs no display)");
    CLI::Option* framesOption =
        app.add_option("--frames", frames,
                       "With --headless: run N frames of 1/60 s, then end (default 120)")
            ->type_name("N");
    app.add_option("--screenshot", options.screenshot,
                   "Write a PNG of the last frame (in a window: when the program ends)")
        ->type_name("FILE");
    app.add_flag("--fullscreen", options.fullScreen, "Start in full screen");
    CLI::Option* windowOption =
        app.add_option("--window", window, "Window size WIDTHxHEIGHT (default 1280x720)")
            ->type_name("WxH");
    app.add_option("--assets", options.assets,
                   "Folder with the sprites/ and sounds/ folders (default " + defaultAssets + ")")
        ->type_name("DIR");
    app.add_option("--fonts", options.fonts,
                   "Folder with DejaVuSans.ttf (default " + std::string(kDefaultFontFolder) + ")")
        ->type_name("DIR");
    bool noSound = false;
    app.add_flag("--no-sound", noSound, "Play no sound");
    app.add_flag("--simulator", options.simulator,
                 "Show the simulator panel: the play button then runs the payout simulation");
    std::string press;
    CLI::Option* pressOption =
        app.add_option("--press", press,
                       "Scripted presses FRAME:COMMAND,... (commands bet, cards, numbers, extra, "
                       "play, speed, auto), or @FILE holding them")
            ->type_name("SCRIPT");
    std::string seed;
    CLI::Option* seedOption =
        app.add_option("--seed", seed, "Seed of the game's random numbers (default: entropy)")
            ->type_name("S");
    app.add_option("--preferences", options.preferences,
                   "Preference file holding the balance and jackpot (default: the per-user "
                   "videobingo folder)")
        ->type_name("FILE");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        parse.text = app.help();
        return parse;
    } catch (const CLI::ParseError& error) {
        return Refuse(error.what());
    }
    options.sound = !noSound;

    if (framesOption->count() > 0) {
        if (!options.headless) {
            return Refuse("--frames needs --headless (a window runs until it is closed)");
        }
        const auto value = ParseWhole(frames, 1, GameOptions::framesMax);
        if (!value) {
            return Refuse("--frames must be a whole number from 1 to " +
                          std::to_string(GameOptions::framesMax) + ", not \"" + frames + "\"");
        }
        options.frames = *value;
    }
    if (windowOption->count() > 0 && !ParseSize(window, options)) {
        return Refuse("--window must be WIDTHxHEIGHT, each from " +
                      std::to_string(GameOptions::sizeMin) + " to " +
                      std::to_string(GameOptions::sizeMax) + " (like 1280x720), not \"" + window +
                      "\"");
    }
    if (seedOption->count() > 0) {
        options.seed = ParseSeed(seed);
        if (!options.seed) {
            return Refuse("--seed must be a whole number from 0 to 18446744073709551615, not \"" +
                          seed + "\"");
        }
    }
    if (pressOption->count() > 0) {
        std::string error;
        const std::optional<std::string> script = ScriptText(press, &error);
        std::optional<std::vector<PressStep>> steps;
        if (script) {
            steps = ParsePressScript(*script, GameOptions::framesMax, &error);
        }
        if (!steps) {
            return Refuse("--press: " + error);
        }
        options.presses = std::move(*steps);
    }
    if (options.preferences.empty() && app.count("--preferences") > 0) {
        return Refuse("--preferences needs a file");
    }
    if (options.assets.empty()) {
        return Refuse("--assets needs a folder");
    }
    parse.run = true;
    return parse;
}

}  // namespace bingo
