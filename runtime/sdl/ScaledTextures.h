#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace bingo {

/// Textures of one renderer scaled once to the pixel size they are drawn at, so that a
/// software renderer copies them pixel for pixel instead of scaling them in every frame. A
/// copy is made exactly as the renderer would scale the texture while drawing it, so the
/// picture does not change. Copies unused for a while, and the oldest beyond a memory
/// budget, are released. The budget grows with the screen (FitScreen): the copies a screen
/// needs grow with its pixels, and a budget smaller than them would release and make copies
/// again in every changed frame.
class ScaledTextures {
public:
    explicit ScaledTextures(SDL_Renderer* renderer, int64_t budgetBytes = int64_t{32} << 20,
                            int32_t keepFrames = 120);
    ~ScaledTextures();
    ScaledTextures(const ScaledTextures&) = delete;
    ScaledTextures& operator=(const ScaledTextures&) = delete;

    /// `source` at width x height pixels: the source itself when it has that size, a kept
    /// copy otherwise; nullptr when no copy can be made. Must not be called while the
    /// renderer draws on a texture of its own.
    SDL_Texture* Get(SDL_Texture* source, int32_t width, int32_t height);

    /// Releases the copies of a source that is about to be destroyed.
    void Forget(SDL_Texture* source);

    /// Ends a frame: releases copies unused for `keepFrames` frames, then the least recently
    /// used ones (not those of this frame) while the copies take more than the budget.
    void EndFrame();

    /// Copies of a screen's worth of pixels the budget holds at least.
    static constexpr int64_t kScreens = 4;
    /// Sizes the budget for a target of width x height pixels: kScreens screens' worth, at
    /// least the budget given at construction (which suits a 1920 x 1080 screen).
    void FitScreen(int32_t width, int32_t height);

    std::size_t Size() const { return entries_.size(); }
    int64_t Bytes() const { return bytes_; }
    int64_t Budget() const { return budget_; }

private:
    struct Key {
        SDL_Texture* source;
        int32_t width;
        int32_t height;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Hash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int64_t bytes = 0;
        int64_t lastUsed = 0;
    };

    SDL_Texture* Make(SDL_Texture* source, int32_t width, int32_t height);
    void Release(Entry& entry);
    void TrimToBudget();

    SDL_Renderer* renderer_;
    int64_t baseBudget_;
    int64_t budget_;
    int32_t keepFrames_;
    int64_t frame_ = 0;
    int64_t bytes_ = 0;
    std::unordered_map<Key, Entry, Hash> entries_;
};

}  // namespace bingo
