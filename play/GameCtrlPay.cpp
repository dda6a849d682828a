/*
 * Counts a jackpot and then a prize into the displayed credit, step by step. The credit in
 * slot.data already holds the full amount and is not changed here: each sequence shows it less
 * what is still to be counted, and so ends on the true balance. jackpotPaying makes the prize wait
 * for the jackpot, and prizePaying stays up until the prize is done.
 */
#include <algorithm>
#include <cstdint>

#include "play/GameCtrl.h"

namespace bingo {
namespace {

constexpr float kPayFirstWait = 0.1f;
// The wait shrinks before it is first used: 0.09, 0.08, 0.07, 0.06, then 0.05 for the rest.
constexpr float kPayWaitStep = 0.01f;
constexpr float kPayWaitMin = 0.05f;
constexpr float kJackpotPoll = 0.1f;
constexpr float kFanfareStep = 0.1f;
constexpr int32_t kFanfareSteps = 20;
constexpr float kJackpotStepWait = 0.03f;
// The jackpot count-up moves one more bet per step every this many steps.
constexpr int32_t kJackpotGrowEvery = 25;

}  // namespace

void GameCtrl::StartAnimePay() {
    prizePaying = true;
    paySequence = StartSequence(animePrizePay(static_cast<int32_t>(slot.result.prizeTotal)));
}

// prizeValue is what remains to be counted. With credit 500, a prize of 25 and a bet of 10, it
// goes 15, 5, 0 and the display shows 485, 495, 500.
Sequence GameCtrl::animePrizePay(int32_t prizeValue) {
    // A bet of 0 only exists before the game object is initialised; it must not stall here.
    const int32_t pass = std::max<int32_t>(slot.data.bet, 1);
    float waitTime = kPayFirstWait;
    while (jackpotPaying) {
        co_await Wait(kJackpotPoll);
    }
    for (;;) {
        if (prizeValue <= 0) {
            fastPay = false;
            prizePaying = false;
            co_return;
        }
        if (audioCtrl != nullptr) {
            PlayClip(audioCtrl->sndPay);
        }
        prizeValue = std::max(prizeValue - pass, 0);
        // Read at every step, so a request made during the count skips straight to the full
        // credit.
        if (fastPay) {
            if (audioCtrl != nullptr) {
                PlayClip(audioCtrl->sndPay);
            }
            prizeValue = 0;
        }
        UpdateDisplay(slot.data.credit - prizeValue, static_cast<uint32_t>(prizeValue));
        if (bigDisplay != nullptr) {
            bigDisplay->SetPay(static_cast<uint32_t>(prizeValue));
        }
        waitTime = std::max(waitTime - kPayWaitStep, kPayWaitMin);
        co_await Wait(waitTime);
    }
}

Sequence GameCtrl::animeJackpot() {
    auto jack = static_cast<int32_t>(slot.result.jackpot1);
    // Starts at two bets per step and grows: with a bet of 5 the first 25 steps count 10 each, the
    // next 25 count 15.
    int32_t pass = 2 * std::max<int32_t>(slot.data.bet, 1);
    int32_t frame = 0;
    if (audioCtrl != nullptr) {
        PlayClip(audioCtrl->sndJackpotWin);
    }
    if (jackpotWin != nullptr) {
        jackpotWin->Show();
    }
    // Twenty waits of 0.1 hold the count back for about two seconds.
    for (int32_t i = 0; i < kFanfareSteps; ++i) {
        co_await Wait(kFanfareStep);
    }
    for (;;) {
        if (jack <= 0) {
            if (jackpotWin != nullptr) {
                jackpotWin->Hide();
            }
            jackpotPaying = false;
            co_return;
        }
        if (audioCtrl != nullptr) {
            PlayClip(audioCtrl->sndPay);
        }
        jack = std::max(jack - pass, 0);
        UpdateDisplay(slot.data.credit - jack, slot.result.prizeTotal);
        co_await Wait(kJackpotStepWait);
        ++frame;
        if (frame % kJackpotGrowEvery == 0) {
            pass += slot.data.bet;
        }
    }
}

void GameCtrl::StopCardAnimation() {
    for (BingoCard* card : bingoCards) {
        if (card != nullptr) {
            card->doAnimation = false;
        }
    }
}

}  // namespace bingo
