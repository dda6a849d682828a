#pragma once

#include <array>
#include <cstdint>

namespace bingo {

/// What the counted good patterns of a card give, with the cells they miss: one cache line.
struct alignas(64) GoodSet {
    /// Per cell, credits at bet 1 of the good patterns that the cell completes; lane 15 is 0.
    std::array<uint16_t, 16> extraWin{};
    /// Per prize kind, the cells missing from its good patterns (maskPrizeGood).
    std::array<uint16_t, 12> kindCells{};
    /// Good patterns per prize kind, four bits a kind: kinds 0 to 7, then 8 to 11.
    uint32_t kindCountsLow = 0;
    uint16_t kindCountsHigh = 0;
    /// Credits at bet 1 of all of them (goodTotal).
    uint16_t value = 0;
};

}  // namespace bingo
