#pragma once

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace bingo {

/// A texture drawn onto a target texture as it is: no blending and no tint, stretched over
/// the whole target with the renderer's own scaling (the scaling it does on its way to a
/// blended, tinted copy). The source's blend mode and tint, and the renderer's target, are
/// put back afterwards.
class PlainCopy {
public:
    /// False when the renderer could not draw it. With `readInto` (ARGB8888, the target's
    /// size), the target's pixels are read back into it too.
    static bool Draw(SDL_Renderer* renderer, SDL_Texture* source, SDL_Texture* target,
                     SDL_Surface* readInto = nullptr);
};

}  // namespace bingo
