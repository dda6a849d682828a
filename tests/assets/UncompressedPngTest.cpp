/*
 * Tests the PNG encoder by having SDL_image, an independent reader, decode its output and
 * comparing the pixels byte for byte. It also checks that pixel data of the wrong length gives an
 * empty result.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "assets/UncompressedPng.h"

namespace bingo::assets {
namespace {

// The pixels SDL_image reads back from PNG bytes, as RGBA rows; empty when it cannot.
std::vector<std::uint8_t> readBack(const std::vector<std::uint8_t>& png, int* width, int* height) {
    SDL_RWops* source = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    // The 1 hands the source over to SDL_image, which closes it even when loading fails. The
    // source only points at the bytes of png, which must stay alive until then.
    SDL_Surface* loaded = IMG_Load_RW(source, 1);
    if (loaded == nullptr) {
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    *width = rgba->w;
    *height = rgba->h;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        pixels.insert(pixels.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

// Large enough for several stored blocks, with every channel value, colour under clear pixels.
TEST(UncompressedPng, ReadsBackExactlyAcrossSeveralStoredBlocks) {
    const int width = 301;
    const int height = 233;
    // This is 280532 bytes; a stored deflate block holds at most 65535, so at least five are
    // needed.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        // Within 1024 bytes one channel meets only 64 values, as its step is 28; adding i / 1024
        // shifts it onto the others.
        rgba[i] = static_cast<std::uint8_t>((i * 7 + i / 1024) % 256);
    }
    const std::vector<std::uint8_t> png = encodeUncompressedPng(rgba, width, height);
    ASSERT_GT(png.size(), rgba.size());
    int readWidth = 0;
    int readHeight = 0;
    const std::vector<std::uint8_t> back = readBack(png, &readWidth, &readHeight);
    ASSERT_FALSE(back.empty()) << IMG_GetError();
    EXPECT_EQ(readWidth, width);
    EXPECT_EQ(readHeight, height);
    EXPECT_EQ(back, rgba);
}

TEST(UncompressedPng, RefusesRowsThatDoNotMatchTheSize) {
    EXPECT_TRUE(encodeUncompressedPng(std::vector<std::uint8_t>(4 * 4 * 4 - 1), 4, 4).empty());
    // An empty picture is refused even though its byte count matches.
    EXPECT_TRUE(encodeUncompressedPng({}, 0, 0).empty());
    EXPECT_FALSE(encodeUncompressedPng(std::vector<std::uint8_t>(4), 1, 1).empty());
}

}  // namespace
}  // namespace bingo::assets
