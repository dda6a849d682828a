#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Vector.h"

namespace bingo {

class SdlWindow;
class Stage;

/// What the program lets the host around the loop ask of the game. A browser page uses them
/// (its tests do); a desktop loop has no host and ignores them.
struct FrameLoopHooks {
    /// One line of where the game stands, as a headless run ends with.
    std::function<std::string()> report;
    /// The window-pixel centre of the shown button a press-script word names ("menu.play");
    /// nothing when it names none or the button is not shown.
    std::function<std::optional<Vec2>(std::string_view word)> locate;
    /// Called about once a second, for a debug-log line of the frame rate; may be empty.
    std::function<void()> eachSecond;
    /// For a screen reader: the screen's buttons, texts and the news after number since, as
    /// JSON; and a press of the button an id of it names, false when it took none.
    std::function<std::string(uint32_t since)> access;
    std::function<bool(std::string_view id)> press;
};

/// Runs the stage's frames on the window: input, one stage frame with the measured frame time
/// (capped, so a stall does not leap the game ahead), present. The stage's painter must draw on
/// the window's renderer.
///
/// On a desktop it returns once the stage is asked to quit or the window closes. In a browser
/// the page's animation frames drive it and it never returns: the caller's objects stay alive
/// for the page's life, and a quit request does nothing, since a page cannot close itself.
void RunFrames(SdlWindow& window, Stage& stage, FrameLoopHooks hooks);

}  // namespace bingo
