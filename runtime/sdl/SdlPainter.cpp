/*
 * Turns the stage's image and text draws into textured quads and paints them through SDL.
 * BeginFrame empties quads_, each draw either copies its old quads from shown_ or builds new ones
 * through Add, and EndFrame compares the two lists to choose the rectangles to repaint. After a
 * repaint the lists are swapped, so the indices stored in slots_ point into shown_ by the next
 * frame. Frame numbers tell whether such a record is still current. Code outside the frame cycle
 * asks for a full repaint by setting invalid_.
 */
#include "runtime/sdl/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "runtime/sdl/DrawListDiff.h"
#include "runtime/sdl/PlainCopy.h"
#include "runtime/sdl/RendererChoice.h"
#include "runtime/sdl/SdlSpriteCatalog.h"
#include "runtime/sdl/TurnedQuad.h"

namespace bingo {

namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void ToSdl(const Color& c, uint8_t out[4]) {
    out[0] = Channel(c.r);
    out[1] = Channel(c.g);
    out[2] = Channel(c.b);
    out[3] = Channel(c.a);
}

Color Shaded(Color c, float shade, float alpha) {
    return {c.r * shade, c.g * shade, c.b * shade, c.a * alpha};
}

// An element's pixel frame: its centre and unit vectors along its own x axis (right) and
// its own y axis turned to point down, as pixels do. A shear in the tree stays a shear.
struct Frame {
    float cx;
    float cy;
    float right[2];
    float down[2];
};

// Normalises the two axes of the transform, since the quad already brings its size in pixels. An
// upright element at scale 2 has a = 2 and d = -2, which gives right (1, 0) and down (0, 1);
// mirrored, a = -2 gives right (-1, 0). An axis of length zero has no direction, so the element is
// not drawn.
bool FrameOf(const ScreenQuad& quad, const Affine2D& m, Frame* frame) {
    const float lx = std::hypot(m.a, m.b);
    const float ly = std::hypot(m.c, m.d);
    if (lx <= 0.0f || ly <= 0.0f) {
        return false;
    }
    *frame = {quad.centerX, quad.centerY, {m.a / lx, m.b / lx}, {-m.c / ly, -m.d / ly}};
    return true;
}

// Tells whether each pixel has full alpha. Other formats than ARGB8888 answer false without a
// look, which costs only the blending that could have been saved.
bool Opaque(SDL_Surface* picture) {
    if (picture->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    const auto* row = static_cast<const uint8_t*>(picture->pixels);
    // Rows are stepped by pitch, not by width, because a surface may pad its rows.
    for (int y = 0; y < picture->h; ++y, row += picture->pitch) {
        const auto* pixel = reinterpret_cast<const uint32_t*>(row);
        for (int x = 0; x < picture->w; ++x) {
            if ((pixel[x] >> 24) != 0xFF) {
                return false;
            }
        }
    }
    return true;
}

// Additive is tested first, so it wins over opaque.
SDL_BlendMode BlendOf(const PaintQuad& q) {
    if (q.additive) {
        return SDL_BLENDMODE_ADD;
    }
    return q.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// Texture corners in the order top left, top right, bottom right, bottom left. Add lays out a
// quad's x and y in the same order, and the two must stay in step or pictures come out twisted.
constexpr float kU[4] = {0.0f, 1.0f, 1.0f, 0.0f};
constexpr float kV[4] = {0.0f, 0.0f, 1.0f, 1.0f};

// Gives the offset of the content's near edge from the centre of the box, on either axis. For a
// box of 100 and content of 40, case 0 gives -50, case 2 gives 10 and the default, centred, gives
// -20. Content larger than its box sticks out on the side or sides away from the alignment.
float AlignedStart(int32_t where, float box, float content) {
    switch (where) {
        case 0:
            return -box * 0.5f;
        case 2:
            return box * 0.5f - content;
        default:
            return -content * 0.5f;
    }
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, const SdlSpriteCatalog& sprites, FontFiles fonts)
    : SdlPainter(renderer, sprites, std::move(fonts), Settings{}) {}

SdlPainter::SdlPainter(SDL_Renderer* renderer, const SdlSpriteCatalog& sprites, FontFiles fonts,
                       Settings settings)
    : renderer_(renderer),
      sprites_(sprites),
      settings_(settings),
      texts_(renderer, std::move(fonts)),
      scaled_(renderer) {
    SDL_RendererInfo info;
    bool targets = false;
    // If SDL cannot describe the renderer, both flags stay false and keep_ stays None, so changed
    // frames are drawn whole.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        targets = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    }
    vsync_ = RendererChoice::PresentsWithVsync(renderer_);
    // Blending turned quads here must give the renderer's own pixels, so it is switched off when
    // TurnedQuad does not match the SDL in use.
    settings_.turned = settings_.turned && TurnedQuad::MatchesThisSdl();
    // Software is tested first: such a renderer may offer target textures too, but its surface
    // already keeps the frame.
    if (software_) {
        keep_ = Keep::Surface;
    } else if (targets) {
        keep_ = Keep::Texture;
    }
    // Null for a renderer that draws on a picture in memory; there is then no window to watch or
    // to present to.
    window_ = SDL_RenderGetWindow(renderer_);
    if (window_ != nullptr) {
        SDL_AddEventWatch(&SdlPainter::WatchEvents, this);
    }
    // These callbacks and the event watch hold this, so the painter must stay at one address for
    // its whole life.
    texts_.SetReleaseListener([this](SDL_Texture* texture) { OnTextReleased(texture); });
    texts_.SetKeep([this](SDL_Texture* texture) { return Shows(texture); });
    lastFrameEnd_ = SDL_GetPerformanceCounter();
}

// The watch goes first, so that no event reaches a painter half taken down. The renderer must
// still exist here, because textures belong to it.
SdlPainter::~SdlPainter() {
    if (window_ != nullptr) {
        SDL_DelEventWatch(&SdlPainter::WatchEvents, this);
    }
    if (frame_ != nullptr) {
        SDL_DestroyTexture(frame_);
    }
    for (auto& [texture, pixels] : pixels_) {
        SDL_FreeSurface(pixels);
    }
    for (SDL_Texture* texture : textures_) {
        if (texture != nullptr) {
            // The scaled copies are found by the source texture, so they are dropped before that
            // texture goes.
            scaled_.Forget(texture);
            SDL_DestroyTexture(texture);
        }
    }
}

// SDL may call a watch from another thread than the one that draws. It therefore touches nothing
// but the atomic invalid_ and leaves the drawing to the next frame.
int SdlPainter::WatchEvents(void* painter, SDL_Event* event) {
    // A window that was covered, resized or shown again may no longer hold the last frame.
    bool lost = event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET;
    if (event->type == SDL_WINDOWEVENT) {
        switch (event->window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                lost = true;
                break;
            default:
                break;
        }
    }
    if (lost) {
        static_cast<SdlPainter*>(painter)->Invalidate();
    }
    return 0;
}

void SdlPainter::BeginFrame(int32_t width, int32_t height) {
    (void)width;
    (void)height;  // the renderer knows its own size; the stage lays out for the same one
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The scaled copies are told of the target's size only when it changes.
    if (w != width_ || h != height_) {
        scaled_.FitScreen(w, h);
    }
    width_ = w;
    height_ = h;
    quads_.clear();
    ++frameId_;
    // Add leaves out quads that lie off the target, so the same draw can yield other quads at
    // another size. Reuse is therefore allowed only while the size stays.
    sameSize_ = width_ == shownWidth_ && height_ == shownHeight_;
}

// Copies a draw's quads from the last frame and records their new place. With a record of first 12
// and count 3, and 10 quads collected so far, shown_[12] to shown_[14] become quads_[10] to
// quads_[12] and the record becomes first 10, count 3. A draw that yielded no quads is reused as
// well, as nothing.
bool SdlPainter::Reuse(const DrawSlot& slot) {
    if (!settings_.reuse || !slot.same || !sameSize_ || slot.id >= slots_.size()) {
        return false;
    }
    SlotQuads& kept = slots_[slot.id];
    // A record from an older frame names places in a list that has since been replaced. The range
    // check keeps the copy inside shown_.
    if (kept.frame != shownId_ || kept.first + kept.count > shown_.size()) {
        return false;
    }
    const auto first = static_cast<uint32_t>(quads_.size());
    quads_.insert(quads_.end(), shown_.begin() + kept.first,
                  shown_.begin() + kept.first + kept.count);
    kept = {first, kept.count, frameId_};
    return true;
}

// Records where the quads added since `first` went, even if there are none. Id 0 marks a draw
// without a name, which is never recorded.
void SdlPainter::Remember(const DrawSlot& slot, size_t first) {
    if (slot.id == 0) {
        return;
    }
    if (slot.id >= slots_.size()) {
        // At least doubles, so rising ids do not cause a resize each: with 100 slots, id 100 makes
        // 200.
        slots_.resize(std::max<size_t>(slot.id + 1, slots_.size() * 2));
    }
    slots_[slot.id] = {static_cast<uint32_t>(first), static_cast<uint32_t>(quads_.size() - first),
                       frameId_};
}

// Answers from a sorted list of the textures in shown_, rebuilt at most once a frame unless it is
// empty. The test for empty also covers the start, when both frame numbers are 0.
bool SdlPainter::Shows(SDL_Texture* texture) {
    if (texturesOf_ != shownId_ || shownTextures_.empty()) {
        shownTextures_.clear();
        for (const PaintQuad& q : shown_) {
            shownTextures_.push_back(q.texture);
        }
        std::sort(shownTextures_.begin(), shownTextures_.end());
        texturesOf_ = shownId_;
    }
    return std::binary_search(shownTextures_.begin(), shownTextures_.end(), texture);
}

// Adds one quad, given as a rectangle relative to the centre (cx, cy) and measured along the
// element's own axes. It may add nothing, so callers that need the new quad must check that the
// list grew.
void SdlPainter::Add(SDL_Texture* texture, float cx, float cy, const float right[2],
                     const float down[2], float left, float top, float width, float height,
                     const uint8_t color[4], bool opaqueTexture) {
    if (color[3] == 0) {
        return;  // blends to nothing
    }
    PaintQuad q;
    q.texture = texture;
    const float r = left + width;
    const float b = top + height;
    const float xs[4] = {left, r, r, left};
    const float ys[4] = {top, top, b, b};
    float minX = cx;
    float maxX = cx;
    float minY = cy;
    float maxY = cy;
    // Upright means neither turned, sheared nor mirrored; the small tolerance takes up rounding in
    // the normalised axes.
    q.upright = std::fabs(right[0] - 1.0f) < 1e-5f && std::fabs(right[1]) < 1e-5f &&
                std::fabs(down[0]) < 1e-5f && std::fabs(down[1] - 1.0f) < 1e-5f;
    for (int i = 0; i < 4; ++i) {
        q.x[i] = q.upright ? cx + xs[i] : cx + right[0] * xs[i] + down[0] * ys[i];
        q.y[i] = q.upright ? cy + ys[i] : cy + right[1] * xs[i] + down[1] * ys[i];
        minX = i == 0 ? q.x[i] : std::min(minX, q.x[i]);
        maxX = i == 0 ? q.x[i] : std::max(maxX, q.x[i]);
        minY = i == 0 ? q.y[i] : std::min(minY, q.y[i]);
        maxY = i == 0 ? q.y[i] : std::max(maxY, q.y[i]);
    }
    if (maxX <= 0.0f || maxY <= 0.0f || minX >= static_cast<float>(width_) ||
        minY >= static_cast<float>(height_) || !(maxX > minX) || !(maxY > minY)) {
        return;  // off the target, or no area
    }
    std::copy(color, color + 4, q.color);
    q.width = width;
    q.height = height;
    const bool white = color[0] == 255 && color[1] == 255 && color[2] == 255 && color[3] == 255;
    // The width is cut by itself, not worked out from the right edge: x 10.7 and width 20.9 give
    // the pixels from 10 up to 30, although the edge lies at 31.6. A side under one pixel is cut
    // to 0.
    if (software_ && q.upright) {
        // Exactly the pixels the software renderer copies to: it cuts the rectangle's floats
        // to whole pixels.
        q.bounds = {static_cast<int32_t>(q.x[0]), static_cast<int32_t>(q.y[0]),
                    static_cast<int32_t>(width), static_cast<int32_t>(height)};
        if (q.bounds.Empty()) {
            return;  // draws nothing
        }
        // An opaque picture copied pixel for pixel may skip blending: that gives the same
        // pixels. Scaled by the renderer as it draws, it may not: unblended scaling differs.
        q.opaque = opaqueTexture && white && settings_.prescale;
    } else {
        // Rounded outward with a pixel to spare on each side, so that the repainted area takes in
        // the edge pixels. An extent from 10.2 to 20.5 gives left 9 and width 13. Bounds that were
        // too small would leave traces of the quad behind when it moves.
        const auto left0 = static_cast<int32_t>(std::floor(minX)) - 1;
        const auto top0 = static_cast<int32_t>(std::floor(minY)) - 1;
        q.bounds = {left0, top0, static_cast<int32_t>(std::ceil(maxX)) + 1 - left0,
                    static_cast<int32_t>(std::ceil(maxY)) + 1 - top0};
        // A tint does not matter here, because an opaque texture at full vertex alpha covers what
        // lies below in any colour.
        q.opaque = !software_ && opaqueTexture && color[3] == 255;
    }
    quads_.push_back(q);
}
void SdlPainter::DrawImage(const ImageDraw& image) {
    if (Reuse(image.slot)) {
        return;
    }
    // Taken before drawing, so that Remember can tell this draw's quads from the earlier ones.
    const size_t first = quads_.size();
    DrawImageQuads(image);
    Remember(image.slot, first);
}

void SdlPainter::DrawImageQuads(const ImageDraw& image) {
    bool opaque = false;
    SDL_Texture* texture = TextureOf(image.sprite, &opaque);
    Frame frame;
    if (texture == nullptr || !FrameOf(image.quad, image.toPixels, &frame)) {
        return;
    }
    float width = image.quad.width;
    float height = image.quad.height;
    Color color = image.color;
    // Disabled wins over pressed. Pressed shrinks about the centre, since left and top are half
    // the size: 100 pixels become 94, three less on each side.
    if (image.disabled) {
        color = Shaded(color, kDisabledShade, kDisabledAlpha);
    } else if (image.pressed) {
        color = Shaded(color, kPressedShade, 1.0f);
        width *= kPressedScale;
        height *= kPressedScale;
    }
    uint8_t c[4];
    ToSdl(color, c);
    Add(texture, frame.cx, frame.cy, frame.right, frame.down, -width * 0.5f, -height * 0.5f, width,
        height, c, opaque);
    if (image.hovered && !image.disabled && !image.pressed) {
        // The same picture again, its light added: the button brightens a little.
        ToSdl(Color{1.0f, 1.0f, 1.0f, color.a * kHoverLight}, c);
        const size_t before = quads_.size();
        Add(texture, frame.cx, frame.cy, frame.right, frame.down, -width * 0.5f, -height * 0.5f,
            width, height, c, false);
        // Add may have dropped the quad; without this check the flags would land on an earlier
        // one.
        if (quads_.size() > before) {
            quads_.back().additive = true;
            quads_.back().opaque = false;
        }
    }
}

void SdlPainter::DrawText(const TextDraw& text) {
    if (Reuse(text.slot)) {
        return;
    }
    const size_t first = quads_.size();
    DrawTextQuads(text);
    Remember(text.slot, first);
}

void SdlPainter::DrawTextQuads(const TextDraw& text) {
    Frame frame;
    if (!FrameOf(text.quad, text.toPixels, &frame)) {
        return;
    }
    TextStyle style;
    style.pixelSize = static_cast<int32_t>(std::lround(text.fontPixels));
    style.lineAlign = static_cast<int32_t>(text.align.horizontal);
    style.bold = text.bold;
    style.wrapPixels = static_cast<int32_t>(text.wrapPixels);
    style.flow = text.flow;
    if (text.outline) {
        const float d =
            std::max(std::fabs(text.outline->distance.x), std::fabs(text.outline->distance.y));
        // The larger of the two distances sets the border on all sides: (2, -3) gives 3. A
        // distance that rounds to 0 still gives one pixel.
        style.outlinePixels = std::max<int32_t>(1, static_cast<int32_t>(std::lround(d)));
    }
    const RenderedText* rendered = texts_.Get(text.text, text.textHash, style);
    if (rendered == nullptr) {
        return;
    }
    // The stretch applies to widths only, and to the finished texture, so the text is not rendered
    // anew for it.
    const float sx = text.stretchX;
    const float fillW = static_cast<float>(rendered->fillWidth) * sx;
    const float fillH = static_cast<float>(rendered->fillHeight);
    // The letters, not their outline, sit where the alignment says.
    const float left =
        AlignedStart(static_cast<int32_t>(text.align.horizontal), text.quad.width, fillW);
    const float top =
        AlignedStart(static_cast<int32_t>(text.align.vertical), text.quad.height, fillH);
    const float o = static_cast<float>(rendered->outlinePixels);
    const float blockW = static_cast<float>(rendered->width) * sx;
    const float blockH = static_cast<float>(rendered->height);
    SDL_Texture* block = rendered->outline != nullptr ? rendered->outline : rendered->fill;
    // The outline texture is larger than the letters by its border, so it starts that much
    // earlier. Letters at left -40 with a border of 2 and no stretch put it at -42.
    const float blockLeft = rendered->outline != nullptr ? left - o * sx : left;
    const float blockTop = rendered->outline != nullptr ? top - o : top;
    uint8_t c[4];
    // Shadow, outline, letters: quads are painted in the order they are added, so each covers the
    // one before. The shadow takes the outline's shape when there is one.
    if (text.shadow) {
        ToSdl(text.shadow->color, c);
        Add(block, frame.cx, frame.cy, frame.right, frame.down, blockLeft + text.shadow->distance.x,
            blockTop + text.shadow->distance.y, blockW, blockH, c, false);
    }
    if (rendered->outline != nullptr) {
        ToSdl(text.outline->color, c);
        Add(rendered->outline, frame.cx, frame.cy, frame.right, frame.down, blockLeft, blockTop,
            blockW, blockH, c, false);
    }
    ToSdl(text.color, c);
    Add(rendered->fill, frame.cx, frame.cy, frame.right, frame.down, left, top, fillW, fillH, c,
        false);
}

// Repaints what changed, or only waits when nothing did. FrameReady has to run before the choice
// of `whole`, because it can also set keep_ to None.
void SdlPainter::EndFrame() {
    if (Unchanged()) {
        WaitOutRefresh();
    } else {
        const bool ready = FrameReady();  // first: it makes the kept frame when there is none
        // The exchange comes first in the chain so that it runs whatever the other terms say.
        // Clearing the flag before drawing means that an event arriving during the draw sets it
        // again and is seen by the next frame.
        const bool whole = invalid_.exchange(false) || !ready || !settings_.partial ||
                           keep_ == Keep::None || width_ != shownWidth_ || height_ != shownHeight_;
        region_.Reset(width_, height_);
        if (whole) {
            region_.MarkFull();
        } else {
            AddChangedBounds(shown_, quads_, region_);
        }
        Draw();
        Present();
        ++presented_;
        shown_.swap(quads_);
        shownWidth_ = width_;
        shownHeight_ = height_;
    }
    // Either way shown_ now holds this frame's quads, in the places the slots name.
    shownId_ = frameId_;
    lastFrameEnd_ = SDL_GetPerformanceCounter();
    texts_.EndFrame();
    scaled_.EndFrame();
}

// Compares length, order and content; two overlapping quads that trade places count as a change.
bool SdlPainter::Unchanged() const {
    return !invalid_ && width_ == shownWidth_ && height_ == shownHeight_ &&
           std::equal(quads_.begin(), quads_.end(), shown_.begin(), shown_.end(), &SameQuad);
}

// True when the place that keeps frames still holds the last one. False makes the caller draw the
// whole frame.
bool SdlPainter::FrameReady() {
    if (keep_ != Keep::Texture) {
        return true;
    }
    if (frame_ != nullptr && frameWidth_ == width_ && frameHeight_ == height_) {
        return true;
    }
    if (frame_ != nullptr) {
        SDL_DestroyTexture(frame_);
    }
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               width_, height_);
    if (frame_ == nullptr) {
        keep_ = Keep::None;  // draw every changed frame whole, straight to the window
        return false;
    }
    // The kept frame is copied to the window at its own size, so it needs neither blending nor
    // filtering.
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    frameWidth_ = width_;
    frameHeight_ = height_;
    return false;  // a new frame holds nothing yet
}

// Drops all that is stored under the texture's address. SDL may give that address to a later
// texture, which would then be drawn with the old text's pixels.
void SdlPainter::OnTextReleased(SDL_Texture* texture) {
    scaled_.Forget(texture);
    if (auto it = pixels_.find(texture); it != pixels_.end()) {
        SDL_FreeSurface(it->second);
        pixels_.erase(it);
    }
    // A frame still showing it could not be compared safely with one drawn from a new texture
    // at the same address. The cache keeps texts that are drawn, so this is only a guard.
    for (const PaintQuad& q : shown_) {
        if (q.texture == texture) {
            invalid_ = true;
            return;
        }
    }
}

void SdlPainter::Draw() {
    if (region_.Empty()) {
        return;
    }
    if (keep_ == Keep::Texture) {
        SDL_SetRenderTarget(renderer_, frame_);
    }
    // Pointers from an earlier frame may be stale. Within one frame the list is shared by all
    // rectangles, so a quad that touches two of them is looked up once.
    drawn_.assign(quads_.size(), nullptr);
    for (const PixelRect& rect : region_.Rects()) {
        DrawRect(rect, region_.Full());
    }
    // The last rectangle's clip would otherwise stay in force for later drawing on this target.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (keep_ == Keep::Texture) {
        SDL_SetRenderTarget(renderer_, nullptr);
        // The whole kept frame is copied even after a small change, because a window's back buffer
        // need not hold its old content after a present.
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
}

// Clears one rectangle to black and paints the quads that touch it, from the bottom up. touching_
// is filled in rising index, which keeps the painting order.
void SdlPainter::DrawRect(const PixelRect& rect, bool whole) {
    touching_.clear();
    for (size_t i = 0; i < quads_.size(); ++i) {
        if (whole || Overlap(quads_[i].bounds, rect)) {
            touching_.push_back(i);
            DrawnTexture(i);  // before the clip: making a scaled copy switches the target
        }
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    clip_ = whole ? PixelRect{0, 0, width_, height_} : rect;
    if (whole) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
    } else {
        const SDL_Rect clip{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderSetClipRect(renderer_, &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &clip);
    }
    if (software_) {
        for (size_t i : touching_) {
            SubmitOne(i);
        }
        return;
    }
    // A GPU renderer takes a run of quads of one texture as one draw.
    size_t begin = 0;
    // Runs one step past the last quad to send the final run; the size test comes first, so
    // nothing is read there. Textures A, A, B give the runs 0 to 1 and 2. Only neighbours are
    // joined, since merging across another quad would change what covers what.
    for (size_t k = 1; k <= touching_.size(); ++k) {
        const PaintQuad& first = quads_[touching_[begin]];
        if (k == touching_.size() || quads_[touching_[k]].texture != first.texture ||
            quads_[touching_[k]].opaque != first.opaque ||
            quads_[touching_[k]].additive != first.additive) {
            SubmitRun(touching_.data() + begin, touching_.data() + k);
            begin = k;
        }
    }
}

void SdlPainter::Present() {
    if (region_.Empty()) {
        return;
    }
    if (window_ == nullptr) {
        SDL_RenderFlush(renderer_);  // a picture in memory: it only has to be up to date
        return;
    }
    // A full repaint, or a frame that is not kept on the surface, goes out as an ordinary present.
    if (keep_ != Keep::Surface || region_.Full()) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // The software renderer draws on the window's surface: send the window what changed.
    SDL_RenderFlush(renderer_);
    SDL_Rect rects[DirtyRegion::kMaxRects];
    int count = 0;
    for (const PixelRect& r : region_.Rects()) {
        if (count < DirtyRegion::kMaxRects) {
            rects[count++] = {r.x, r.y, r.w, r.h};
        }
    }
    SDL_UpdateWindowSurfaceRects(window_, rects, count);
}

// The picture must have exactly the size of the last frame drawn, as the pixels are written
// straight into it.
bool SdlPainter::ReadFrame(SDL_Surface* picture) {
    if (keep_ == Keep::None || shownWidth_ != picture->w || shownHeight_ != picture->h ||
        picture->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    if (keep_ == Keep::Texture) {
        SDL_SetRenderTarget(renderer_, frame_);
    }
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           picture->pixels, picture->pitch) == 0;
    if (keep_ == Keep::Texture) {
        // Back to the default target, so that later drawing does not land in the kept frame.
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    return read;
}

// Finds the texture a quad is really drawn from and remembers it in drawn_. SubmitOne reads drawn_
// directly, so this must have run for each quad it is given.
SDL_Texture* SdlPainter::DrawnTexture(size_t index) {
    if (drawn_[index] != nullptr) {
        return drawn_[index];
    }
    PaintQuad& q = quads_[index];
    SDL_Texture* texture = q.texture;
    if (Turned(q)) {
        // The result is not needed here: SubmitTurned looks it up in pixels_ and gives up if it is
        // not there.
        PixelsOf(texture);  // made here: it switches the target
    }
    if (software_ && q.upright && settings_.prescale) {
        texture = scaled_.Get(q.texture, q.bounds.w, q.bounds.h);
        if (texture == nullptr) {
            texture = q.texture;  // no copy: the renderer scales it, blending
            q.opaque = false;
        }
    }
    drawn_[index] = texture;
    return texture;
}

// Whether the quad may be blended directly: a software renderer, blended drawing, a surface to
// draw on and a shape that SDL would draw as two triangles.
bool SdlPainter::Turned(const PaintQuad& q) const {
    return !q.upright && !q.opaque && software_ && settings_.turned &&
           (picture_ != nullptr || window_ != nullptr) && TurnedQuad::DrawnAsTriangles(q.x, q.y);
}

// Returns the texture's pixels as a surface that pixels_ owns, or null if they could not be read.
// A text's entry goes when its texture is released, a sprite's when the painter ends.
SDL_Surface* SdlPainter::PixelsOf(SDL_Texture* texture) {
    if (auto it = pixels_.find(texture); it != pixels_.end()) {
        return it->second;
    }
    // Read back through a picture of the texture's own size, copied without blending.
    int w = 0;
    int h = 0;
    SDL_Surface* pixels = nullptr;
    SDL_Texture* copy = nullptr;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0 && w > 0 && h > 0) {
        pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        copy =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    }
    if (pixels != nullptr &&
        (copy == nullptr || !PlainCopy::Draw(renderer_, texture, copy, pixels))) {
        SDL_FreeSurface(pixels);
        pixels = nullptr;
    }
    if (copy != nullptr) {
        SDL_DestroyTexture(copy);
    }
    pixels_.emplace(texture, pixels);  // null too: not tried again
    return pixels;
}

// Works in plain target pixels, so it declines when the renderer scales or shifts its output. On
// false, SubmitOne sends the quad through the renderer instead.
bool SdlPainter::SubmitTurned(const PaintQuad& q) {
    SDL_Surface* target = picture_ != nullptr ? picture_ : SDL_GetWindowSurface(window_);
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    auto it = pixels_.find(q.texture);
    if (target == nullptr || scaleX != 1.0f || scaleY != 1.0f || viewport.x != 0 ||
        viewport.y != 0 || it == pixels_.end() || it->second == nullptr) {
        return false;
    }
    // Queued draws below this quad would otherwise land on top of it.
    SDL_RenderFlush(renderer_);  // what the renderer holds is drawn first
    return TurnedQuad::Blend(it->second, target, clip_, q.x, q.y, q.color);
}

void SdlPainter::SubmitOne(size_t index) {
    const PaintQuad& q = quads_[index];
    SDL_Texture* texture = drawn_[index];
    // Upright and unmirrored, as most elements are: a plain copy, which the software renderer
    // blits far faster than it rasterises two triangles.
    if (!q.upright) {
        if (!Turned(q) || !SubmitTurned(q)) {
            SubmitRun(&index, &index + 1);
        }
        return;
    }
    // Blend mode and tint are state of the texture, which several quads may share, so they are set
    // anew for each copy.
    SDL_SetTextureBlendMode(texture, BlendOf(q));
    SDL_SetTextureColorMod(texture, q.color[0], q.color[1], q.color[2]);
    SDL_SetTextureAlphaMod(texture, q.color[3]);
    const SDL_Rect dst{q.bounds.x, q.bounds.y, q.bounds.w, q.bounds.h};
    SDL_RenderCopy(renderer_, texture, nullptr, &dst);
}

// Sends the quads in [begin, end) as one batch. They must agree in texture, opaque and additive,
// because the first one decides for all.
void SdlPainter::SubmitRun(const size_t* begin, const size_t* end) {
    xy_.clear();
    uv_.clear();
    colors_.clear();
    indices_.clear();
    for (const size_t* i = begin; i != end; ++i) {
        const PaintQuad& q = quads_[*i];
        // Four colour bytes a vertex and four vertices a quad: after one quad colors_ holds 16
        // bytes, so the second starts at vertex 16 / 4 = 4 and uses 4, 5, 6 and 4, 6, 7.
        const int base = static_cast<int>(colors_.size() / 4);
        for (int k = 0; k < 4; ++k) {
            xy_.push_back(q.x[k]);
            xy_.push_back(q.y[k]);
            uv_.push_back(kU[k]);
            uv_.push_back(kV[k]);
            colors_.insert(colors_.end(), q.color, q.color + 4);
        }
        for (int k : {0, 1, 2, 0, 2, 3}) {
            indices_.push_back(base + k);
        }
    }
    const PaintQuad& first = quads_[*begin];
    SDL_SetTextureBlendMode(first.texture, BlendOf(first));
    SDL_RenderGeometryRaw(renderer_, first.texture, xy_.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(colors_.data()), sizeof(SDL_Color),
                          uv_.data(), 2 * sizeof(float), static_cast<int>(colors_.size() / 4),
                          indices_.data(), static_cast<int>(indices_.size()), sizeof(int));
}

// Stands in for the pause of a vsync present when nothing was presented, so that the loop does not
// spin. At 60 Hz with 4 ms spent, about 12.67 ms are left and the delay is cut to 12.
void SdlPainter::WaitOutRefresh() {
    if (window_ == nullptr || !vsync_) {
        return;  // the window loop paces itself without vsync
    }
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Used when the display does not tell its rate.
    int rate = 60;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        rate = mode.refresh_rate;
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - lastFrameEnd_) / frequency;
    const double left = 1.0 / static_cast<double>(rate) - spent;
    if (left > 0.0) {
        SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
}

// Makes a sprite's texture on first use and returns it, or null for an id out of range or a
// picture that cannot be had. If SDL fails to make the texture, the picture is kept and the next
// call tries again.
SDL_Texture* SdlPainter::TextureOf(Sprite sprite, bool* opaque) {
    if (sprite.id < 0 || sprite.id >= sprites_.Count()) {
        return nullptr;
    }
    const auto index = static_cast<size_t>(sprite.id);
    if (index >= textures_.size()) {
        // Both lists grow together, because they are read with the same index.
        textures_.resize(static_cast<size_t>(sprites_.Count()), nullptr);
        opaque_.resize(textures_.size(), 0);
    }
    SDL_Texture*& texture = textures_[index];
    if (texture == nullptr && opaque_[index] != kNoPicture) {
        SDL_Surface* picture = sprites_.Picture(sprite);
        if (picture == nullptr) {
            opaque_[index] = kNoPicture;  // not asked for again in every frame
            return nullptr;
        }
        texture = SDL_CreateTextureFromSurface(renderer_, picture);
        if (texture != nullptr) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            // Read before LetGo, after which the picture's pixels may no longer be there.
            opaque_[index] = Opaque(picture) ? 1 : 0;
            sprites_.LetGo(sprite);  // the texture holds the pixels now
        }
    }
    *opaque = opaque_[index] == 1;
    return texture;
}

}  // namespace bingo
