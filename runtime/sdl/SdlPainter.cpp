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

SDL_Color ToSdl(const Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

Color Shaded(Color c, float shade, float alpha) {
    return {c.r * shade, c.g * shade, c.b * shade, c.a * alpha};
}

// An element's pixel frame: its centre and unit vectors along its own x axis (right) and
// its own y axis turned to point down, as pixels do. A shear in the tree stays a shear.
struct Frame {
    SDL_FPoint centre;
    SDL_FPoint right;
    SDL_FPoint down;
};

bool FrameOf(const ScreenQuad& quad, const Affine2D& m, Frame* frame) {
    const float lx = std::hypot(m.a, m.b);
    const float ly = std::hypot(m.c, m.d);
    if (lx <= 0.0f || ly <= 0.0f) {
        return false;
    }
    *frame = {{quad.centerX, quad.centerY}, {m.a / lx, m.b / lx}, {-m.c / ly, -m.d / ly}};
    return true;
}

// Draws texture over the rectangle (left, top, width, height) of the frame.
void DrawRect(SDL_Renderer* renderer, SDL_Texture* texture, const Frame& f, float left, float top,
              float width, float height, SDL_Color color) {
    const auto at = [&f](float x, float y) {
        return SDL_FPoint{f.centre.x + f.right.x * x + f.down.x * y,
                          f.centre.y + f.right.y * x + f.down.y * y};
    };
    // Upright and unmirrored, as most elements are: a plain scaled copy, which the software
    // renderer blits far faster than it rasterises two triangles.
    if (std::fabs(f.right.x - 1.0f) < 1e-5f && std::fabs(f.right.y) < 1e-5f &&
        std::fabs(f.down.x) < 1e-5f && std::fabs(f.down.y - 1.0f) < 1e-5f) {
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        const SDL_FRect dst{f.centre.x + left, f.centre.y + top, width, height};
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        return;
    }
    const float r = left + width;
    const float b = top + height;
    const SDL_Vertex v[4] = {{at(left, top), color, {0.0f, 0.0f}},
                             {at(r, top), color, {1.0f, 0.0f}},
                             {at(r, b), color, {1.0f, 1.0f}},
                             {at(left, b), color, {0.0f, 1.0f}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, v, 4, kIndices, 6);
}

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
    : renderer_(renderer), sprites_(sprites), texts_(renderer, std::move(fonts)) {}

SdlPainter::~SdlPainter() {
    for (SDL_Texture* texture : textures_) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
}

void SdlPainter::BeginFrame(int32_t width, int32_t height) {
    (void)width;
    (void)height;  // the renderer knows its own size; the stage lays out for the same one
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlPainter::DrawImage(const ImageDraw& image) {
    SDL_Texture* texture = TextureOf(image.sprite);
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
    DrawRect(renderer_, texture, frame, -width * 0.5f, -height * 0.5f, width, height, ToSdl(color));
}

void SdlPainter::DrawText(const TextDraw& text) {
    Frame frame;
    if (!FrameOf(text.quad, text.toPixels, &frame)) {
        return;
    }
    TextStyle style;
    style.pixelSize = static_cast<int32_t>(std::lround(text.fontPixels));
    style.lineAlign = static_cast<int32_t>(text.align.horizontal);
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
    if (text.shadow) {
        DrawRect(renderer_, block, frame, blockLeft + text.shadow->distance.x,
                 blockTop + text.shadow->distance.y, blockW, blockH, ToSdl(text.shadow->color));
    }
    if (rendered->outline != nullptr) {
        DrawRect(renderer_, rendered->outline, frame, blockLeft, blockTop, blockW, blockH,
                 ToSdl(text.outline->color));
    }
    DrawRect(renderer_, rendered->fill, frame, left, top, fillW, fillH, ToSdl(text.color));
}

void SdlPainter::EndFrame() {
    SDL_RenderPresent(renderer_);
    texts_.EndFrame();
}

SDL_Texture* SdlPainter::TextureOf(Sprite sprite) {
    SDL_Surface* picture = sprites_.Picture(sprite);
    if (picture == nullptr) {
        return nullptr;
    }
    const auto index = static_cast<size_t>(sprite.id);
    if (index >= textures_.size()) {
        textures_.resize(static_cast<size_t>(sprites_.Count()), nullptr);
    }
    SDL_Texture*& texture = textures_[index];
    if (texture == nullptr) {
        texture = SDL_CreateTextureFromSurface(renderer_, picture);
        if (texture != nullptr) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
    }
    return texture;
}

}  // namespace bingo
