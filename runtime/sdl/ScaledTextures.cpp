/*
 * Caches copies of textures at the sizes they are drawn at, keyed by source pointer, width and
 * height. Get finds or makes a copy and stamps it with the current frame number; EndFrame uses
 * those stamps to drop copies that are stale or over budget, then advances the number. The running
 * byte total has to match the entries held, so copies are destroyed through Release.
 */
#include "runtime/sdl/ScaledTextures.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "runtime/sdl/PlainCopy.h"

namespace bingo {

std::size_t ScaledTextures::Hash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>{}(k.source);
    h ^= std::hash<int64_t>{}((static_cast<int64_t>(k.width) << 32) ^ k.height) +
         0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

ScaledTextures::ScaledTextures(SDL_Renderer* renderer, int64_t budgetBytes, int32_t keepFrames)
    : renderer_(renderer),
      baseBudget_(budgetBytes),
      budget_(budgetBytes),
      keepFrames_(keepFrames) {}

// At four bytes a pixel, four screens of 1920 x 1080 take 33177600 bytes, just under the default
// 32 MiB, so the base budget stands; 3840 x 2160 raises it to 132710400.
void ScaledTextures::FitScreen(int32_t width, int32_t height) {
    const int64_t screen = static_cast<int64_t>(std::max(width, 0)) * std::max(height, 0) * 4;
    budget_ = std::max(baseBudget_, kScreens * screen);
}

ScaledTextures::~ScaledTextures() {
    for (auto& [key, entry] : entries_) {
        Release(entry);
    }
}

SDL_Texture* ScaledTextures::Get(SDL_Texture* source, int32_t width, int32_t height) {
    int w = 0;
    int h = 0;
    if (source == nullptr || width <= 0 || height <= 0 ||
        SDL_QueryTexture(source, nullptr, nullptr, &w, &h) != 0) {
        return nullptr;
    }
    if (w == width && h == height) {
        // The source itself is not entered in the cache, so it is never counted or destroyed here.
        return source;
    }
    const Key key{source, width, height};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry entry;
        entry.texture = Make(source, width, height);
        if (entry.texture == nullptr) {
            return nullptr;
        }
        entry.bytes = static_cast<int64_t>(width) * height * 4;
        bytes_ += entry.bytes;
        it = entries_.emplace(key, entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

SDL_Texture* ScaledTextures::Make(SDL_Texture* source, int32_t width, int32_t height) {
    Uint32 format = 0;
    SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (copy == nullptr) {
        return nullptr;
    }
    // A plain scaled copy onto a picture of the drawn size: the same scaling the renderer
    // does on its way to a blended, tinted copy.
    if (!PlainCopy::Draw(renderer_, source, copy)) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return copy;
}

// Keys hold the bare pointer, so a later texture at the same address would otherwise be given the
// old one's copies.
void ScaledTextures::Forget(SDL_Texture* source) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first.source == source) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// Clearing the entry keeps a second call from destroying the texture or subtracting its bytes
// again. Callers erase the map entry themselves.
void ScaledTextures::Release(Entry& entry) {
    if (entry.texture != nullptr) {
        SDL_DestroyTexture(entry.texture);
        bytes_ -= entry.bytes;
        entry = Entry{};
    }
}

void ScaledTextures::EndFrame() {
    // The sweep runs every 30th frame, so a copy can outlive the limit a little: with a limit of
    // 120, one last used in frame 1 stays at frame 120 and goes at frame 150.
    if (frame_ % 30 == 0) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (frame_ - it->second.lastUsed > keepFrames_) {
                Release(it->second);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (bytes_ > budget_) {
        TrimToBudget();
    }
    // Advanced only after trimming, which recognises this frame's copies by a stamp equal to the
    // current number.
    ++frame_;
}

// Collects the candidates first and sorts them by last use, so that erasing does not disturb the
// walk over the map. Copies used in this frame are left out, so the total may stay above the
// budget when they alone exceed it.
void ScaledTextures::TrimToBudget() {
    std::vector<std::pair<int64_t, Key>> old;
    for (const auto& [key, entry] : entries_) {
        if (entry.lastUsed < frame_) {
            old.emplace_back(entry.lastUsed, key);
        }
    }
    std::sort(old.begin(), old.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, key] : old) {
        if (bytes_ <= budget_) {
            break;
        }
        auto it = entries_.find(key);
        Release(it->second);
        entries_.erase(it);
    }
}

}  // namespace bingo
