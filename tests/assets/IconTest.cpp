#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "assets/IconArt.h"

namespace bingo::assets {
namespace {

// The alpha of the pixel at x, y of an RGBA32 surface.
std::uint8_t AlphaAt(const SDL_Surface* picture, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch;
    return row[x * 4 + 3];
}

// The desktop picks the size it shows: every one is the same rounded tile, with see-through
// corners, a solid middle, a blue face and a yellow ball.
TEST(Icons, EverySizeIsTheRoundedTileOfItsSize) {
    for (const int size : kIconSizes) {
        SCOPED_TRACE(size);
        const std::string path =
            std::string(BINGO_ASSET_DIR) + "/icons/videobingo-" + std::to_string(size) + ".png";
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, size);
        EXPECT_EQ(picture->h, size);
        EXPECT_EQ(AlphaAt(picture, 0, 0), 0);
        EXPECT_EQ(AlphaAt(picture, size - 1, 0), 0);
        EXPECT_EQ(AlphaAt(picture, size / 2, size / 2), 255);
        const auto* face = static_cast<const std::uint8_t*>(picture->pixels) +
                           (size * 9 / 40) * picture->pitch + (size / 4) * 4;
        EXPECT_GT(face[2], face[0]) << "the upper left of the face is blue";
        const auto* ball = static_cast<const std::uint8_t*>(picture->pixels) +
                           (size * 40 / 100 - size / 5) * picture->pitch + (size * 62 / 100) * 4;
        EXPECT_GT(ball[0], ball[2]) << "the top of the ball is yellow";
        SDL_FreeSurface(picture);
    }
    SDL_Surface* window = IMG_Load((std::string(BINGO_ASSET_DIR) + "/icon.png").c_str());
    ASSERT_NE(window, nullptr) << IMG_GetError();
    EXPECT_EQ(window->w, kWindowIconSize);
    SDL_FreeSurface(window);
}

// A launcher cuts the maskable icon to its own shape (a circle at the smallest): the whole square
// is opaque, and the tile with its ball stays inside the middle circle of 80 per cent.
TEST(Icons, TheWebAppsIconsAndTheMaskableOneKeepTheTileInsideEveryShape) {
    for (const int size : kWebIconSizes) {
        SDL_Surface* icon = IMG_Load(
            (std::string(BINGO_ASSET_DIR) + "/web/icon-" + std::to_string(size) + ".png").c_str());
        ASSERT_NE(icon, nullptr) << IMG_GetError();
        EXPECT_EQ(icon->w, size);
        SDL_FreeSurface(icon);
    }
    const std::string path = std::string(BINGO_ASSET_DIR) + "/web/icon-maskable-" +
                             std::to_string(kMaskableIconSize) + ".png";
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    const int size = kMaskableIconSize;
    ASSERT_EQ(picture->w, size);
    for (const int at : {0, size - 1}) {
        EXPECT_EQ(AlphaAt(picture, at, at), 255) << "a corner at " << at;
    }
    // The gold rim of the tile lies inside the safe circle, and outside it is only the face.
    const auto* row =
        static_cast<const std::uint8_t*>(picture->pixels) + (size / 2) * picture->pitch;
    int firstGold = -1;
    for (int x = 0; x < size / 2 && firstGold < 0; ++x) {
        const std::uint8_t* p = row + x * 4;
        if (p[0] > 200 && p[1] > 150 && p[2] < 120) {
            firstGold = x;
        }
    }
    EXPECT_GE(firstGold, size / 10) << "the tile reaches out of the safe circle";
    EXPECT_LT(firstGold, size / 4) << "the tile is lost in the middle";
    SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace bingo::assets
