#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "runtime/Painter.h"
#include "runtime/sdl/FontFiles.h"
#include "runtime/sdl/TextCache.h"

struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace bingo {

class SdlSpriteCatalog;

/// Draws frames on an SDL renderer: a window's, or a software renderer on a picture in memory.
/// Images and texts are textured quads mapped through the element's exact transform, so
/// rotation, scale, mirroring and colour all come out as the tree says.
///
/// A frame is collected first and drawn at EndFrame. When it is the same as the last one drawn
/// on the same target, nothing is drawn or presented: the target still shows it. On a window
/// that presents with vsync, such a frame waits out the refresh as a present would have.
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

    /// Draws the next frame even if it matches the last one (the target lost its picture).
    /// Window exposures and lost render targets do this by themselves.
    void Invalidate() { invalid_ = true; }

    /// Frames drawn and presented so far; frames that matched the last one do not count.
    int64_t PresentedFrames() const { return presented_; }

    /// How a button that cannot be pressed is dimmed, and how a pressed one shrinks and darkens.
    static constexpr float kDisabledShade = 0.5f;
    static constexpr float kDisabledAlpha = 0.7f;
    static constexpr float kPressedShade = 0.8f;
    static constexpr float kPressedScale = 0.94f;

private:
    // One textured rectangle of the frame, in window pixels.
    struct Quad {
        SDL_Texture* texture = nullptr;
        float x[4] = {};  // corners: top-left, top-right, bottom-right, bottom-left
        float y[4] = {};
        float width = 0.0f;  // of the unturned rectangle, exactly as laid out
        float height = 0.0f;
        uint8_t color[4] = {};  // r, g, b, a
        bool upright = false;   // axis-aligned and unmirrored
        bool opaque = false;    // covers what lies below: drawn without blending
    };
    static bool Same(const Quad& a, const Quad& b);
    static int WatchEvents(void* painter, SDL_Event* event);

    SDL_Texture* TextureOf(Sprite sprite, bool* opaque);
    void Add(SDL_Texture* texture, float cx, float cy, const float right[2], const float down[2],
             float left, float top, float width, float height, const uint8_t color[4],
             bool opaqueTexture);
    bool Unchanged() const;
    void Submit();
    void SubmitOne(const Quad& q);
    void SubmitRun(size_t begin, size_t end);
    void WaitOutRefresh();

    SDL_Renderer* renderer_;
    const SdlSpriteCatalog& sprites_;
    TextCache texts_;
    std::vector<SDL_Texture*> textures_;  // by sprite id, made on first use
    std::vector<uint8_t> opaque_;         // by sprite id: the picture has no see-through pixel
    bool software_ = false;               // blits upright quads; others take one batch a texture
    bool vsync_ = false;
    bool onWindow_ = false;

    std::vector<Quad> quads_;  // the frame being collected
    std::vector<Quad> shown_;  // the last frame drawn
    int32_t width_ = 0;        // of the target, this frame and the last one drawn
    int32_t height_ = 0;
    int32_t shownWidth_ = -1;
    int32_t shownHeight_ = -1;
    uint64_t shownTexts_ = 0;  // texts rasterised when the last frame was drawn
    int32_t spriteTextures_ = 0;
    int32_t shownSpriteTextures_ = 0;
    std::atomic<bool> invalid_{true};
    int64_t presented_ = 0;
    uint64_t lastFrameEnd_ = 0;  // performance counter

    std::vector<float> xy_;        // batch buffers, reused
    std::vector<uint8_t> colors_;  // r, g, b, a a vertex
    std::vector<float> uv_;
    std::vector<int> indices_;
};

}  // namespace bingo
