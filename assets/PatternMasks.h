#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "assets/AssetNames.h"
#include "model/SlotConf.h"

namespace bingo::assets {

// The card mask of every pattern, in pattern order: what the overlays outline.
inline std::array<std::uint32_t, kPatternCount> patternMasks() {
    static_assert(bingo::SlotConf::prizeMask.size() == kPatternCount);
    std::array<std::uint32_t, kPatternCount> masks{};
    for (std::size_t j = 0; j < masks.size(); ++j) {
        masks[j] = bingo::SlotConf::prizeMask[j][0];
    }
    return masks;
}

}  // namespace bingo::assets
