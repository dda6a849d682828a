#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/sdl/DrawListDiff.h"

namespace bingo {
namespace {

constexpr int32_t kWidth = 1000;
constexpr int32_t kHeight = 800;

// An upright quad at x, y of size w x h; the texture is only compared, never used.
PaintQuad Quad(uintptr_t texture, float x, float y, float w = 40.0f, float h = 40.0f) {
    PaintQuad q;
    q.texture = reinterpret_cast<SDL_Texture*>(texture);
    const float xs[4] = {x, x + w, x + w, x};
    const float ys[4] = {y, y, y + h, y + h};
    std::copy(xs, xs + 4, q.x);
    std::copy(ys, ys + 4, q.y);
    q.width = w;
    q.height = h;
    std::fill(q.color, q.color + 4, uint8_t{255});
    q.upright = true;
    q.bounds = {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(w),
                static_cast<int32_t>(h)};
    return q;
}

// True when every pixel of `rect` lies in one of the region's rectangles.
bool Covers(const DirtyRegion& region, const PixelRect& rect) {
    for (int32_t y = rect.y; y < rect.Bottom(); ++y) {
        for (int32_t x = rect.x; x < rect.Right(); ++x) {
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

bool Touches(const DirtyRegion& region, const PixelRect& rect) {
    for (const PixelRect& r : region.Rects()) {
        if (Overlap(r, rect)) {
            return true;
        }
    }
    return false;
}

// A background under a row of twenty cells, as on a card.
std::vector<PaintQuad> Row() {
    std::vector<PaintQuad> quads = {Quad(1, 0, 0, kWidth, kHeight)};
    for (int32_t i = 0; i < 20; ++i) {
        quads.push_back(Quad(10 + i, 20.0f + 48.0f * static_cast<float>(i), 300.0f));
    }
    return quads;
}

TEST(DrawListDiffTest, OnlyWhatChangedIsDrawnAgain) {
    struct Case {
        std::string what;
        std::vector<PaintQuad> next;
        std::vector<PixelRect> changed;  // must be in the region
        std::vector<PixelRect> kept;     // must stay out of it
    };
    std::vector<Case> cases;
    cases.push_back({"the same frame", Row(), {}, {{0, 0, kWidth, kHeight}}});
    {
        std::vector<PaintQuad> next = Row();
        next[5] = Quad(14, 212.0f + 3.0f, 306.0f);  // the fifth cell moved a little
        cases.push_back({"moved",
                         next,
                         {{212, 300, 40, 40}, {215, 306, 40, 40}},
                         {{20, 300, 40, 40}, {500, 300, 40, 40}}});
    }
    {
        std::vector<PaintQuad> next = Row();
        next[8].color[0] = 128;  // recoloured in place
        cases.push_back({"recoloured", next, {{356, 300, 40, 40}}, {{404, 300, 40, 40}}});
    }
    {
        std::vector<PaintQuad> next = Row();
        next.insert(next.begin() + 4, Quad(99, 160, 500));  // a mark over the fourth cell
        cases.push_back({"appeared",
                         next,
                         {{160, 500, 40, 40}},
                         {{164, 300, 40, 40}, {212, 300, 40, 40}, {932, 300, 40, 40}}});
    }
    {
        std::vector<PaintQuad> next = Row();
        next.erase(next.begin() + 12);
        cases.push_back(
            {"vanished", next, {{548, 300, 40, 40}}, {{500, 300, 40, 40}, {596, 300, 40, 40}}});
    }
    {
        std::vector<PaintQuad> next = Row();
        next.push_back(Quad(50, 600, 600, 100, 50));  // an overlay on top of everything
        cases.push_back({"on top", next, {{600, 600, 100, 50}}, {{20, 300, 40, 40}}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DirtyRegion region;
        region.Reset(kWidth, kHeight);
        AddChangedBounds(Row(), c.next, region);
        EXPECT_FALSE(region.Full());
        for (const PixelRect& r : c.changed) {
            EXPECT_TRUE(Covers(region, r)) << r.x << "," << r.y;
        }
        for (const PixelRect& r : c.kept) {
            EXPECT_FALSE(Touches(region, r)) << r.x << "," << r.y;
        }
    }
}

TEST(DrawListDiffTest, QuadsThatSwapPlacesInTheOrderAreDrawnAgainWhereTheyOverlap) {
    // Where they overlap, the one drawn last shows; elsewhere each looks as it did.
    const std::vector<PaintQuad> shown = {Quad(1, 0, 0, kWidth, kHeight), Quad(2, 100, 100),
                                          Quad(3, 120, 120)};
    const std::vector<PaintQuad> next = {shown[0], shown[2], shown[1]};
    DirtyRegion region;
    region.Reset(kWidth, kHeight);
    AddChangedBounds(shown, next, region);
    EXPECT_TRUE(Covers(region, {120, 120, 20, 20}));
}

TEST(DrawListDiffTest, AnotherScreenIsDrawnWhole) {
    std::vector<PaintQuad> other;
    for (int32_t i = 0; i < 200; ++i) {
        other.push_back(Quad(500 + i, static_cast<float>((i * 37) % 900),
                             static_cast<float>((i * 53) % 700), 90, 90));
    }
    DirtyRegion region;
    region.Reset(kWidth, kHeight);
    AddChangedBounds(Row(), other, region);
    EXPECT_TRUE(region.Full());
}

}  // namespace
}  // namespace bingo
