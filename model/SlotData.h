#pragma once

#include <array>
#include <cstdint>

#include "model/BingoCardData.h"
#include "model/SlotState.h"

namespace bingo {

/// The state of the machine. Only credit, jackpot1 and lastFreeCreditCan are persisted.
struct SlotData {
    /// Balance in credits; below zero only while an extra ball is paid out of a pending prize.
    int32_t credit = 0;
    /// Pending prize of the open hand, paid into credit when the hand closes.
    uint32_t prize = 0;
    /// Ball order: the 60 card numbers; 0-29 the hand, 30-40 the extra balls in order.
    std::array<uint8_t, 60> balls{};
    std::array<BingoCardData, 4> card{};
    /// Progressive jackpot in units; 2500 units pay one credit.
    uint32_t jackpot1 = 0;
    uint32_t hands = 0;
    /// Unix seconds from which the next free top-up may be taken; 0 is not set.
    int64_t lastFreeCreditCan = 0;
    SlotState state = SlotState::BET;
    uint8_t bet = 0;
    uint8_t cardOpen = 0;
    uint32_t ballCount = 0;
};

}  // namespace bingo
