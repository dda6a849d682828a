#pragma once

#include <array>
#include <cstdint>

#include "model/SlotConf.h"

namespace bingo {

/// The hand the game object last played, as far as it has gone: what it staked, paid at its
/// start and paid for each extra ball. Noted at every save and kept with the balance, so that
/// a stopped game shows it again and goes on with it. ballCount 0: no hand to show (none
/// played yet, or the cards were dealt again since).
struct SlotHand {
    /// SlotData.hands once its stake was taken.
    uint32_t number = 0;
    /// Unix seconds when its stake was taken.
    int64_t time = 0;
    /// The bet per card and the open cards it was played with (the player may change them
    /// once it has closed).
    uint8_t bet = 0;
    uint8_t cardOpen = 0;
    int32_t stake = 0;
    uint32_t jackpot = 0;
    /// What each extra ball cost, in the order bought.
    std::array<int32_t, SlotConf::BallsMax - SlotConf::HandBalls> extraPrices{};
    uint8_t extraCount = 0;
    /// The balls out when it was last noted.
    uint32_t ballCount = 0;
    /// The price of the next extra ball when it was last noted: what the next one bought pays.
    int32_t nextPrice = 0;

    friend bool operator==(const SlotHand&, const SlotHand&) = default;
};

}  // namespace bingo
