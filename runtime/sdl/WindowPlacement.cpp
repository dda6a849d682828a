#include "runtime/sdl/WindowPlacement.h"

#include <algorithm>

namespace bingo {

namespace {

// The least of the window that must be on a display: about a title bar's worth.
constexpr int64_t kGrabWidth = 100;
constexpr int64_t kGrabHeight = 40;

}  // namespace

bool ReachableOn(const WindowPlacement& place, const std::vector<ScreenRect>& displays) {
    // 64-bit: a corrupt note may hold positions near the 32-bit limits.
    const int64_t left = place.x;
    const int64_t top = place.y;
    const int64_t right = left + place.width;
    for (const ScreenRect& d : displays) {
        const int64_t dRight = int64_t{d.x} + d.width;
        const int64_t dBottom = int64_t{d.y} + d.height;
        const int64_t across = std::min(right, dRight) - std::max(left, int64_t{d.x});
        const bool topInside =
            top >= d.y && top + std::min<int64_t>(kGrabHeight, place.height) <= dBottom;
        if (topInside && across >= std::min<int64_t>(kGrabWidth, place.width)) {
            return true;
        }
    }
    return false;
}

}  // namespace bingo
