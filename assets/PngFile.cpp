/*
 * Turns a picture into bytes and hands them to SDL_image to be written as a PNG.
 */
#include "assets/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

namespace bingo::assets {

bool writePng(const std::string& path, const Image& image) {
    auto pixels = image.toRgba8();
    // The surface borrows the buffer without copying it, so `pixels` has to outlive it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width(), image.height(), 32,
                                           image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace bingo::assets
