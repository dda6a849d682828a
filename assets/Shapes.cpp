/*
 * Supplies the colour arithmetic, distance functions, polygon tests and noise that the fill
 * templates and their callers combine. The functions keep no state, so equal arguments give equal
 * results. Distances are in the units of the coordinates, and y grows downwards as in the image
 * rows.
 */
#include "assets/Shapes.h"

#include <numbers>

namespace bingo::assets {

// Does not clamp t: values outside 0..1 extrapolate beyond both colours, so callers limit it
// themselves.
Rgba mix(Rgba a, Rgba b, float t) {
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
}

Rgba withAlpha(Rgba c, float a) {
    c.a = a;
    return c;
}

Rgba lighten(Rgba c, float t) {
    return mix(c, Rgba{1, 1, 1, c.a}, t);
}

Rgba darken(Rgba c, float t) {
    return mix(c, Rgba{0, 0, 0, c.a}, t);
}

Rgba fromHsv(float hue, float sat, float val, float alpha) {
    // The second fmod brings negative hues into range: -30 becomes 330, so h is 5.5 and the last
    // sector is chosen. At full saturation and value that gives red 1, green 0, blue 0.5.
    const float h = std::fmod(std::fmod(hue, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const float c = val * sat;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    const float m = val - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return Rgba{r + m, g + m, b + m, alpha};
}

Rgba rgb(unsigned hex, float alpha) {
    return Rgba{static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
                static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
                static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

float smoothstep(float e0, float e1, float x) {
    // The edges must differ, or this divides by zero. With e0 above e1 the step falls instead of
    // rising.
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float sdCircle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

float sdEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    // Scaled-circle approximation, corrected by the gradient length: exact enough
    // for anti-aliasing the mild ellipses drawn here.
    const float nx = (x - cx) / rx;
    const float ny = (y - cy) / ry;
    const float k = std::hypot(nx, ny);
    const float grad = std::hypot(nx / rx, ny / ry);
    // At the centre both lengths are zero and the formula would be 0/0. The nearest outline point
    // there lies one shorter half-axis away.
    if (k <= 0.0f || grad <= 0.0f) {
        return -std::min(rx, ry);
    }
    return k * (k - 1.0f) / (grad * k);
}

float sdRoundRect(float x, float y, float cx, float cy, float hw, float hh, float r) {
    // Measures from the rectangle shrunk by r, which is then grown back by subtracting r. With hw
    // 10, hh 6 and r 2, a point 13 to the right of the centre gives qx 5 and qy -4, so the
    // distance is 3.
    const float qx = std::fabs(x - cx) - hw + r;
    const float qy = std::fabs(y - cy) - hh + r;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float sdSegment(float x, float y, Vec2 a, Vec2 b, float halfWidth) {
    const float bx = b.x - a.x;
    const float by = b.y - a.y;
    const float len2 = bx * bx + by * by;
    // Clamping the projection to the ends gives the line round caps. When both ends coincide, t is
    // 0 and the shape is a circle around a.
    const float t = len2 > 0 ? std::clamp(((x - a.x) * bx + (y - a.y) * by) / len2, 0.0f, 1.0f) : 0;
    return std::hypot(x - a.x - bx * t, y - a.y - by * t) - halfWidth;
}

bool insidePolygon(const std::vector<Vec2>& poly, float x, float y) {
    bool inside = false;
    // For an empty polygon j wraps round, but the loop never runs and the answer is false.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2& a = poly[i];
        const Vec2& b = poly[j];
        // Even-odd rule: counts the edges crossed to the right of the point. The first test also
        // rules out horizontal edges, so the division is never by zero.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

std::vector<Vec2> starPolygon(Vec2 c, float outer, float inner, int points, float turnDeg) {
    std::vector<Vec2> poly;
    const float turn = turnDeg * std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        const float ang =
            turn - std::numbers::pi_v<float> / 2.0f +
            static_cast<float>(i) * std::numbers::pi_v<float> / static_cast<float>(points);
        poly.push_back(Vec2{c.x + r * std::cos(ang), c.y + r * std::sin(ang)});
    }
    return poly;
}

float hashNoise(int x, int y, unsigned seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates are fine too.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits are kept because a float holds them exactly; both 0 and 1 can occur.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float valueNoise(float x, float y, unsigned seed) {
    // Floor rather than truncation keeps cells even across zero: -0.25 lies in cell -1 at fraction
    // 0.75. Smoothing the fractions flattens the slope at cell borders, which hides the grid.
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const float fx = smoothstep(0.0f, 1.0f, x - static_cast<float>(ix));
    const float fy = smoothstep(0.0f, 1.0f, y - static_cast<float>(iy));
    const float a = hashNoise(ix, iy, seed);
    const float b = hashNoise(ix + 1, iy, seed);
    const float c = hashNoise(ix, iy + 1, seed);
    const float d = hashNoise(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

}  // namespace bingo::assets
