/*
 * Copies one texture over the whole of another by switching off the source's blending and tint for
 * a single draw, then putting back the state it changed.
 */
#include "runtime/sdl/PlainCopy.h"

#include <SDL.h>

namespace bingo {

bool PlainCopy::Draw(SDL_Renderer* renderer, SDL_Texture* source, SDL_Texture* target,
                     SDL_Surface* readInto) {
    // These defaults are what gets put back if a query below fails.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255;
    Uint8 g = 255;
    Uint8 b = 255;
    Uint8 a = 255;
    SDL_GetTextureBlendMode(source, &blend);
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    bool drawn = SDL_SetRenderTarget(renderer, target) == 0 &&
                 SDL_RenderCopy(renderer, source, nullptr, nullptr) == 0;
    // The read has to come before the target is switched back, because it takes pixels from the
    // current render target.
    if (drawn && readInto != nullptr) {
        drawn = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, readInto->pixels,
                                     readInto->pitch) == 0;
    }
    // Reached after a failed draw too, so the caller's renderer state is restored either way.
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    return drawn;
}

}  // namespace bingo
