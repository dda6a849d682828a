#pragma once

#include <cstdint>

#include "runtime/sdl/PixelRect.h"

struct SDL_Surface;

namespace bingo {

/// A textured quad at any angle, blended onto a picture in memory exactly as SDL 2's software
/// renderer draws the two triangles (0, 1, 2) and (0, 2, 3) that SDL_RenderGeometry is given
/// for it (SDL 2.26's SDL_SW_BlitTriangle: corners cut to whole pixels, the top-left fill rule,
/// texture coordinates from the corners' barycentric weights, blended with the colour), pixel
/// for pixel; but a row visits only the pixels inside the triangle, and texture coordinates
/// are stepped along it instead of divided out at every pixel. The painter draws the turned
/// texts of rolling balls this way: the renderer's own loop is most of a drop frame at 4K.
class TurnedQuad {
public:
    /// Whether the SDL the program runs with draws triangles the way this was made to match
    /// (2.26, as Debian 12 ships it): otherwise the painter leaves turned quads to SDL.
    static bool MatchesThisSdl();

    /// Whether SDL's software renderer draws these corners (x right, y down; top-left,
    /// top-right, bottom-right, bottom-left of the texture) as two triangles: it copies
    /// corners that form an upright rectangle as a rectangle instead.
    static bool DrawnAsTriangles(const float x[4], const float y[4]);

    /// Blends `source` (ARGB8888, the whole texture over the quad) into `target` (ARGB8888,
    /// or RGB888 whose fourth byte is written as 0) inside `clip`, the colour modulating it,
    /// as SDL does with SDL_BLENDMODE_BLEND. False, drawing nothing, for other formats.
    static bool Blend(const SDL_Surface* source, SDL_Surface* target, const PixelRect& clip,
                      const float x[4], const float y[4], const uint8_t color[4]);
};

}  // namespace bingo
