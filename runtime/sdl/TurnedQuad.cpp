/*
 * Blends a picture onto a four-cornered area of a 32-bit surface as two triangles, aiming at the
 * same pixels as SDL's software renderer. For each row it works out the inside span by division
 * instead of testing pixel by pixel, then steps the texture position along the span with
 * whole-number remainders. Blend checks only the surfaces; whether the linked SDL and the corners
 * suit this method is answered by the two other functions, which the caller has to ask itself.
 */
#include "runtime/sdl/TurnedQuad.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace bingo {

namespace {

// The renderer keeps corners in fixed point with one bit below the pixel. Values that may be
// negative are multiplied by kFixed rather than shifted.
constexpr int kFixedBits = 1;
// Two units make a pixel: pixel 3 starts at 6 and its middle is 7, still a whole number.
constexpr int kFixed = 1 << kFixedBits;

struct Point {
    int x;
    int y;
};

// Twice the signed area of the triangle a, b, (cx, cy). With y pointing down it is positive when
// the three run clockwise: (0,0), (2,0), (2,2) gives 2 * 2 - 0 * 2 = 4.
int Cross(const Point& a, const Point& b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Whether a pixel whose middle lies exactly on the edge a-b belongs to the triangle: it does on
// top and left edges. Two triangles that share an edge run it in opposite directions, so just one
// of them takes such a pixel and nothing is blended twice.
bool TopLeft(const Point& a, const Point& b, bool clockwise) {
    if (clockwise) {
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    }
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Floor of n / d for d > 0.
int64_t FloorDiv(int64_t n, int64_t d) {
    // Division in C++ rounds towards zero: -7 / 2 is -3 with remainder -1, and the correction
    // makes it -4.
    const int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

// The first x >= 0 where w + x * step >= 0 holds from there on (step > 0), or the last x
// where it still holds (step < 0), as bounds of the row's inside.
void Bound(int64_t w, int64_t step, int64_t* first, int64_t* end) {
    // With w = -5 and step 2, first becomes 3, since -5 + 2 * 2 is still -1 and -5 + 3 * 2 is 1.
    // With w = 5 and step -2, end becomes 2 + 1 = 3: x = 2 gives 1, x = 3 gives -1.
    if (step > 0) {
        *first = std::max(*first, -FloorDiv(w, step));  // ceil(-w / step)
    } else if (step < 0) {
        *end = std::min(*end, FloorDiv(w, -step) + 1);
    } else if (w < 0) {
        *end = *first;  // never inside
    }
}

// The pixel formats the blend understands: 32 bits, 8 bits a channel, ARGB order.
bool Argb(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
           f->Bmask == 0x000000FFu && (f->Amask == 0xFF000000u || f->Amask == 0);
}

// Lays one source pixel over one target pixel. Each product is divided by 255 and cut off
// separately, and merging the divisions would change results: red 200 at alpha 128 over red 100
// gives 100 + 49 = 149, while a single division would give 150.
struct Blender {
    const uint8_t* src;
    int srcPitch;
    uint32_t mr, mg, mb, ma;
    bool modColor;
    bool modAlpha;
    bool dstAlpha;

    void operator()(uint32_t* dst, int sx, int sy) const {
        const uint32_t p = reinterpret_cast<const uint32_t*>(src + sy * srcPitch)[sx];
        uint32_t sa = p >> 24;
        if (modAlpha) {
            sa = sa * ma / 255;
        }
        const uint32_t d = *dst;
        if (sa == 0) {
            // Most of a glyph's box: the blend gives the colour back, which a picture
            // without alpha stores without its fourth byte.
            *dst = dstAlpha ? d : d & 0x00FFFFFFu;
            return;
        }
        uint32_t sr = (p >> 16) & 0xFFu;
        uint32_t sg = (p >> 8) & 0xFFu;
        uint32_t sb = p & 0xFFu;
        uint32_t dr = (d >> 16) & 0xFFu;
        uint32_t dg = (d >> 8) & 0xFFu;
        uint32_t db = d & 0xFFu;
        // A target without alpha counts as opaque.
        uint32_t da = dstAlpha ? d >> 24 : 0xFFu;
        if (modColor) {
            sr = sr * mr / 255;
            sg = sg * mg / 255;
            sb = sb * mb / 255;
        }
        if (sa < 255) {
            sr = sr * sa / 255;
            sg = sg * sa / 255;
            sb = sb * sa / 255;
        }
        dr = sr + ((255 - sa) * dr) / 255;
        dg = sg + ((255 - sa) * dg) / 255;
        db = sb + ((255 - sa) * db) / 255;
        da = sa + ((255 - sa) * da) / 255;
        *dst = (dstAlpha ? da << 24 : 0u) | (dr << 16) | (dg << 8) | db;
    }
};

// One triangle, as SDL_SW_BlitTriangle and SDL_BlitTriangle_Slow draw it.
void Triangle(const Blender& blend, Point s0, Point s1, Point s2, SDL_Surface* dst,
              const SDL_Rect& clip, const Point& d0, const Point& d1, const Point& d2) {
    int area = Cross(d0, d1, d2.x, d2.y);
    // Corners on one line cover no pixel, and area is a divisor further down.
    if (area == 0) {
        return;
    }
    // The bounding rectangle, whole pixels, the far edge left out.
    const int minX = std::min({d0.x, d1.x, d2.x});
    const int maxX = std::max({d0.x, d1.x, d2.x});
    const int minY = std::min({d0.y, d1.y, d2.y});
    const int maxY = std::max({d0.y, d1.y, d2.y});
    // The corners are whole pixels doubled, so these shifts lose nothing, even for negative
    // values.
    SDL_Rect box{minX >> kFixedBits, minY >> kFixedBits, (maxX - minX) >> kFixedBits,
                 (maxY - minY) >> kFixedBits};
    // Texture coordinates interpolate up to their maxima included: those come down by one.
    {
        const int sMaxX = std::max({s0.x, s1.x, s2.x});
        const int sMaxY = std::max({s0.y, s1.y, s2.y});
        const int sMinX = std::min({s0.x, s1.x, s2.x});
        const int sMinY = std::min({s0.y, s1.y, s2.y});
        // A picture 64 wide has its right corners at 64, but its last column is 63. These points
        // are the function's own copies, so the second triangle starts again from the full size.
        for (Point* s : {&s0, &s1, &s2}) {
            if (sMaxX - sMinX > 0 && s->x == sMaxX) {
                --s->x;
            }
            if (sMaxY - sMinY > 0 && s->y == sMaxY) {
                --s->y;
            }
        }
    }
    const SDL_Rect whole{0, 0, dst->w, dst->h};
    // The box is cut to the target as well as to the clip, and the row loop relies on that to stay
    // inside the pixels.
    if (!SDL_IntersectRect(&box, &whole, &box) || !SDL_IntersectRect(&box, &clip, &box)) {
        return;
    }
    const bool clockwise = area > 0;
    area = std::abs(area);
    // What each corner's weight gains for one pixel to the right (the y differences) and one pixel
    // down (the x differences). They carry kFixed because a pixel is two units.
    int d2d1y = (d1.y - d2.y) * kFixed;
    int d0d2y = (d2.y - d0.y) * kFixed;
    int d1d0y = (d0.y - d1.y) * kFixed;
    int d1d2x = (d2.x - d1.x) * kFixed;
    int d2d0x = (d0.x - d2.x) * kFixed;
    int d0d1x = (d1.x - d0.x) * kFixed;
    const int s2s0x = s0.x - s2.x;
    const int s2s1x = s1.x - s2.x;
    const int s2s0y = s0.y - s2.y;
    const int s2s1y = s1.y - s2.y;
    // The middle of the box's first pixel.
    const int px = box.x * kFixed + kFixed / 2;
    const int py = box.y * kFixed + kFixed / 2;
    int w0Row = Cross(d1, d2, px, py);
    int w1Row = Cross(d2, d0, px, py);
    int w2Row = Cross(d0, d1, px, py);
    // Flips every weight and step for the other winding, so that inside means weights of at least
    // 0 in both cases and matches the absolute area.
    if (!clockwise) {
        d2d1y = -d2d1y;
        d0d2y = -d0d2y;
        d1d0y = -d1d0y;
        d1d2x = -d1d2x;
        d2d0x = -d2d0x;
        d0d1x = -d0d1x;
        w0Row = -w0Row;
        w1Row = -w1Row;
        w2Row = -w2Row;
    }
    // The weights are whole numbers, so adding -1 turns "at least 0" into "above 0" and leaves out
    // middles lying on an edge that is neither top nor left. The bias goes into the span bounds
    // alone; texture positions use the plain weights.
    const int bias0 = TopLeft(d1, d2, clockwise) ? 0 : -1;
    const int bias1 = TopLeft(d2, d0, clockwise) ? 0 : -1;
    const int bias2 = TopLeft(d0, d1, clockwise) ? 0 : -1;
    // The three weights add up to area, so a texture coordinate is s2 + (w0 * (s0 - s2) + w1 * (s1
    // - s2)) / area and w2 is not needed. This is the s2 term brought over the common divisor.
    const int64_t s2AreaX = static_cast<int>(s2.x * area);
    const int64_t s2AreaY = static_cast<int>(s2.y * area);
    // The texture coordinates' numerators step by these along a row; inside the triangle
    // they are never negative, so the renderer's division is a floor division.
    const int64_t stepX = static_cast<int64_t>(d2d1y) * s2s0x + static_cast<int64_t>(d0d2y) * s2s1x;
    const int64_t stepY = static_cast<int64_t>(d2d1y) * s2s0y + static_cast<int64_t>(d0d2y) * s2s1y;
    // Rounding down keeps the remainder between 0 and area - 1 for negative steps too: -7 with
    // area 4 splits into -2 and 1. The loop's carry can then be only 0 or 1.
    const int64_t stepXq = FloorDiv(stepX, area);
    const int64_t stepXr = stepX - stepXq * area;
    const int64_t stepYq = FloorDiv(stepY, area);
    const int64_t stepYr = stepY - stepYq * area;
    auto* row = static_cast<uint8_t*>(dst->pixels) + box.y * dst->pitch + box.x * 4;
    for (int y = 0; y < box.h; ++y, row += dst->pitch) {
        int64_t first = 0;
        int64_t end = box.w;
        // Each edge narrows the same span, which starts as the full width of the box; a row the
        // triangle misses ends with first >= end.
        Bound(static_cast<int64_t>(w0Row) + bias0, d2d1y, &first, &end);
        Bound(static_cast<int64_t>(w1Row) + bias1, d0d2y, &first, &end);
        Bound(static_cast<int64_t>(w2Row) + bias2, d1d0y, &first, &end);
        if (first < end) {
            const int64_t w0 = w0Row + first * d2d1y;
            const int64_t w1 = w1Row + first * d0d2y;
            const int64_t nx = w0 * s2s0x + w1 * s2s1x + s2AreaX;
            const int64_t ny = w0 * s2s0y + w1 * s2s1y + s2AreaY;
            int64_t qx = nx / area;
            int64_t rx = nx - qx * area;
            int64_t qy = ny / area;
            int64_t ry = ny - qy * area;
            auto* out = reinterpret_cast<uint32_t*>(row) + first;
            for (int64_t x = first; x < end; ++x, ++out) {
                blend(out, static_cast<int>(qx), static_cast<int>(qy));
                // Without branches: which way they go follows no pattern a predictor learns.
                rx += stepXr;
                // With area 8, a remainder of 6 and a step remainder of 5, the sum 11 carries one
                // texel and leaves 3. Both remainders are below area, so one subtraction is
                // enough.
                const int64_t carryX = rx >= area ? 1 : 0;
                qx += stepXq + carryX;
                rx -= carryX * area;
                ry += stepYr;
                const int64_t carryY = ry >= area ? 1 : 0;
                qy += stepYq + carryY;
                ry -= carryY * area;
            }
        }
        // Needed for rows with an empty span too, or the rows below would use weights of the wrong
        // height.
        w0Row += d1d2x;
        w1Row += d2d0x;
        w2Row += d0d1x;
    }
}

}  // namespace

// Asks the library loaded at run time rather than the headers built against, and accepts any patch
// level of that minor version.
bool TurnedQuad::MatchesThisSdl() {
    SDL_version linked;
    SDL_GetVersion(&linked);
    return linked.major == 2 && linked.minor == 26;
}

// False when the corners form an upright rectangle, compared exactly. For (0,0), (4,0), (4,2),
// (0,2), a is corner 0 and b corner 2; the remaining corners 3 and 1 each share one coordinate
// with a and the other with b. Move corner 1 to (5,0) and it no longer matches b's x, so the
// answer is true.
bool TurnedQuad::DrawnAsTriangles(const float x[4], const float y[4]) {
    // SDL_SW_RenderGeometryRaw meets the second triangle (0, 2, 3) with the first in mind.
    const int k[3] = {0, 2, 3};
    const int prev[3] = {0, 1, 2};
    const float x0 = x[0];
    const float y0 = y[0];
    const float x1 = x[2];
    const float y1 = y[2];
    const float x2 = x[3];
    const float y2 = y[3];
    // Looks for the second triangle's top-left corner, and below for its bottom-right one in b;
    // the corner left over in each triangle is then tested against both.
    int a = 0;
    if (x0 <= x1 && y0 <= y1) {
        a = (x0 <= x2 && y0 <= y2) ? k[0] : k[2];
    } else {
        a = (x1 <= x2 && y1 <= y2) ? k[1] : k[2];
    }
    int b = 0;
    if (x0 >= x1 && y0 >= y1) {
        b = (x0 >= x2 && y0 >= y2) ? k[0] : k[2];
    } else {
        b = (x1 >= x2 && y1 >= y2) ? k[1] : k[2];
    }
    const auto other = [a, b](const int* ks) {
        return ks[0] != a && ks[0] != b ? ks[0] : ks[1] != a && ks[1] != b ? ks[1] : ks[2];
    };
    const int c = other(k);
    const int c2 = other(prev);
    const auto rectangle = [&](int corner) {
        return (x[a] == x[corner] && y[b] == y[corner]) || (y[a] == y[corner] && x[b] == x[corner]);
    };
    return !(rectangle(c) && rectangle(c2));
}

// Returns false with the target untouched when a surface is missing, has another pixel layout or
// needs locking; the source must also have alpha. `color` holds red, green, blue and alpha
// factors, with 255 meaning unchanged.
bool TurnedQuad::Blend(const SDL_Surface* source, SDL_Surface* target, const PixelRect& clip,
                       const float x[4], const float y[4], const uint8_t color[4]) {
    if (source == nullptr || target == nullptr || !Argb(source->format) ||
        source->format->Amask == 0 || !Argb(target->format) || SDL_MUSTLOCK(target) ||
        SDL_MUSTLOCK(source)) {
        return false;
    }
    Blender blend;
    blend.src = static_cast<const uint8_t*>(source->pixels);
    blend.srcPitch = source->pitch;
    blend.mr = color[0];
    blend.mg = color[1];
    blend.mb = color[2];
    blend.ma = color[3];
    // A factor of 255 gives each value back exactly, so skipping it saves work without altering
    // the picture.
    blend.modColor = color[0] != 255 || color[1] != 255 || color[2] != 255;
    blend.modAlpha = color[3] != 255;
    blend.dstAlpha = target->format->Amask != 0;
    Point d[4];
    for (int i = 0; i < 4; ++i) {
        // Cut to whole pixels before doubling: 10.75 becomes 20, not 21.
        d[i] = {static_cast<int>(x[i]) * kFixed, static_cast<int>(y[i]) * kFixed};
    }
    const int w = source->w;
    const int h = source->h;
    // Clockwise from the top left; x and y must list the target corners in this same order. Both
    // triangles use the diagonal from corner 0 to corner 2.
    const Point s[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const SDL_Rect within{clip.x, clip.y, clip.w, clip.h};
    Triangle(blend, s[0], s[1], s[2], target, within, d[0], d[1], d[2]);
    Triangle(blend, s[0], s[2], s[3], target, within, d[0], d[2], d[3]);
    return true;
}

}  // namespace bingo
