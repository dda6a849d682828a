/*
 * Keeps a picture as straight-alpha floats and does its compositing, shrinking and conversion to
 * bytes. Drawing goes through blend, which clips to the picture, so callers may place things
 * partly outside it. Colour is weighted by alpha both when blending and when shrinking, and
 * toRgba8 reads the finished floats without changing them.
 */
#include "assets/Image.h"

#include <algorithm>
#include <cmath>

namespace bingo::assets {

Image::Image(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

void Image::blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0.0f) {
        return;
    }
    Rgba& d = pixels_[index(x, y)];
    const float outA = sa + d.a * (1.0f - sa);
    if (outA <= 0.0f) {
        d = Rgba{};
        return;
    }
    // The old colour counts only as far as it shows through. Half-opaque white over opaque black
    // gives outA 1 and grey 0.5; over an empty pixel dw is 0, so the colour stays pure white at
    // alpha 0.5.
    const float dw = d.a * (1.0f - sa);
    d.r = (c.r * sa + d.r * dw) / outA;
    d.g = (c.g * sa + d.g * dw) / outA;
    d.b = (c.b * sa + d.b * dw) / outA;
    d.a = outA;
}

void Image::erase(int x, int y, float keep) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[index(x, y)].a *= std::clamp(keep, 0.0f, 1.0f);
}

void Image::drawImage(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy) {
        for (int sx = 0; sx < src.width(); ++sx) {
            blend(x + sx, y + sy, src.at(sx, sy), 1.0f);
        }
    }
}

Image Image::scaledToFit(int maxW, int maxH) const {
    // The leading 1 means a picture is never enlarged: 512 x 256 into 92 x 92 becomes 92 x 46.
    const float scale = std::min({1.0f, static_cast<float>(maxW) / static_cast<float>(width_),
                                  static_cast<float>(maxH) / static_cast<float>(height_)});
    // A very thin picture could round to zero here, so each side keeps at least one pixel.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * scale)));
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        // Each box ends where the next begins, so no source row is skipped or counted twice: 5
        // rows into 2 give rows 0-1 and 2-4.
        const int y0 = y * height_ / h;
        const int y1 = std::max(y0 + 1, (y + 1) * height_ / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * width_ / w;
            const int x1 = std::max(x0 + 1, (x + 1) * width_ / w);
            // Average with alpha weighting so transparent pixels do not darken edges.
            float r = 0, g = 0, b = 0, a = 0;
            for (int yy = y0; yy < y1; ++yy) {
                for (int xx = x0; xx < x1; ++xx) {
                    const Rgba p = at(xx, yy);
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            }
            const float n = static_cast<float>((x1 - x0) * (y1 - y0));
            // A fully transparent box has no colour to divide out and stays as constructed,
            // transparent black.
            if (a > 0.0f) {
                out.set(x, y, Rgba{r / a, g / a, b / a, a / n});
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> Image::toRgba8() const {
    static constexpr float kBayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    auto quantise = [](float v, float dither) {
        return static_cast<std::uint8_t>(std::clamp(std::floor(v * 255.0f + dither), 0.0f, 255.0f));
    };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Rgba& p = pixels_[index(x, y)];
            // The threshold lies strictly between 0 and 1, so 0.0 and 1.0 still give exactly 0 and
            // 255, while 0.5 (127.5) becomes 127 in half of the cells and 128 in the others.
            const float dither = (kBayer[y & 3][x & 3] + 0.5f) / 16.0f;
            std::uint8_t* o = &out[index(x, y) * 4];
            const std::uint8_t alpha = quantise(p.a, dither);
            o[0] = alpha ? quantise(p.r, dither) : 0;
            o[1] = alpha ? quantise(p.g, dither) : 0;
            o[2] = alpha ? quantise(p.b, dither) : 0;
            o[3] = alpha;
        }
    }
    return out;
}

}  // namespace bingo::assets
