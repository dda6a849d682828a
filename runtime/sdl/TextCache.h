#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "runtime/sdl/FontFiles.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace bingo {

/// How a text is rasterised; colours are not part of it (they are applied when drawing).
struct TextStyle {
    int32_t pixelSize = 16;
    bool bold = false;
    int32_t outlinePixels = 0;  // 0: no outline texture
    int32_t lineAlign = 1;      // lines of a multi-line text: 0 left, 1 centred, 2 right
    /// Above 0: a line wider than this many pixels goes on in the next one.
    int32_t wrapPixels = 0;
    /// Line breaks count as spaces.
    bool flow = false;
};

/// A text rasterised in white, so that one texture serves any colour through colour modulation.
/// With an outline, `fill` sits at (outlinePixels, outlinePixels) inside `outline`.
struct RenderedText {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;
    int32_t width = 0;  // of the whole block, outline included
    int32_t height = 0;
    int32_t fillWidth = 0;
    int32_t fillHeight = 0;
    int32_t outlinePixels = 0;
};

/// Rendered texts of one renderer, kept while they are drawn, so a steady frame rasterises and
/// allocates nothing. An entry that has not been looked up for `keepFrames` frames is
/// released, unless its owner says it still shows it.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontFiles fonts, int32_t keepFrames = 180);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The text rasterised in `style`, from the cache when it is there. Nothing for an empty
    /// text or when the font or the rasteriser fails.
    const RenderedText* Get(std::string_view utf8, const TextStyle& style) {
        return Get(utf8, 0, style);
    }
    /// The same, with std::hash of the text worked out by the caller (0: not known), so a
    /// text looked up in every frame is not hashed in every frame.
    const RenderedText* Get(std::string_view utf8, std::size_t textHash, const TextStyle& style);

    /// Ends a frame: advances the frame count and releases entries and fonts left unused.
    void EndFrame();

    std::size_t Size() const { return entries_.size(); }

    /// Texts rasterised so far.
    uint64_t Rasterised() const { return rasterised_; }

    /// Called with each texture that an unused entry is about to release, so that whoever
    /// keeps something made from it can let go first (the cache's own end releases silently).
    void SetReleaseListener(std::function<void(SDL_Texture*)> listener) {
        onRelease_ = std::move(listener);
    }

    /// Asked, for each texture of an entry left unused long enough to be released, whether
    /// it is still on show (drawn from a kept frame without a look-up): then it stays.
    void SetKeep(std::function<bool(SDL_Texture*)> keep) { keep_ = std::move(keep); }

private:
    struct Key {
        std::string text;
        std::size_t textHash;  // std::hash of text
        TextStyle style;
    };
    struct KeyView {
        std::string_view text;
        std::size_t textHash;
        TextStyle style;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const Key& k) const { return Of(k.textHash, k.style); }
        std::size_t operator()(const KeyView& k) const { return Of(k.textHash, k.style); }
        static std::size_t Of(std::size_t textHash, const TextStyle& s);
    };
    struct Equal {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.textHash == b.textHash && a.text == b.text &&
                   a.style.pixelSize == b.style.pixelSize && a.style.bold == b.style.bold &&
                   a.style.outlinePixels == b.style.outlinePixels &&
                   a.style.lineAlign == b.style.lineAlign &&
                   a.style.wrapPixels == b.style.wrapPixels && a.style.flow == b.style.flow;
        }
    };
    struct Entry {
        RenderedText text;
        int64_t lastUsed = 0;
    };
    struct Font {
        TTF_Font* font = nullptr;
        int64_t lastUsed = 0;
    };

    TTF_Font* FontFor(int32_t pixelSize, bool bold);
    bool Rasterise(std::string_view utf8, const TextStyle& style, RenderedText* out);
    void Release(RenderedText& text, bool tell);

    SDL_Renderer* renderer_;
    FontFiles fonts_;
    int32_t keepFrames_;
    int64_t frame_ = 0;
    uint64_t rasterised_ = 0;
    std::unordered_map<Key, Entry, Hash, Equal> entries_;
    std::map<std::pair<int32_t, bool>, Font> fontHandles_;
    std::string scratch_;  // null-terminated copy for the C interface, reused
    std::function<void(SDL_Texture*)> onRelease_;
    std::function<bool(SDL_Texture*)> keep_;
};

}  // namespace bingo
