#pragma once

#include <array>
#include <cstdint>

#include "model/SlotConf.h"

namespace bingo {

/// One hand as it was played, for the recall of recent hands: enough to show it again with
/// the cards marked as they ended.
struct HandRecord {
    /// Unix seconds when the hand started.
    int64_t time = 0;
    uint8_t bet = 0;
    uint8_t cardOpen = 0;
    /// The four cards' numbers, card by card, cells in card order.
    std::array<std::array<uint8_t, 15>, SlotConf::CardMax> cards{};
    /// The balls drawn, in order: the thirty and every extra ball bought.
    std::array<uint8_t, SlotConf::BallsMax> balls{};
    uint8_t ballCount = 0;
    /// What each extra ball cost, in the order bought.
    std::array<int32_t, SlotConf::BallsMax - SlotConf::HandBalls> extraPrices{};
    uint8_t extraCount = 0;
    /// Per card, the patterns it was paid for when the hand closed.
    std::array<uint32_t, SlotConf::CardMax> paidPatterns{};
    /// Credits staked on the hand (open cards times bet), without the extra balls.
    int32_t stake = 0;
    /// The prize paid when the hand closed, and the jackpot paid at its start.
    uint32_t prize = 0;
    uint32_t jackpot = 0;

    /// Stake and extra balls together.
    int64_t Cost() const;
    /// Prize and jackpot together.
    int64_t Win() const { return static_cast<int64_t>(prize) + jackpot; }

    friend bool operator==(const HandRecord&, const HandRecord&) = default;
};

}  // namespace bingo
