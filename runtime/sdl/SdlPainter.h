#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Painter.h"
#include "runtime/sdl/FontFiles.h"
#include "runtime/sdl/TextCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace bingo {

class SdlSpriteCatalog;

/// Draws frames on an SDL renderer: a window's, or a software renderer on a picture in memory.
/// Images and texts are textured quads mapped through the element's exact transform, so
/// rotation, scale, mirroring and colour all come out as the tree says.
class SdlPainter final : public Painter {
public:
    /// Neither the renderer nor the catalogue is owned; both must outlive the painter.
    SdlPainter(SDL_Renderer* renderer, const SdlSpriteCatalog& sprites, FontFiles fonts);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    void BeginFrame(int32_t width, int32_t height) override;
    void DrawImage(const ImageDraw& image) override;
    void DrawText(const TextDraw& text) override;
    void EndFrame() override;

    /// Rendered texts kept for later frames.
    const TextCache& Texts() const { return texts_; }

    /// How a button that cannot be pressed is dimmed, and how a pressed one shrinks and darkens.
    static constexpr float kDisabledShade = 0.5f;
    static constexpr float kDisabledAlpha = 0.7f;
    static constexpr float kPressedShade = 0.8f;
    static constexpr float kPressedScale = 0.94f;

private:
    SDL_Texture* TextureOf(Sprite sprite);

    SDL_Renderer* renderer_;
    const SdlSpriteCatalog& sprites_;
    TextCache texts_;
    std::vector<SDL_Texture*> textures_;  // by sprite id, made on first use
};

}  // namespace bingo
