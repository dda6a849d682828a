#pragma once

#include <cstdint>
#include <string>

#include "play/HandRecord.h"

namespace bingo {

/// When automatic play stops by itself, beside the extra-ball limit. Every rule is off by
/// default, so automatic play runs until a press stops it, as it always has.
struct AutoStopRules {
    /// Stop once this many hands have been played (0: no count).
    int32_t afterHands = 0;
    /// Stop after a hand that won at least this many credits (0: off).
    int64_t winAtLeast = 0;
    /// Stop once the balance is below this (0: off).
    int64_t balanceBelow = 0;
    /// Stop after a hand that won the jackpot.
    bool onJackpot = false;
    /// The most automatic play pays for one extra ball (below 0: no limit); a dearer ball
    /// closes the hand instead.
    int32_t extraPriceMax = -1;
};

/// The rules and the count of one run of automatic play.
class AutoStop {
public:
    AutoStopRules rules;

    /// A run of automatic play begins: the hand count starts again.
    void Begin();
    /// After a hand of automatic play has closed: true when automatic play must stop now.
    bool StopsAfter(const HandRecord& hand, int64_t balance);
    /// True when automatic play may buy an extra ball at price.
    bool MayBuy(int32_t price) const;
    /// Hands still to play when a count is set, else -1.
    int32_t HandsLeft() const { return rules.afterHands > 0 ? handsLeft_ : -1; }
    /// The automatic-play label: "AUTO", with the hands left when a count is set.
    std::string Label() const;

private:
    int32_t handsLeft_ = 0;
};

}  // namespace bingo
