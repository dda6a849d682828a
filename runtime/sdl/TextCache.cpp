/*
 * Turns text into white textures with SDL_ttf and keeps them in a hash map keyed by text, hash and
 * style, beside a second map of open fonts keyed by size and weight. Get looks up or rasterises
 * and stamps the entry with the current frame number; EndFrame advances that number and
 * periodically drops what has gone unstamped for too long. EndFrame therefore has to be called
 * once a frame for anything to age.
 */
#include "runtime/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <utility>

namespace bingo {

namespace {

// Takes ownership of the surface and frees it whether or not the texture could be made. Null
// passes through, so a failed render call can be nested directly in the argument.
SDL_Texture* ToTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

int WrappedAlign(int32_t lineAlign) {
    switch (lineAlign) {
        case 0:
            return TTF_WRAPPED_ALIGN_LEFT;
        case 2:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

}  // namespace

// Mixes in the same style fields that Equal compares. A new style field belongs in both: left out
// of Equal, two different styles would share one texture.
std::size_t TextCache::Hash::Of(std::size_t textHash, const TextStyle& s) {
    std::size_t h = textHash;
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(s.pixelSize));
    mix(static_cast<std::size_t>(s.bold));
    mix(static_cast<std::size_t>(s.outlinePixels));
    mix(static_cast<std::size_t>(s.lineAlign));
    mix(static_cast<std::size_t>(s.wrapPixels));
    mix(static_cast<std::size_t>(s.flow));
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, FontFiles fonts, int32_t keepFrames)
    : renderer_(renderer), fonts_(std::move(fonts)), keepFrames_(keepFrames) {}

TextCache::~TextCache() {
    // Destroying textures needs a live renderer, so the cache has to go before the renderer does.
    for (auto& [key, entry] : entries_) {
        Release(entry.text, false);
    }
    for (auto& [key, font] : fontHandles_) {
        TTF_CloseFont(font.font);
    }
}

const RenderedText* TextCache::Get(std::string_view utf8, std::size_t textHash,
                                   const TextStyle& style) {
    if (utf8.empty() || style.pixelSize <= 0) {
        return nullptr;
    }
    // A text whose real hash happens to be 0 is merely hashed again at each call; the result is
    // the same.
    if (textHash == 0) {
        textHash = std::hash<std::string_view>{}(utf8);
    }
    // The view key is compared directly with stored keys, so a hit copies no string; the owning
    // Key is made only on a miss.
    auto it = entries_.find(KeyView{utf8, textHash, style});
    if (it == entries_.end()) {
        Entry entry;
        // A failure is not remembered, so the next look-up tries again.
        if (!Rasterise(utf8, style, &entry.text)) {
            return nullptr;
        }
        ++rasterised_;
        it = entries_.emplace(Key{std::string(utf8), textHash, style}, entry).first;
    }
    it->second.lastUsed = frame_;
    // The map keeps its elements in place when it grows, so the pointer holds until EndFrame
    // releases the entry or the cache ends.
    return &it->second.text;
}

void TextCache::EndFrame() {
    ++frame_;
    // A sweep every few frames is enough; entries live for many frames anyway.
    if (frame_ % 30 != 0) {
        return;
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Asks about an entry only once it is overdue. With keepFrames 180, one last used at frame
        // 0 survives the sweep at 180, as 180 is not above 180, and is asked about or released at
        // 210.
        if (frame_ - it->second.lastUsed > keepFrames_ && keep_ &&
            (keep_(it->second.text.fill) ||
             (it->second.text.outline != nullptr && keep_(it->second.text.outline)))) {
            it->second.lastUsed = frame_;  // on show: asked again after another while
        }
        if (frame_ - it->second.lastUsed > keepFrames_) {
            Release(it->second.text, true);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = fontHandles_.begin(); it != fontHandles_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames_) {
            // Textures already made do not need the font; a later miss opens it again.
            TTF_CloseFont(it->second.font);
            it = fontHandles_.erase(it);
        } else {
            ++it;
        }
    }
}

TTF_Font* TextCache::FontFor(int32_t pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    auto it = fontHandles_.find(key);
    if (it == fontHandles_.end()) {
        const std::string& file = bold ? fonts_.bold : fonts_.regular;
        TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
        if (font == nullptr) {
            return nullptr;
        }
        it = fontHandles_.emplace(key, Font{font, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.font;
}

bool TextCache::Rasterise(std::string_view utf8, const TextStyle& style, RenderedText* out) {
    TTF_Font* font = FontFor(style.pixelSize, style.bold);
    if (font == nullptr) {
        return false;
    }
    scratch_.assign(utf8);
    // Zero makes SDL_ttf break at newlines only; a negative width is turned into that rather than
    // into a huge unsigned one.
    const uint32_t wrap = style.wrapPixels > 0 ? static_cast<uint32_t>(style.wrapPixels) : 0u;
    if (wrap > 0 && style.flow) {
        std::replace(scratch_.begin(), scratch_.end(), '\n', ' ');
    }
    const SDL_Color white{255, 255, 255, 255};
    // Alignment and outline are settings of the font handle, which styles of equal size and weight
    // share, so they are set anew for each text.
    TTF_SetFontWrappedAlign(font, WrappedAlign(style.lineAlign));
    TTF_SetFontOutline(font, 0);
    out->fill =
        ToTexture(renderer_, TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), white, wrap));
    if (out->fill == nullptr) {
        return false;
    }
    SDL_QueryTexture(out->fill, nullptr, nullptr, &out->fillWidth, &out->fillHeight);
    out->width = out->fillWidth;
    out->height = out->fillHeight;
    if (style.outlinePixels > 0) {
        TTF_SetFontOutline(font, style.outlinePixels);
        out->outline = ToTexture(
            renderer_, TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), white, wrap));
        TTF_SetFontOutline(font, 0);
        // When only the outline fails, the text still counts as rasterised: outline stays null,
        // outlinePixels 0, and the size is the fill's.
        if (out->outline != nullptr) {
            SDL_QueryTexture(out->outline, nullptr, nullptr, &out->width, &out->height);
            out->outlinePixels = style.outlinePixels;
        }
    }
    return true;
}

// Tells the listener while the texture is still valid, then destroys it. The struct is blanked at
// the end so that no dangling pointers remain.
void TextCache::Release(RenderedText& text, bool tell) {
    for (SDL_Texture* texture : {text.fill, text.outline}) {
        if (texture == nullptr) {
            continue;
        }
        if (tell && onRelease_) {
            onRelease_(texture);
        }
        SDL_DestroyTexture(texture);
    }
    text = RenderedText{};
}

}  // namespace bingo
