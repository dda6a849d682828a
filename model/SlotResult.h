#pragma once

#include <array>
#include <cstdint>

#include "model/BingoCardResult.h"
#include "model/SlotConf.h"

namespace bingo {

/// The evaluation of the open cards for a number of balls: a value, so a copy is a snapshot.
/// Closed cards keep only maskMark.
struct SlotResult {
    std::array<BingoCardResult, 4> cards{};
    /// Per prize kind, union over the open cards of the missing cells of counted good patterns.
    std::array<uint32_t, SlotConf::KindCount> maskPrizeGood{};
    /// Per prize kind, counted good patterns; only with the extra switch on.
    std::array<uint32_t, SlotConf::KindCount> goodCount{};
    /// Per prize kind, paid patterns.
    std::array<uint32_t, SlotConf::KindCount> prizeCount{};
    uint32_t prizeTotal = 0;
    uint32_t maskMaskId = 0;
    /// What the cards could win with the next ball; only with the extra switch on.
    uint32_t goodTotal = 0;
    /// 0 none; 1 a full card may take the jackpot; after Play, the jackpot paid in credits.
    uint32_t jackpot1 = 0;
};

}  // namespace bingo
