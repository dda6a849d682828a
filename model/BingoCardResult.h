#pragma once

#include <array>
#include <cstdint>

namespace bingo {

/// One card's evaluation. Masks are card masks; the ...Id fields are bit sets over prize
/// kinds (maskGoodId, maskPrizeId) or pattern indices (maskMaskId, maskMaskGoodId).
struct BingoCardResult {
    /// Cells that alone are missing from a counted good pattern.
    uint32_t maskGood = 0;
    /// Union of the cells of the paid patterns.
    uint32_t maskPrize = 0;
    /// Cells whose numbers have been drawn.
    uint32_t maskMark = 0;
    /// Credits won on the card.
    uint32_t prize = 0;
    uint32_t maskGoodId = 0;
    /// Bit 0 (the full card) qualifies for the jackpot.
    uint32_t maskPrizeId = 0;
    uint32_t maskMaskId = 0;
    uint32_t maskMaskGoodId = 0;
    /// Per cell, credits of the counted good patterns that the cell would complete; only
    /// filled by an evaluation with the extra switch on.
    std::array<uint32_t, 15> extraWin{};
};

}  // namespace bingo
