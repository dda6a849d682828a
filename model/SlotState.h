#pragma once

#include <cstdint>

namespace bingo {

/// Whether a hand is open: BET, none; EXTRA, the thirty balls are out and extra balls are on
/// offer while the hand's prize waits.
enum class SlotState : int32_t {
    BET = 0,
    EXTRA = 1,
};

}  // namespace bingo
