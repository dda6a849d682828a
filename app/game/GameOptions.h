#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/game/GameSettings.h"
#include "app/game/PressScript.h"
#include "runtime/sdl/RendererChoice.h"

namespace bingo {

/// What the player asked for on the command line.
struct GameOptions {
    bool headless = false;   // no window: frames are drawn on a software canvas
    int32_t frames = 120;    // headless frames of 1/60 s before the program ends
    std::string screenshot;  // PNG of the last frame; empty: none
    std::string layoutDump;  // JSON of the elements of the last frame; empty: none
    /// Screen pixels per CSS pixel to lay out for; none: the display's (1 without a window).
    std::optional<float> pixelRatio;
    bool fullScreen = false;
    int32_t width = 1280;  // window (or headless canvas) size
    int32_t height = 720;
    /// Asked for on the command line, over what the last run in a window left.
    bool sizeGiven = false;
    bool fullScreenGiven = false;
    std::string assets;  // folder holding sprites/ and sounds/; empty: none was found
    std::string fonts;   // DejaVu folder; empty: the system's
    bool sound = true;
    bool simulator = false;          // show the simulator panel
    bool logFrames = false;          // a debug-log line of the frame rate every second
    std::vector<PressStep> presses;  // scripted presses (--press)
    std::optional<uint64_t> seed;    // the game's random seed; none: from entropy
    std::string settingsFile;        // the settings file read
    /// "en", "pt" or "es" for this run, over every other choice of language; empty: none.
    std::string language;
    /// What the window draws with.
    RendererKind renderer = RendererKind::Auto;
    /// Built-in defaults, then the settings file, then --set, then --no-ads and --preferences.
    GameSettings settings;

    static constexpr int32_t framesMax = 1000000;
    static constexpr int32_t sizeMin = 64;
    static constexpr int32_t sizeMax = 8192;
    static constexpr double pixelRatioMin = 0.5;
    static constexpr double pixelRatioMax = 8.0;
};

/// The outcome of reading the arguments: run with the options, or stop with exitCode after
/// writing text (help to standard output when exitCode is 0, an error to standard error).
struct GameParse {
    bool run = false;
    int exitCode = 0;
    std::string text;
    GameOptions options;
};

/// Where things are when the command line does not say.
struct GameDefaults {
    std::string assets;       // folder holding sprites/ and sounds/; empty: none was found
    std::string preferences;  // the preference file
    std::string settings;     // the settings file; a missing one gives the built-in settings
    /// Where older builds kept the settings file: read while the settings file is missing.
    std::string oldSettings = {};
    std::string window = {};  // the window's size and place as the last run left them
};

/// Reads videobingo's arguments and the settings file they lead to (a bad line in it is a
/// usage error too).
GameParse ParseGameArguments(int argc, const char* const* argv, const GameDefaults& defaults);

}  // namespace bingo
