#pragma once

#include <array>
#include <cstdint>

#include "model/GoodSet.h"
#include "model/PaidSet.h"

namespace bingo {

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
