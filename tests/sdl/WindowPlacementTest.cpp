#include <gtest/gtest.h>

#include <vector>

#include "runtime/sdl/WindowPlacement.h"

namespace bingo {
namespace {

WindowPlacement At(int32_t x, int32_t y, int32_t width = 800, int32_t height = 600) {
    WindowPlacement place;
    place.placed = true;
    place.x = x;
    place.y = y;
    place.width = width;
    place.height = height;
    return place;
}

// A window is placed where it was only while enough of its top edge is on a display to be
// grabbed; otherwise it would open out of the player's reach.
TEST(WindowPlacementTest, ReachableOnlyWithItsTopEdgeOnADisplay) {
    // Two displays side by side, the second one taller and lower.
    const std::vector<ScreenRect> displays = {{0, 0, 1920, 1080}, {1920, 200, 1280, 1024}};
    struct Case {
        WindowPlacement place;
        bool reachable;
    };
    const Case cases[] = {
        {At(100, 100), true},
        {At(-700, 100), true},   // 100 points still on the first display
        {At(-701, 100), false},  // 99 points
        {At(2500, 100), false},  // above the second display
        {At(2500, 300), true},
        {At(100, -1), false},   // title bar above the top
        {At(100, 1040), true},  // 40 points of it at the bottom
        {At(100, 1041), false},
        {At(3140, 500, 60, 30), true},  // small windows need only themselves on a display
        {At(3141, 500, 60, 30), false},
        {At(-2147483647, 2147483647, 8192, 8192), false},  // no overflow at the limits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReachableOn(c.place, displays), c.reachable)
            << c.place.x << "," << c.place.y << " " << c.place.width << "x" << c.place.height;
    }
    EXPECT_FALSE(ReachableOn(At(100, 100), {}));
}

}  // namespace
}  // namespace bingo
