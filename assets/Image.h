#pragma once

#include <cstdint>
#include <vector>

namespace bingo::assets {

// Straight (not premultiplied) colour with channels in 0..1.
struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

// An RGBA picture in floating point, drawn into with source-over blending.
class Image {
public:
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, Rgba c) { pixels_[index(x, y)] = c; }

    // Lays `c` over the pixel with its alpha scaled by `coverage` (0..1).
    void blend(int x, int y, Rgba c, float coverage);
    // Multiplies the pixel's alpha, for cutting holes.
    void erase(int x, int y, float keep);
    // Draws `src` over this picture with its top-left corner at (x, y).
    void drawImage(const Image& src, int x, int y);
    // Box-filtered copy that fits inside maxW x maxH, keeping proportions.
    Image scaledToFit(int maxW, int maxH) const;

    // 8-bit RGBA rows, top row first, with a tiny ordered dither against banding.
    std::vector<std::uint8_t> toRgba8() const;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

}  // namespace bingo::assets
