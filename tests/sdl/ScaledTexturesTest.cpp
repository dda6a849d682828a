#include <SDL.h>
#include <gtest/gtest.h>

#include "runtime/sdl/ScaledTextures.h"
#include "tests/sdl/SdlTestSupport.h"

namespace bingo {
namespace {

// A software renderer on a picture in memory, with a small see-through gradient to scale.
class ScaledTexturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sdltest::StartDummySdl(false));
        target = SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
        SDL_Surface* picture =
            SDL_CreateRGBSurfaceWithFormat(0, 9, 7, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* pixels = static_cast<uint32_t*>(picture->pixels);
        for (int32_t y = 0; y < 7; ++y) {
            for (int32_t x = 0; x < 9; ++x) {
                const uint32_t alpha = x == 0 ? 0 : 120 + 15 * static_cast<uint32_t>(y);
                pixels[y * picture->pitch / 4 + x] =
                    (alpha << 24) | (static_cast<uint32_t>(28 * x) << 16) | (37u * y << 8) | 0x40;
            }
        }
        source = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_FreeSurface(picture);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
    }
    void TearDown() override {
        SDL_DestroyTexture(source);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    // Draws over a mid-grey ground, tinted and half see-through, and keeps the pixels.
    std::vector<uint32_t> Drawn(SDL_Texture* texture, const SDL_Rect& where) {
        SDL_SetRenderDrawColor(renderer, 90, 90, 90, 255);
        SDL_RenderClear(renderer);
        SDL_SetTextureColorMod(texture, 255, 200, 120);
        SDL_SetTextureAlphaMod(texture, 180);
        SDL_RenderCopy(renderer, texture, nullptr, &where);
        SDL_RenderFlush(renderer);
        const auto* pixels = static_cast<const uint32_t*>(target->pixels);
        return {pixels, pixels + target->w * target->h};
    }

    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* source = nullptr;
};

TEST_F(ScaledTexturesTest, ACopyAtTheDrawnSizeGivesTheScaledDrawsPixels) {
    ScaledTextures scaled(renderer);
    for (const SDL_Rect where : {SDL_Rect{5, 3, 40, 27}, SDL_Rect{30, 20, 6, 5},
                                 SDL_Rect{-10, 40, 50, 40}}) {  // the last one partly outside
        SDL_Texture* copy = scaled.Get(source, where.w, where.h);
        ASSERT_NE(copy, nullptr);
        int w = 0;
        int h = 0;
        SDL_QueryTexture(copy, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, where.w);
        EXPECT_EQ(h, where.h);
        EXPECT_EQ(Drawn(copy, where), Drawn(source, where)) << where.w << "x" << where.h;
    }
}

TEST_F(ScaledTexturesTest, KeepsOneCopyASizeWhileUsedAndLetsGoLater) {
    ScaledTextures scaled(renderer, 4000, 60);    // room for one copy of 40 x 20
    EXPECT_EQ(scaled.Get(source, 9, 7), source);  // its own size: no copy
    SDL_Texture* wide = scaled.Get(source, 40, 20);
    EXPECT_EQ(scaled.Get(source, 40, 20), wide);
    EXPECT_EQ(scaled.Size(), 1u);
    EXPECT_EQ(scaled.Bytes(), 40 * 20 * 4);
    scaled.EndFrame();

    // Over the budget: the copy not drawn in this frame goes.
    SDL_Texture* tall = scaled.Get(source, 20, 40);
    EXPECT_EQ(scaled.Size(), 2u);
    scaled.EndFrame();
    EXPECT_EQ(scaled.Size(), 1u);
    EXPECT_EQ(scaled.Get(source, 20, 40), tall);

    // Unused for long enough, the last one goes too.
    for (int32_t frame = 0; frame < 100; ++frame) {
        scaled.EndFrame();
    }
    EXPECT_EQ(scaled.Size(), 0u);
    EXPECT_EQ(scaled.Bytes(), 0);

    scaled.Get(source, 12, 12);
    scaled.Forget(source);  // its source is about to go
    EXPECT_EQ(scaled.Size(), 0u);
}

TEST_F(ScaledTexturesTest, TheBudgetGrowsWithTheScreen) {
    ScaledTextures scaled(renderer, 4000, 60);
    scaled.FitScreen(10, 10);  // a small screen keeps the budget given
    EXPECT_EQ(scaled.Budget(), 4000);
    scaled.FitScreen(40, 20);  // a big one holds its screens' worth of copies
    EXPECT_EQ(scaled.Budget(), ScaledTextures::kScreens * 40 * 20 * 4);
    SDL_Texture* wide = scaled.Get(source, 40, 20);
    scaled.EndFrame();
    SDL_Texture* tall = scaled.Get(source, 20, 40);
    scaled.EndFrame();
    EXPECT_EQ(scaled.Size(), 2u);  // within it, both stay
    EXPECT_EQ(scaled.Get(source, 40, 20), wide);
    EXPECT_EQ(scaled.Get(source, 20, 40), tall);
    scaled.EndFrame();
    scaled.FitScreen(10, 10);
    scaled.EndFrame();
    EXPECT_EQ(scaled.Size(), 1u);  // back to the budget given: one goes
}

}  // namespace
}  // namespace bingo
