/*
 * Checks how a DirtyRegion gathers changed rectangles of a 1000 x 800 target. Reset sets the
 * target size and empties the region, and Add cuts a rectangle to the target and joins it with
 * others where that is cheap. The tests look at the resulting rectangles, at the pixels they cover
 * and at the point where the region gives up and becomes the whole target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/sdl/DirtyRegion.h"

namespace bingo {
namespace {

constexpr int32_t kWidth = 1000;
constexpr int32_t kHeight = 800;

// True when every pixel of `rect` inside the target lies in one of the region's rectangles.
bool Covered(const DirtyRegion& region, const PixelRect& rect) {
    // Add cuts at the target's edge, so pixels outside it cannot be asked for. Right and Bottom
    // are exclusive in the loops.
    const PixelRect inside = Intersection(rect, {0, 0, kWidth, kHeight});
    for (int32_t y = inside.y; y < inside.Bottom(); ++y) {
        for (int32_t x = inside.x; x < inside.Right(); ++x) {
            bool found = false;
            for (const PixelRect& r : region.Rects()) {
                found = found || (x >= r.x && x < r.Right() && y >= r.y && y < r.Bottom());
            }
            if (!found) {
                return false;
            }
        }
    }
    return true;
}

TEST(DirtyRegionTest, KeepsWhatWasAddedInFewCheapRectangles) {
    struct Case {
        std::string what;
        std::vector<PixelRect> added;
        std::vector<PixelRect> want;  // the rectangles, in any order
    };
    // The joined results are bounding boxes. The ball covers x 100 to 190 and y 100 to 184, so 90
    // x 84. The two close squares lie 10 pixels apart: one 90 x 40 box draws 3600 pixels instead
    // of 3200. The bridge spans x 130 to 310 and touches both squares, so the box grown by one
    // join has to be joined again, up to 340.
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"outside the target", {{-50, 10, 40, 40}, {kWidth, 0, 10, 10}}, {}},
        {"cut at the edge", {{-20, -20, 60, 50}}, {{0, 0, 40, 30}}},
        {"far apart",
         {{10, 10, 50, 50}, {600, 500, 50, 50}},
         {{10, 10, 50, 50}, {600, 500, 50, 50}}},
        {"overlapping: a moved ball's old and new place",
         {{100, 100, 80, 80}, {110, 104, 80, 80}},
         {{100, 100, 90, 84}}},
        {"close enough to draw as one",
         {{100, 100, 40, 40}, {150, 100, 40, 40}},
         {{100, 100, 90, 40}}},
        {"one bridging two others",
         {{100, 100, 40, 40}, {300, 100, 40, 40}, {130, 100, 180, 40}},
         {{100, 100, 240, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DirtyRegion region;
        region.Reset(kWidth, kHeight);
        for (const PixelRect& r : c.added) {
            region.Add(r);
        }
        EXPECT_FALSE(region.Full());
        // With equal sizes and distinct wanted rectangles, finding each wanted one is enough to
        // prove the lists equal in any order.
        ASSERT_EQ(region.Rects().size(), c.want.size());
        for (const PixelRect& w : c.want) {
            EXPECT_NE(std::find(region.Rects().begin(), region.Rects().end(), w),
                      region.Rects().end())
                << w.x << "," << w.y << " " << w.w << "x" << w.h;
        }
    }
}

TEST(DirtyRegionTest, ManyScatteredChangesStayCoveredInABoundedList) {
    DirtyRegion region;
    region.Reset(kWidth, kHeight);
    std::vector<PixelRect> added;
    for (int32_t i = 0; i < 60; ++i) {
        // The remainders scatter the rectangles but keep them inside the target: x + w stays below
        // 960 and y + h below 775.
        added.push_back({(i * 157) % 940, (i * 91) % 760, 12 + i % 7, 9 + i % 5});
        region.Add(added.back());
    }
    EXPECT_FALSE(region.Full());
    EXPECT_LE(static_cast<int32_t>(region.Rects().size()), DirtyRegion::kMaxRects);
    for (const PixelRect& r : added) {
        EXPECT_TRUE(Covered(region, r)) << r.x << "," << r.y;
    }
    // The rectangles hold at most 60 * 18 * 13 = 14040 pixels together, so a quarter of the
    // target, 200000, leaves room for joins forced by the list's limit but not for careless ones.
    EXPECT_LT(region.Area(), static_cast<int64_t>(kWidth) * kHeight / 4);
}

TEST(DirtyRegionTest, PastHalfTheTargetTheWholeTargetIsDrawn) {
    DirtyRegion region;
    region.Reset(kWidth, kHeight);
    region.Add({0, 0, 400, 400});
    // 160000 + 200000 = 360000 pixels, still under half of the target's 800000. The next 90000
    // bring it to 450000, past the half.
    region.Add({600, 300, 400, 500});
    ASSERT_FALSE(region.Full());
    region.Add({0, 500, 300, 300});
    EXPECT_TRUE(region.Full());
    ASSERT_EQ(region.Rects().size(), 1u);
    EXPECT_EQ(region.Rects()[0], (PixelRect{0, 0, kWidth, kHeight}));
    region.Add({5, 5, 5, 5});  // nothing more to add
    EXPECT_EQ(region.Rects().size(), 1u);

    // Reset also has to undo the full state, or each later frame would be drawn whole.
    region.Reset(kWidth, kHeight);
    EXPECT_TRUE(region.Empty());
    EXPECT_FALSE(region.Full());
}

}  // namespace
}  // namespace bingo
