#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "assets/AssetNames.h"
#include "assets/Image.h"

namespace bingo::assets {

// Draws every sprite of AssetNames.h by name. Pattern overlays follow the card
// masks given at construction (bit i = cell i, row i / 5 from the top).
class SpriteArt {
public:
    explicit SpriteArt(const std::array<std::uint32_t, kPatternCount>& patternMasks);

    // The picture for `name`, or nothing for a name this generator does not know.
    std::optional<Image> draw(std::string_view name) const;

    // Colour of ball group 0..8 (numbers 1-9, 10-18, ...); groups 3, 5 and 7 are dark.
    static Rgba ballColour(int group);

private:
    Image patternOverlay(int pattern, bool paid) const;

    std::array<std::uint32_t, kPatternCount> masks_;
};

}  // namespace bingo::assets
