#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/SpriteCatalog.h"

namespace bingo {

/// A sprite catalogue without files: a name exists when it was added (or when every name
/// is set to exist), so tests can leave chosen sprites missing.
class HeadlessSpriteCatalog final : public SpriteCatalog {
public:
    explicit HeadlessSpriteCatalog(bool everyNameExists = false)
        : everyNameExists_(everyNameExists) {}

    /// Makes name loadable with the given size in pixels.
    void AddSprite(const std::string& name, int32_t width = 64, int32_t height = 64);
    void SetEveryNameExists(bool on) { everyNameExists_ = on; }

    Sprite Load(const std::string& name) override;

    /// The name a handle was loaded under; empty for an empty or foreign handle.
    std::string NameOf(Sprite sprite) const;
    /// Every Load call so far, found or not.
    int32_t LoadCount() const { return loads_; }

private:
    struct Entry {
        std::string name;
        int32_t width;
        int32_t height;
    };

    bool everyNameExists_;
    std::map<std::string, std::pair<int32_t, int32_t>> sizes_;  // added names
    std::map<std::string, int32_t> loaded_;
    std::vector<Entry> sprites_;
    int32_t loads_ = 0;
};

}  // namespace bingo
