#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/Image.h"

// Drawing primitives: shapes are signed distance functions (negative inside)
// turned into anti-aliased coverage, and paints are functions of the pixel
// centre that return a colour.
namespace bingo::assets {

struct Vec2 {
    float x = 0;
    float y = 0;
};

Rgba mix(Rgba a, Rgba b, float t);
Rgba withAlpha(Rgba c, float a);
Rgba lighten(Rgba c, float t);  // towards white
Rgba darken(Rgba c, float t);   // towards black
Rgba fromHsv(float hue, float sat, float val, float alpha = 1.0f);
Rgba rgb(unsigned hex, float alpha = 1.0f);

float smoothstep(float e0, float e1, float x);
float sdCircle(float x, float y, float cx, float cy, float r);
float sdEllipse(float x, float y, float cx, float cy, float rx, float ry);
float sdRoundRect(float x, float y, float cx, float cy, float hw, float hh, float r);
float sdSegment(float x, float y, Vec2 a, Vec2 b, float halfWidth);
bool insidePolygon(const std::vector<Vec2>& poly, float x, float y);
std::vector<Vec2> starPolygon(Vec2 c, float outer, float inner, int points, float turnDeg);

// Deterministic hash noise in 0..1, and smooth value noise built from it.
float hashNoise(int x, int y, unsigned seed);
float valueNoise(float x, float y, unsigned seed);

// Fills the pixels of [x0,x1) x [y0,y1) where `sdf` is negative; `soft` widens the
// anti-aliased edge (1 = one pixel) for glows and shadows.
template <class Sdf, class Paint>
void fillSdf(Image& img, int x0, int y0, int x1, int y1, Sdf sdf, Paint paint, float soft = 1.0f) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, img.width());
    y1 = std::min(y1, img.height());
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float cov = std::clamp(0.5f - sdf(px, py) / soft, 0.0f, 1.0f);
            if (cov > 0.0f) {
                img.blend(x, y, paint(px, py), cov);
            }
        }
    }
}

template <class Sdf, class Paint>
void fillSdf(Image& img, Sdf sdf, Paint paint, float soft = 1.0f) {
    fillSdf(img, 0, 0, img.width(), img.height(), sdf, paint, soft);
}

// For shapes given as an inside test (polygons, implicit curves): n x n samples a pixel.
template <class Inside, class Paint>
void fillSampled(Image& img, int x0, int y0, int x1, int y1, Inside inside, Paint paint,
                 int n = 4) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, img.width());
    y1 = std::min(y1, img.height());
    const float step = 1.0f / static_cast<float>(n);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < n; ++sy) {
                for (int sx = 0; sx < n; ++sx) {
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) * step;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) * step;
                    hits += inside(px, py) ? 1 : 0;
                }
            }
            if (hits > 0) {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                img.blend(x, y, paint(px, py),
                          static_cast<float>(hits) / static_cast<float>(n * n));
            }
        }
    }
}

inline auto solid(Rgba c) {
    return [c](float, float) { return c; };
}

inline auto vertical(Rgba top, Rgba bottom, float y0, float y1) {
    return [=](float, float y) {
        return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f));
    };
}

inline auto radial(Rgba inner, Rgba outer, float cx, float cy, float r) {
    return [=](float x, float y) {
        return mix(inner, outer, std::clamp(std::hypot(x - cx, y - cy) / r, 0.0f, 1.0f));
    };
}

}  // namespace bingo::assets
