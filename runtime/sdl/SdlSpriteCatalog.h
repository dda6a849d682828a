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

    /// The picture behind a handle (32-bit with alpha); nullptr for an empty or foreign one,
    /// or for one let go whose file can no longer be read.
    SDL_Surface* Picture(Sprite sprite) const;

    /// Says that the picture is no longer needed in memory (a painter has made its texture
    /// of it): one read from a file is dropped, and read again if it is asked for later; one
    /// added in memory stays. Invalidates what Picture returned for it.
    void LetGo(Sprite sprite) const;

    /// Whether the picture is in memory now (not let go).
    bool Holds(Sprite sprite) const {
        return sprite.id >= 0 && sprite.id < Count() &&
               surfaces_[static_cast<size_t>(sprite.id)] != nullptr;
    }

    int32_t Count() const { return static_cast<int32_t>(surfaces_.size()); }

private:
    /// The file as a 32-bit picture with alpha; nullptr when it cannot be read.
    static SDL_Surface* Read(const std::string& path);
    static SDL_Surface* Converted(SDL_Surface* surface);

    std::string folder_;
    mutable std::vector<SDL_Surface*> surfaces_;  // null while let go
    std::vector<std::string> paths_;              // empty for a picture added in memory
    std::unordered_map<std::string, Sprite> byName_;
};

}  // namespace bingo
