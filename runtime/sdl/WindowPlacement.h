#pragma once

#include <cstdint>
#include <vector>

namespace bingo {

/// Where the window stands on the desktop and how: its size and position in screen points
/// while it is neither full screen nor maximised, and whether it is either.
struct WindowPlacement {
    int32_t width = 1280;
    int32_t height = 720;
    bool placed = false;  // false: centred on the first display
    int32_t x = 0;
    int32_t y = 0;
    bool fullScreen = false;
    bool maximised = false;

    bool operator==(const WindowPlacement&) const = default;
};

/// A display's area on the desktop, in screen points.
struct ScreenRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

/// True when a window placed at place would show its top edge on one of displays, with
/// enough of it on that display to be grabbed and moved.
bool ReachableOn(const WindowPlacement& place, const std::vector<ScreenRect>& displays);

}  // namespace bingo
