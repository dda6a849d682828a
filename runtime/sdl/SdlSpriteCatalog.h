#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/SpriteCatalog.h"

struct SDL_Surface;

namespace bingo {

/// Sprites as pictures in memory, independent of any renderer, so the window and a PNG
/// renderer can draw the same handles (each painter makes its own textures from them).
class SdlSpriteCatalog final : public SpriteCatalog {
public:
    /// Names are looked up as folder/name.png.
    explicit SdlSpriteCatalog(std::string folder);
    ~SdlSpriteCatalog() override;
    SdlSpriteCatalog(const SdlSpriteCatalog&) = delete;
    SdlSpriteCatalog& operator=(const SdlSpriteCatalog&) = delete;

    Sprite Load(const std::string& name) override;

    /// Stores a picture under name, taking ownership; an existing name keeps its picture.
    Sprite Add(const std::string& name, SDL_Surface* surface);

    /// The picture behind a handle (32-bit with alpha); nullptr for an empty or foreign one.
    SDL_Surface* Picture(Sprite sprite) const;

    int32_t Count() const { return static_cast<int32_t>(surfaces_.size()); }

private:
    std::string folder_;
    std::vector<SDL_Surface*> surfaces_;
    std::unordered_map<std::string, Sprite> byName_;
};

}  // namespace bingo
