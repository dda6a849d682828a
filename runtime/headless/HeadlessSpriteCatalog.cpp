/*
 * Hands out sprite handles whose id is an index into sprites_, which only grows, so an id stays
 * valid for the catalogue's life. The first successful Load of a name fixes its id and size; later
 * loads repeat them.
 */
#include "runtime/headless/HeadlessSpriteCatalog.h"

namespace bingo {

void HeadlessSpriteCatalog::AddSprite(const std::string& name, int32_t width, int32_t height) {
    // Has no effect on the size of a name that was already loaded.
    sizes_[name] = {width, height};
}

Sprite HeadlessSpriteCatalog::Load(const std::string& name) {
    ++loads_;
    if (auto it = loaded_.find(name); it != loaded_.end()) {
        const Entry& entry = sprites_[static_cast<size_t>(it->second)];
        return {it->second, entry.width, entry.height};
    }
    auto size = sizes_.find(name);
    if (size == sizes_.end() && !everyNameExists_) {
        // A miss is not remembered, so the name can still be added and loaded later.
        return {};
    }
    const int32_t width = size == sizes_.end() ? 64 : size->second.first;
    const int32_t height = size == sizes_.end() ? 64 : size->second.second;
    const auto id = static_cast<int32_t>(sprites_.size());
    sprites_.push_back({name, width, height});
    loaded_[name] = id;
    return {id, width, height};
}

std::string HeadlessSpriteCatalog::NameOf(Sprite sprite) const {
    if (sprite.id < 0 || sprite.id >= static_cast<int32_t>(sprites_.size())) {
        return {};
    }
    return sprites_[static_cast<size_t>(sprite.id)].name;
}

}  // namespace bingo
