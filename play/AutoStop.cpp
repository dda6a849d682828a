/*
 * Counts down the hands of a run of automatic play and tests each closed hand against the rules,
 * any one of which is enough to stop.
 */
#include "play/AutoStop.h"

namespace bingo {

void AutoStop::Begin() {
    handsLeft_ = rules.afterHands;
}

bool AutoStop::StopsAfter(const HandRecord& hand, int64_t balance) {
    bool stop = false;
    if (rules.afterHands > 0) {
        // With afterHands 3, Begin sets 3 and the calls leave 2, 1 and 0, the third one stopping.
        // The floor at 0 keeps further calls stopping too.
        handsLeft_ = handsLeft_ > 0 ? handsLeft_ - 1 : 0;
        stop = handsLeft_ == 0;
    }
    stop = stop || (rules.winAtLeast > 0 && hand.Win() >= rules.winAtLeast);
    stop = stop || (rules.balanceBelow > 0 && balance < rules.balanceBelow);
    stop = stop || (rules.onJackpot && hand.jackpot > 0);
    return stop;
}

bool AutoStop::MayBuy(int32_t price) const {
    return rules.extraPriceMax < 0 || price <= rules.extraPriceMax;
}

std::string AutoStop::Label() const {
    return HandsLeft() < 0 ? std::string("AUTO") : "AUTO " + std::to_string(HandsLeft());
}

}  // namespace bingo
