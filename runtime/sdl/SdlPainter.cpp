#include "runtime/sdl/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/sdl/SdlSpriteCatalog.h"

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

bool FrameOf(const ScreenQuad& quad, const Affine2D& m, Frame* frame) {
    const float lx = std::hypot(m.a, m.b);
    const float ly = std::hypot(m.c, m.d);
    if (lx <= 0.0f || ly <= 0.0f) {
        return false;
    }
    *frame = {quad.centerX, quad.centerY, {m.a / lx, m.b / lx}, {-m.c / ly, -m.d / ly}};
    return true;
}

bool Opaque(SDL_Surface* picture) {
    if (picture->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    const auto* row = static_cast<const uint8_t*>(picture->pixels);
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

constexpr float kU[4] = {0.0f, 1.0f, 1.0f, 0.0f};
constexpr float kV[4] = {0.0f, 0.0f, 1.0f, 1.0f};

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
    : renderer_(renderer), sprites_(sprites), texts_(renderer, std::move(fonts)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    onWindow_ = SDL_RenderGetWindow(renderer_) != nullptr;
    if (onWindow_) {
        SDL_AddEventWatch(&SdlPainter::WatchEvents, this);
    }
    lastFrameEnd_ = SDL_GetPerformanceCounter();
}

SdlPainter::~SdlPainter() {
    if (onWindow_) {
        SDL_DelEventWatch(&SdlPainter::WatchEvents, this);
    }
    for (SDL_Texture* texture : textures_) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
}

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
    width_ = w;
    height_ = h;
    quads_.clear();
}

void SdlPainter::Add(SDL_Texture* texture, float cx, float cy, const float right[2],
                     const float down[2], float left, float top, float width, float height,
                     const uint8_t color[4], bool opaqueTexture) {
    if (color[3] == 0) {
        return;  // blends to nothing
    }
    Quad q;
    q.texture = texture;
    const float r = left + width;
    const float b = top + height;
    const float xs[4] = {left, r, r, left};
    const float ys[4] = {top, top, b, b};
    float minX = cx;
    float maxX = cx;
    float minY = cy;
    float maxY = cy;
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
    // Not on the software renderer: there an unblended copy takes another scaling path, whose
    // pixels differ from the blended one's.
    q.opaque = !software_ && opaqueTexture && color[3] == 255;
    quads_.push_back(q);
}

void SdlPainter::DrawImage(const ImageDraw& image) {
    bool opaque = false;
    SDL_Texture* texture = TextureOf(image.sprite, &opaque);
    Frame frame;
    if (texture == nullptr || !FrameOf(image.quad, image.toPixels, &frame)) {
        return;
    }
    float width = image.quad.width;
    float height = image.quad.height;
    Color color = image.color;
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
}

void SdlPainter::DrawText(const TextDraw& text) {
    Frame frame;
    if (!FrameOf(text.quad, text.toPixels, &frame)) {
        return;
    }
    TextStyle style;
    style.pixelSize = static_cast<int32_t>(std::lround(text.fontPixels));
    style.lineAlign = static_cast<int32_t>(text.align.horizontal);
    style.bold = text.bold;
    if (text.outline) {
        const float d =
            std::max(std::fabs(text.outline->distance.x), std::fabs(text.outline->distance.y));
        style.outlinePixels = std::max<int32_t>(1, static_cast<int32_t>(std::lround(d)));
    }
    const RenderedText* rendered = texts_.Get(text.text, style);
    if (rendered == nullptr) {
        return;
    }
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
    const float blockLeft = rendered->outline != nullptr ? left - o * sx : left;
    const float blockTop = rendered->outline != nullptr ? top - o : top;
    uint8_t c[4];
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

void SdlPainter::EndFrame() {
    if (Unchanged()) {
        WaitOutRefresh();
    } else {
        invalid_ = false;
        Submit();
        SDL_RenderPresent(renderer_);
        ++presented_;
        shown_.swap(quads_);
        shownWidth_ = width_;
        shownHeight_ = height_;
        shownTexts_ = texts_.Rasterised();
        shownSpriteTextures_ = spriteTextures_;
    }
    lastFrameEnd_ = SDL_GetPerformanceCounter();
    texts_.EndFrame();
}

bool SdlPainter::Same(const Quad& a, const Quad& b) {
    return a.texture == b.texture && std::equal(a.x, a.x + 4, b.x) &&
           std::equal(a.y, a.y + 4, b.y) && a.width == b.width && a.height == b.height &&
           std::equal(a.color, a.color + 4, b.color) && a.upright == b.upright &&
           a.opaque == b.opaque;
}

bool SdlPainter::Unchanged() const {
    // New textures may reuse a released one's address, so a frame that made any is drawn.
    return !invalid_ && width_ == shownWidth_ && height_ == shownHeight_ &&
           texts_.Rasterised() == shownTexts_ && spriteTextures_ == shownSpriteTextures_ &&
           std::equal(quads_.begin(), quads_.end(), shown_.begin(), shown_.end(), &Same);
}

void SdlPainter::WaitOutRefresh() {
    if (!onWindow_ || !vsync_) {
        return;  // the window loop paces itself without vsync
    }
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(SDL_RenderGetWindow(renderer_));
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

void SdlPainter::Submit() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (software_) {
        for (const Quad& q : quads_) {
            SubmitOne(q);
        }
        return;
    }
    // A GPU renderer takes a run of quads of one texture as one draw.
    size_t begin = 0;
    for (size_t i = 1; i <= quads_.size(); ++i) {
        if (i == quads_.size() || quads_[i].texture != quads_[begin].texture ||
            quads_[i].opaque != quads_[begin].opaque) {
            SubmitRun(begin, i);
            begin = i;
        }
    }
}

void SdlPainter::SubmitOne(const Quad& q) {
    SDL_SetTextureBlendMode(q.texture, q.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Upright and unmirrored, as most elements are: a plain scaled copy, which the software
    // renderer blits far faster than it rasterises two triangles.
    if (q.upright) {
        SDL_SetTextureColorMod(q.texture, q.color[0], q.color[1], q.color[2]);
        SDL_SetTextureAlphaMod(q.texture, q.color[3]);
        const SDL_FRect dst{q.x[0], q.y[0], q.width, q.height};
        SDL_RenderCopyF(renderer_, q.texture, nullptr, &dst);
        return;
    }
    SubmitRun(static_cast<size_t>(&q - quads_.data()), static_cast<size_t>(&q - quads_.data()) + 1);
}

void SdlPainter::SubmitRun(size_t begin, size_t end) {
    xy_.clear();
    uv_.clear();
    colors_.clear();
    indices_.clear();
    for (size_t i = begin; i < end; ++i) {
        const Quad& q = quads_[i];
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
    SDL_Texture* texture = quads_[begin].texture;
    SDL_SetTextureBlendMode(texture,
                            quads_[begin].opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometryRaw(renderer_, texture, xy_.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(colors_.data()), sizeof(SDL_Color),
                          uv_.data(), 2 * sizeof(float), static_cast<int>(colors_.size() / 4),
                          indices_.data(), static_cast<int>(indices_.size()), sizeof(int));
}

SDL_Texture* SdlPainter::TextureOf(Sprite sprite, bool* opaque) {
    SDL_Surface* picture = sprites_.Picture(sprite);
    if (picture == nullptr) {
        return nullptr;
    }
    const auto index = static_cast<size_t>(sprite.id);
    if (index >= textures_.size()) {
        textures_.resize(static_cast<size_t>(sprites_.Count()), nullptr);
        opaque_.resize(textures_.size(), 0);
    }
    SDL_Texture*& texture = textures_[index];
    if (texture == nullptr) {
        texture = SDL_CreateTextureFromSurface(renderer_, picture);
        if (texture != nullptr) {
            ++spriteTextures_;
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            opaque_[index] = Opaque(picture) ? 1 : 0;
        }
    }
    *opaque = opaque_[index] != 0;
    return texture;
}

}  // namespace bingo
