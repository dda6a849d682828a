/*
 * Compares TurnedQuad with SDL's software renderer by drawing random quads with both and checking
 * the resulting pixels byte for byte. A seeded generator supplies the ground, texture, corners,
 * tint and clip of a round, and both drawings get the same values. The comparison runs once for a
 * picture format with alpha and once for one without. A separate test, which needs no running SDL,
 * fixes which corner layouts count as triangles.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "runtime/sdl/TurnedQuad.h"
#include "tests/sdl/SdlTestSupport.h"

namespace bingo {
namespace {

// Turned quads blended by TurnedQuad and by SDL's own software renderer, from the same
// corners, colours and clip, must leave the same bytes, on pictures with and without alpha.
class TurnedQuadTest : public ::testing::TestWithParam<Uint32> {
protected:
    // A skip here also keeps the test body from running, so no pixels are compared on an SDL whose
    // triangles TurnedQuad does not match. Audio is left off because the test only draws.
    void SetUp() override {
        ASSERT_TRUE(sdltest::StartDummySdl(false));
        if (!TurnedQuad::MatchesThisSdl()) {
            GTEST_SKIP() << "made to match SDL 2.26's triangles; the painter leaves them to SDL";
        }
    }
};

// A texture of see-through and opaque pixels, glyph-like, with colour in it.
SDL_Surface* Pattern(int w, int h, std::mt19937& random) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // The first draw chooses the kind of alpha: 0 to 79 gives a clear pixel, 80 to 159 an
            // opaque one, and 160 to 255 draws the alpha itself. Clear pixels still get a random
            // colour, so a blend that let it show through would change the result.
            const int pick = byte(random);
            const uint32_t a = pick < 80    ? 0u
                               : pick < 160 ? 255u
                                            : static_cast<uint32_t>(byte(random));
            row[x] = (a << 24) | (static_cast<uint32_t>(byte(random)) << 16) |
                     (static_cast<uint32_t>(byte(random)) << 8) |
                     static_cast<uint32_t>(byte(random));
        }
    }
    return s;
}

TEST_P(TurnedQuadTest, BlendsTheSamePixelsAsTheSoftwareRenderer) {
    const Uint32 format = GetParam();
    constexpr int kW = 160;
    constexpr int kH = 120;
    // The fixed seed makes a failing round come back in the same build. Everything random is drawn
    // from this one generator, so adding, removing or moving a draw changes the rounds that
    // follow.
    std::mt19937 random(20261225);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_int_distribution<int> byte(0, 255);
    int drawn = 0;
    for (int round = 0; round < 300; ++round) {
        SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        SDL_Surface* ground = Pattern(kW, kH, random);
        SDL_SetSurfaceBlendMode(ground, SDL_BLENDMODE_NONE);
        // The blit converts the ground to the tested format. Copying the converted bytes, instead
        // of blitting twice, starts both pictures equal even in the fourth byte, which RGB888 does
        // not use for colour.
        SDL_BlitSurface(ground, nullptr, sdl, nullptr);
        SDL_FreeSurface(ground);
        std::memcpy(ours->pixels, sdl->pixels, static_cast<size_t>(sdl->pitch) * kH);

        // The texture size is drawn separately from the quad size below, so textures are both
        // stretched and shrunk.
        const int tw = 1 + static_cast<int>(unit(random) * 60.0f);
        const int th = 1 + static_cast<int>(unit(random) * 60.0f);
        SDL_Surface* picture = Pattern(tw, th, random);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Corners of a turned, scaled rectangle, some of it off the picture.
        const float cx = unit(random) * (kW + 40) - 20.0f;
        const float cy = unit(random) * (kH + 40) - 20.0f;
        const float angle = unit(random) * 6.2832f;
        // Half sizes run from 0.5 to about 50.5, so a quad is between 1 and about 101 pixels wide
        // or high.
        const float hw = 0.5f + unit(random) * 50.0f;
        const float hh = 0.5f + unit(random) * 50.0f;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        float x[4];
        float y[4];
        const float flip = round % 4 == 1 ? -1.0f : 1.0f;  // mirrored, as a negative scale makes it
        // Corners go top left, top right, bottom right, bottom left. The flip in rounds 1, 5, 9
        // and so on negates x alone, which reverses the winding while the texture corners keep
        // their order.
        const float lx[4] = {-hw * flip, hw * flip, hw * flip, -hw * flip};
        const float ly[4] = {-hh, -hh, hh, hh};
        for (int i = 0; i < 4; ++i) {
            // Turns the corner about the origin, then moves it to the centre. With a quarter turn,
            // c is 0 and s is 1, so the corner (-hw, -hh) lands at (cx + hh, cy - hw).
            x[i] = cx + c * lx[i] - s * ly[i];
            y[i] = cy + s * lx[i] + c * ly[i];
        }
        uint8_t color[4] = {255, 255, 255, 255};
        // Rounds divisible by three keep full white, which leaves the texture untinted; the others
        // draw a random tint, alpha included.
        if (round % 3 != 0) {
            for (uint8_t& v : color) {
                v = static_cast<uint8_t>(byte(random));
            }
        }
        // The clip can start up to 10 pixels off the left or top edge, run past the right or
        // bottom one, or have no width or height, so both sides must cut it alike.
        const int clipX = static_cast<int>(unit(random) * kW) - 10;
        const int clipY = static_cast<int>(unit(random) * kH) - 10;
        const PixelRect clip{clipX, clipY, static_cast<int>(unit(random) * kW),
                             static_cast<int>(unit(random) * kH)};
        // Quads that SDL would copy as a plain rectangle are outside this comparison. The round
        // frees what it made and is not counted in drawn.
        if (!TurnedQuad::DrawnAsTriangles(x, y)) {
            SDL_DestroyTexture(texture);
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(picture);
            SDL_FreeSurface(sdl);
            SDL_FreeSurface(ours);
            continue;
        }
        // As the painter hands a quad to the renderer.
        const SDL_Rect sdlClip{clip.x, clip.y, clip.w, clip.h};
        SDL_RenderSetClipRect(renderer, &sdlClip);
        const float xy[8] = {x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]};
        const float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        const SDL_Color colors[4] = {{color[0], color[1], color[2], color[3]},
                                     {color[0], color[1], color[2], color[3]},
                                     {color[0], color[1], color[2], color[3]},
                                     {color[0], color[1], color[2], color[3]}};
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometryRaw(renderer, texture, xy, 2 * sizeof(float), colors, sizeof(SDL_Color),
                              uv, 2 * sizeof(float), 4, indices, 6, sizeof(int));
        // The renderer may hold draw calls back in a queue, so the pixels of sdl are complete only
        // after the flush.
        SDL_RenderFlush(renderer);
        ASSERT_TRUE(TurnedQuad::Blend(picture, ours, clip, x, y, color));
        ++drawn;
        // Going row by row leaves out padding at the row ends and lets a failure name its row.
        for (int row = 0; row < kH; ++row) {
            const auto* a = static_cast<const uint8_t*>(sdl->pixels) + row * sdl->pitch;
            const auto* b = static_cast<const uint8_t*>(ours->pixels) + row * ours->pitch;
            ASSERT_EQ(std::memcmp(a, b, kW * 4), 0)
                << "round " << round << ", row " << row << ": texture " << tw << "x" << th
                << ", colour " << int{color[0]} << "," << int{color[1]} << "," << int{color[2]}
                << "," << int{color[3]};
        }
        // The texture belongs to the renderer and the renderer draws into sdl, so they are
        // released in that order.
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(picture);
        SDL_FreeSurface(sdl);
        SDL_FreeSurface(ours);
    }
    // Without this, a DrawnAsTriangles that turned nearly everything down would let the test pass
    // with little compared. At least 251 of the 300 rounds must reach the comparison.
    EXPECT_GT(drawn, 250);
}

INSTANTIATE_TEST_SUITE_P(Pictures, TurnedQuadTest,
                         ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888),
                         [](const auto& info) {
                             return info.param == SDL_PIXELFORMAT_ARGB8888 ? "WithAlpha"
                                                                           : "WithoutAlpha";
                         });

TEST(TurnedQuad, UprightRectanglesAreLeftToTheRenderersCopy) {
    const float x[4] = {10.0f, 50.5f, 50.5f, 10.0f};
    const float y[4] = {5.0f, 5.0f, 30.0f, 30.0f};
    EXPECT_FALSE(TurnedQuad::DrawnAsTriangles(x, y));
    // Flipped left to right, the second triangle holds no top-left corner: SDL draws
    // triangles.
    const float mirrored[4] = {50.5f, 10.0f, 10.0f, 50.5f};
    EXPECT_TRUE(TurnedQuad::DrawnAsTriangles(mirrored, y));
    // A square with sides (30, 10) and (-10, 30), turned by about 18 degrees, so no side is
    // upright.
    const float turnedX[4] = {10.0f, 40.0f, 30.0f, 0.0f};
    const float turnedY[4] = {0.0f, 10.0f, 40.0f, 30.0f};
    EXPECT_TRUE(TurnedQuad::DrawnAsTriangles(turnedX, turnedY));
}

}  // namespace
}  // namespace bingo
