#pragma once

#include <algorithm>
#include <cstdint>

#include "runtime/sdl/PixelRect.h"

struct SDL_Texture;

namespace bingo {

/// One textured rectangle of a frame, in window pixels, as the painter draws it.
struct PaintQuad {
    SDL_Texture* texture = nullptr;
    float x[4] = {};  // corners: top-left, top-right, bottom-right, bottom-left
    float y[4] = {};
    float width = 0.0f;  // of the unturned rectangle, exactly as laid out
    float height = 0.0f;
    uint8_t color[4] = {};  // r, g, b, a
    bool upright = false;   // axis-aligned and unmirrored
    bool opaque = false;    // covers what lies below: drawn without blending
    bool additive = false;  // adds its light to what lies below (a hovered button's glow)
    PixelRect bounds;       // every pixel the quad can touch
};

/// True when both quads put the same pixels on the same places.
inline bool SameQuad(const PaintQuad& a, const PaintQuad& b) {
    return a.texture == b.texture && std::equal(a.x, a.x + 4, b.x) &&
           std::equal(a.y, a.y + 4, b.y) && a.width == b.width && a.height == b.height &&
           std::equal(a.color, a.color + 4, b.color) && a.upright == b.upright &&
           a.opaque == b.opaque && a.additive == b.additive;
}

}  // namespace bingo
