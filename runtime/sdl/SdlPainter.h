#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/Painter.h"
#include "runtime/sdl/DirtyRegion.h"
#include "runtime/sdl/FontFiles.h"
#include "runtime/sdl/PaintQuad.h"
#include "runtime/sdl/ScaledTextures.h"
#include "runtime/sdl/TextCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace bingo {

class SdlSpriteCatalog;

/// Draws frames on an SDL renderer: a window's, or a software renderer on a picture in memory.
/// Images and texts are textured quads mapped through the element's exact transform, so
/// rotation, scale, mirroring and colour all come out as the tree says.
///
/// A frame is collected first and drawn at EndFrame, into a frame kept from one frame to the
/// next: the software renderer's own surface (the window's, or the picture's), or a target
/// texture on an accelerated renderer. Only what changed since the last frame drawn is drawn
/// again: the rectangles that the quads which moved, appeared, vanished or changed covered
/// before and cover now, each cleared and drawn over with the quads that touch it, clipped to
/// it. A window on the software renderer is sent only those rectangles. A frame that equals
/// the last one costs nothing; on a window that presents with vsync, it waits out the refresh
/// as a present would have.
///
/// On the software renderer, pictures drawn upright at a size other than their own are scaled
/// once to that size and kept (ScaledTextures): the same pixels the renderer would make in
/// every frame, for a plain copy's cost, and a copy can be clipped without moving a pixel.
///
/// A draw that the stage marks as the same as in the last frame (DrawSlot) takes the quads
/// made of it then, without looking its text or picture up again. Texts that the kept frame
/// shows stay in the text cache however long ago they were looked up.
class SdlPainter final : public Painter {
public:
    struct Settings {
        /// Draw only what changed; otherwise every changed frame is drawn whole (into the kept
        /// frame all the same, so both ways can be compared).
        bool partial = true;
        /// On the software renderer, scale pictures once to their drawn size.
        bool prescale = true;
        /// Take the quads of a draw the stage marks unchanged from the last frame.
        bool reuse = true;
        /// On the software renderer, blend turned quads onto its picture here (TurnedQuad),
        /// pixel for pixel as the renderer would, instead of through the renderer.
        bool turned = true;
    };

    /// Neither the renderer nor the catalogue is owned; both must outlive the painter.
    SdlPainter(SDL_Renderer* renderer, const SdlSpriteCatalog& sprites, FontFiles fonts);
    SdlPainter(SDL_Renderer* renderer, const SdlSpriteCatalog& sprites, FontFiles fonts,
               Settings settings);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    void BeginFrame(int32_t width, int32_t height) override;
    void DrawImage(const ImageDraw& image) override;
    void DrawText(const TextDraw& text) override;
    void EndFrame() override;
    bool NeedsFrame() const override { return invalid_; }

    /// Rendered texts kept for later frames.
    const TextCache& Texts() const { return texts_; }
    /// Pictures kept at their drawn size (software renderer).
    const ScaledTextures& Scaled() const { return scaled_; }

    /// Draws the next frame whole even if it matches the last one (the target lost its
    /// picture). Window exposures and lost render targets do this by themselves.
    void Invalidate() { invalid_ = true; }

    /// The picture a software renderer made by SDL_CreateSoftwareRenderer draws on, so that
    /// turned quads can be blended onto it directly (a window's is found by itself). Not owned.
    void DrawsOn(SDL_Surface* picture) { picture_ = picture; }

    /// Frames drawn and presented so far; frames that matched the last one do not count.
    int64_t PresentedFrames() const { return presented_; }

    /// Copies the last frame drawn into `picture` (ARGB8888, the target's size). False when
    /// the painter keeps no frame: an accelerated renderer without target textures.
    bool ReadFrame(SDL_Surface* picture);

    /// The rectangles drawn for the last frame drawn (the whole target when it was drawn
    /// whole), and the pixels in them.
    const std::vector<PixelRect>& LastDrawn() const { return region_.Rects(); }
    int64_t LastDrawnPixels() const { return region_.Area(); }

