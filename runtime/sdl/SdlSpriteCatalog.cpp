/*
 * Keeps pictures in memory and gives out sprites whose id is an index into two parallel vectors,
 * one of surfaces and one of file paths. Entries are appended and never removed, so an id stays
 * valid for the catalog's life. A picture read from a file can be let go, which leaves a null
 * surface, and its stored path lets it be read again on demand.
 */
#include "runtime/sdl/SdlSpriteCatalog.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

namespace bingo {

SdlSpriteCatalog::SdlSpriteCatalog(std::string folder) : folder_(std::move(folder)) {}

SdlSpriteCatalog::~SdlSpriteCatalog() {
    // Slots let go hold null, which SDL_FreeSurface accepts.
    for (SDL_Surface* surface : surfaces_) {
        SDL_FreeSurface(surface);
    }
}

Sprite SdlSpriteCatalog::Load(const std::string& name) {
    if (auto it = byName_.find(name); it != byName_.end()) {
        return it->second;
    }
    const std::string path = folder_ + "/" + name + ".png";
    SDL_Surface* picture = Read(path);
    if (picture == nullptr) {
        // A missing picture leaves the entry empty, as a partial art set would; remembered so
        // that asking again does not touch the disk.
        byName_.emplace(name, Sprite{});
        return {};
    }
    // The id is the size before the push: with three pictures stored, the new one gets id 3.
    const Sprite sprite{static_cast<int32_t>(surfaces_.size()), picture->w, picture->h};
    surfaces_.push_back(picture);
    paths_.push_back(path);
    byName_[name] = sprite;
    return sprite;
}

Sprite SdlSpriteCatalog::Add(const std::string& name, SDL_Surface* surface) {
    if (surface == nullptr) {
        return {};
    }
    // A name that Load remembered as missing is still empty and can be filled here. Otherwise the
    // new surface is freed, since the caller has given it up.
    if (auto it = byName_.find(name); it != byName_.end() && !it->second.Empty()) {
        SDL_FreeSurface(surface);
        return it->second;
    }
    SDL_Surface* picture = Converted(surface);
    if (picture == nullptr) {
        return {};
    }
    const Sprite sprite{static_cast<int32_t>(surfaces_.size()), picture->w, picture->h};
    surfaces_.push_back(picture);
    // The empty path keeps the vectors in step and stops LetGo from dropping a picture that could
    // not be read back.
    paths_.emplace_back();
    byName_[name] = sprite;
    return sprite;
}

SDL_Surface* SdlSpriteCatalog::Picture(Sprite sprite) const {
    if (sprite.id < 0 || sprite.id >= Count()) {
        return nullptr;
    }
    const auto index = static_cast<size_t>(sprite.id);
    // A failed read leaves the slot null, so the next call tries the file again.
    if (surfaces_[index] == nullptr && !paths_[index].empty()) {
        surfaces_[index] = Read(paths_[index]);
    }
    return surfaces_[index];
}

void SdlSpriteCatalog::LetGo(Sprite sprite) const {
    if (sprite.id < 0 || sprite.id >= Count()) {
        return;
    }
    const auto index = static_cast<size_t>(sprite.id);
    if (!paths_[index].empty() && surfaces_[index] != nullptr) {
        SDL_FreeSurface(surfaces_[index]);
        surfaces_[index] = nullptr;
    }
}

SDL_Surface* SdlSpriteCatalog::Read(const std::string& path) {
    return Converted(IMG_Load(path.c_str()));
}

// Consumes the surface it is given, even when the conversion fails; the caller must not touch it
// afterwards.
SDL_Surface* SdlSpriteCatalog::Converted(SDL_Surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    // One pixel format for every picture keeps blits on the fast path.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (picture != nullptr) {
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    }
    return picture;
}

}  // namespace bingo
