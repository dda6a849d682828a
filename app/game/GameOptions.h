#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/game/PressScript.h"

namespace bingo {

/// What the player asked for on the command line.
struct GameOptions {
    bool headless = false;   // no window: frames are drawn on a software canvas
    int32_t frames = 120;    // headless frames of 1/60 s before the program ends
    std::string screenshot;  // PNG of the last frame; empty: none
    bool fullScreen = false;
    int32_t width = 1280;  // window (or headless canvas) size
    int32_t height = 720;
    std::string assets;  // folder holding sprites/ and sounds/
    std::string fonts;   // DejaVu folder; empty: the system's
    bool sound = true;
    bool simulator = false;          // show the simulator panel
    std::vector<PressStep> presses;  // scripted presses (--press)
    std::optional<uint64_t> seed;    // the game's random seed; none: from entropy
    std::string preferences;         // preference file; empty: the per-app folder's

    static constexpr int32_t framesMax = 1000000;
    static constexpr int32_t sizeMin = 64;
    static constexpr int32_t sizeMax = 8192;
};

/// The outcome of reading the arguments: run with the options, or stop with exitCode after
/// writing text (help to standard output when exitCode is 0, an error to standard error).
struct GameParse {
    bool run = false;
    int exitCode = 0;
    std::string text;
    GameOptions options;
};

/// Reads videobingo's arguments; `defaultAssets` is the folder used without --assets.
GameParse ParseGameArguments(int argc, const char* const* argv, const std::string& defaultAssets);

}  // namespace bingo