    /// How a button that cannot be pressed is dimmed, and how a pressed one shrinks and darkens.
    static constexpr float kDisabledShade = 0.5f;
    static constexpr float kDisabledAlpha = 0.7f;
    static constexpr float kPressedShade = 0.8f;
    static constexpr float kPressedScale = 0.94f;
    /// How much of a hovered button's own light is added to it.
    static constexpr float kHoverLight = 0.16f;

private:
    // Where frames are kept between frames.
    enum class Keep {
        Surface,  // the software renderer's surface holds the last frame
        Texture,  // a target texture of the accelerated renderer does
        None,     // nothing does: every changed frame is drawn whole
    };

    // Where the quads of a named draw went in the frame `frame`.
    struct SlotQuads {
        uint32_t first = 0;
        uint32_t count = 0;
        uint64_t frame = 0;
    };

    static int WatchEvents(void* painter, SDL_Event* event);

    bool Reuse(const DrawSlot& slot);
    void Remember(const DrawSlot& slot, size_t first);
    bool Shows(SDL_Texture* texture);

    void DrawImageQuads(const ImageDraw& image);
    void DrawTextQuads(const TextDraw& text);
    SDL_Texture* TextureOf(Sprite sprite, bool* opaque);
    void Add(SDL_Texture* texture, float cx, float cy, const float right[2], const float down[2],
             float left, float top, float width, float height, const uint8_t color[4],
             bool opaqueTexture);
    bool Unchanged() const;
    bool FrameReady();
    void Draw();
    void DrawRect(const PixelRect& rect, bool whole);
    void Present();
    SDL_Texture* DrawnTexture(size_t index);
    bool Turned(const PaintQuad& q) const;
    SDL_Surface* PixelsOf(SDL_Texture* texture);
    bool SubmitTurned(const PaintQuad& q);
    void SubmitOne(size_t index);
    void SubmitRun(const size_t* begin, const size_t* end);
    void WaitOutRefresh();
    void OnTextReleased(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    const SdlSpriteCatalog& sprites_;
    Settings settings_;
    TextCache texts_;
    ScaledTextures scaled_;
    std::vector<SDL_Texture*> textures_;      // by sprite id, made on first use
    std::vector<uint8_t> opaque_;             // by sprite id: 1 when it has no see-through pixel
    static constexpr uint8_t kNoPicture = 2;  // its picture could not be had
    bool software_ = false;  // blits upright quads; others take one batch a texture
    bool vsync_ = false;
    SDL_Window* window_ = nullptr;
    Keep keep_ = Keep::None;
    SDL_Texture* frame_ = nullptr;  // the kept frame (Keep::Texture)
    int32_t frameWidth_ = 0;
    int32_t frameHeight_ = 0;

    std::vector<PaintQuad> quads_;             // the frame being collected
    std::vector<PaintQuad> shown_;             // the last frame drawn
    std::vector<SlotQuads> slots_;             // by draw slot id
    uint64_t frameId_ = 0;                     // of the frame being collected
    uint64_t shownId_ = 0;                     // of the frame whose quads shown_ holds
    bool sameSize_ = false;                    // the target has the size of the frame in shown_
    std::vector<SDL_Texture*> shownTextures_;  // of shown_, sorted; made when asked for
    uint64_t texturesOf_ = 0;                  // the frame shownTextures_ was made for
    DirtyRegion region_;                       // what the frame being drawn draws again
    int32_t width_ = 0;                        // of the target, this frame and the last one drawn
    int32_t height_ = 0;
    int32_t shownWidth_ = -1;
    int32_t shownHeight_ = -1;
    std::atomic<bool> invalid_{true};
    int64_t presented_ = 0;
    uint64_t lastFrameEnd_ = 0;  // performance counter

    SDL_Surface* picture_ = nullptr;  // what the software renderer draws on, if known
    PixelRect clip_;                  // the rectangle being drawn
    std::unordered_map<SDL_Texture*, SDL_Surface*> pixels_;  // of textures drawn turned
    std::vector<SDL_Texture*> drawn_;  // by quad: the texture it is drawn from, or null
    std::vector<size_t> touching_;     // quads meeting the rectangle being drawn
    std::vector<float> xy_;            // batch buffers, reused
    std::vector<uint8_t> colors_;      // r, g, b, a a vertex
    std::vector<float> uv_;
    std::vector<int> indices_;
};

}  // namespace bingo
