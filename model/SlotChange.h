#pragma once

#include <cstdint>

namespace bingo {

/// What the last Play, BuyExtra or StopExtra did to the balance, so that a screen can show
/// the money arriving step by step without working it out again.
struct SlotChange {
    /// The balance after the stake or the extra ball's price was taken, before anything was
    /// paid into it.
    int32_t creditBefore = 0;
    /// Credits of the jackpot paid; only Play pays one.
    uint32_t jackpotPaid = 0;
    /// Credits of the hand's prize paid, when the operation closed the hand; 0 while it stays
    /// open.
    uint32_t prizePaid = 0;
};

}  // namespace bingo
