#pragma once

#include <array>
#include <cstdint>

namespace bingo {

/// What the paid patterns of a card give, the same for every mark set that pays them.
struct PaidSet {
    /// Paid patterns per prize kind, four bits a kind (kind k at bit 4k).
    uint64_t kindCounts = 0;
    /// Bit set over patterns (a card's maskMaskId).
    uint32_t patterns = 0;
    /// Union of their cells (maskPrize).
    uint16_t cells = 0;
    /// Bit set over prize kinds (maskPrizeId).
    uint16_t kinds = 0;
    /// Credits at bet 1.
    uint16_t prize = 0;
    /// 1 when a paid pattern may lose a ball to the extra positions.
    uint16_t steerable = 0;
    /// A card record's first eight fields as these patterns fill them, the prize at bet 1;
    /// 0 where the marks and the good patterns go, so that vector paths write them at once.
    alignas(32) std::array<uint32_t, 8> header{};
};

}  // namespace bingo
