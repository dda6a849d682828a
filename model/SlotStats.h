#pragma once

#include <array>
#include <cstdint>

#include "model/SlotConf.h"

namespace bingo {

/// Payout counters since the game object was created; never persisted.
struct SlotStats {
    uint32_t jackpot1Count = 0;
    /// Hands whose thirty balls won nothing on any open card.
    uint32_t noPrizeHand = 0;
    int64_t creditIn = 0;
    int64_t creditOut = 0;
    int64_t creditOutJackpot = 0;
    int64_t extraBought = 0;
    /// Per prize kind, added after every evaluation of a hand, so a lasting win counts again.
    std::array<int64_t, SlotConf::KindCount> prizeCount{};
};

}  // namespace bingo
