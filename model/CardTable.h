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
};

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

/// The evaluation of one card at bet 1 for each of its 32768 mark sets, so that evaluating a
/// card is a look-up. An entry packs, from bit 0: the paid set's index (6 bits), the good
/// set's index (11 bits), the counted good patterns (19 bits, maskMaskGoodId), the cells they
/// miss (15 bits, maskGood) and their prize kinds (12 bits, maskGoodId).
struct CardTable {
    static constexpr int kMarkSets = 32768;
    static constexpr int kPaidSets = 64;
    static constexpr int kGoodSets = 2048;

    static constexpr uint32_t PaidIndex(uint64_t e) { return static_cast<uint32_t>(e) & 0x3F; }
    static constexpr uint32_t GoodIndex(uint64_t e) {
        return static_cast<uint32_t>(e >> 6) & 0x7FF;
    }
    static constexpr uint32_t GoodPatterns(uint64_t e) {
        return static_cast<uint32_t>(e >> 17) & 0x7FFFF;
    }
    static constexpr uint32_t GoodCells(uint64_t e) {
        return static_cast<uint32_t>(e >> 36) & 0x7FFF;
    }
    static constexpr uint32_t GoodKinds(uint64_t e) {
        return static_cast<uint32_t>(e >> 51) & 0xFFF;
    }

    std::array<uint64_t, kMarkSets> entries{};
    std::array<PaidSet, kPaidSets> paid{};
    std::array<GoodSet, kGoodSets> good{};
    int paidCount = 0;
    int goodCount = 0;
};

/// Built at compile time from the pattern and prize tables.
extern const CardTable kCardTable;

}  // namespace bingo
