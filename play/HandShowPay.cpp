#include <algorithm>
#include <cstdint>

#include "play/GameCtrl.h"
#include "play/HandShow.h"

namespace bingo {
namespace {

constexpr float kPayFirstWait = 0.1f;
constexpr float kPayWaitStep = 0.01f;
constexpr float kPayWaitMin = 0.05f;
constexpr float kFanfareStep = 0.1f;
constexpr int32_t kFanfareSteps = 20;
constexpr float kJackpotStepWait = 0.03f;
// The jackpot count-up moves one more bet per step every this many steps.
constexpr int32_t kJackpotGrowEvery = 25;

// The advert countdown: its first three steps, then every later countdown's.
constexpr float kLaterCountdownStep = 0.75f;
constexpr float kLastDigitWait = 0.5f;

}  // namespace

Sequence HandShow::animePrizePay(int32_t prizeValue) {
    GameCtrl& c = *ctrl_;
    // A bet of 0 only exists before the game object is initialised; it must not stall here.
    const int32_t pass = std::max<int32_t>(c.slot.data.bet, 1);
    float waitTime = kPayFirstWait;
    co_await Finished(jackpot_);  // the prize is counted after the jackpot
    // The banner stands while the count-up runs: what hurries one hurries the other.
    const int32_t total = prizeValue;
    if (c.winShow != nullptr && total > 0) {
        c.winShow->Begin(c.PaidKinds(), static_cast<uint32_t>(total),
                         static_cast<uint32_t>(std::max(c.slot.GetPrice(), 1)));
    }
    for (;;) {
        if (prizeValue <= 0) {
            c.fastPay = false;
            if (c.winShow != nullptr && total > 0) {
                c.winShow->Settle();
            }
            SetPhase(ShowPhase::IDLE);
            co_return;
        }
        if (c.audioCtrl != nullptr) {
            c.PlayClip(c.audioCtrl->sndPay);
        }
        prizeValue = std::max(prizeValue - pass, 0);
        if (c.fastPay) {
            if (c.audioCtrl != nullptr) {
                c.PlayClip(c.audioCtrl->sndPay);
            }
            prizeValue = 0;
        }
        c.UpdateDisplay(ShownCredit(prizeValue), static_cast<uint32_t>(prizeValue));
        if (c.bigDisplay != nullptr) {
            c.bigDisplay->SetPay(static_cast<uint32_t>(prizeValue));
        }

        waitTime = std::max(waitTime - kPayWaitStep, kPayWaitMin);
        co_await Wait(waitTime);
    }
}

Sequence HandShow::animeJackpot() {
    GameCtrl& c = *ctrl_;
    auto jack = static_cast<int32_t>(c.slot.change.jackpotPaid);
    int32_t pass = 2 * std::max<int32_t>(c.slot.data.bet, 1);
    int32_t frame = 0;
    if (c.audioCtrl != nullptr) {
        c.PlayClip(c.audioCtrl->sndJackpotWin);
    }
    if (c.jackpotWin != nullptr) {
        c.jackpotWin->Show();
    }
    // The celebration's counter rolls up with the count-up; during the fanfare it waits.
    const int32_t award = jack;
    if (c.jackpotAmount != nullptr) {
        c.jackpotAmount->Hide();
    }
    for (int32_t i = 0; i < kFanfareSteps; ++i) {
        co_await Wait(kFanfareStep);
    }
    if (c.jackpotAmount != nullptr) {
        c.jackpotAmount->Show();
    }
    for (;;) {
        if (jack <= 0) {
            if (c.jackpotWin != nullptr) {
                c.jackpotWin->Hide();
            }
            jackpotCounting_ = false;
            // A payout that follows goes on; an open extra phase waits for the player again.
            SetPhase(phase_ == ShowPhase::JACKPOT ? ShowPhase::IDLE : phase_);
            co_return;
        }
        if (c.audioCtrl != nullptr) {
            c.PlayClip(c.audioCtrl->sndPay);
        }
        jack = std::max(jack - pass, 0);
        c.UpdateDisplay(ShownCredit(jack), c.slot.result.prizeTotal);
        GameCtrl::SetCounterText(c.jackpotAmount, GroupedNumber(static_cast<uint64_t>(award - jack),
                                                                c.language.GetLanguageId()));
        co_await Wait(kJackpotStepWait);
        ++frame;
        if (frame % kJackpotGrowEvery == 0) {
            pass += c.slot.data.bet;
        }
    }
}

Sequence HandShow::InterstitialCounter() {
    GameCtrl& c = *ctrl_;
    Element* panel = c.AdPanel();
    auto show = [&c](const char* digit) { GameCtrl::SetCounterText(c.adCounter, digit); };
    SetPhase(ShowPhase::COUNTDOWN);
    if (panel != nullptr) {
        panel->Show();
    }
    show("3");
    co_await Wait(c.adWaitTime);
    show("2");
    co_await Wait(c.adWaitTime);
    show("1");
    co_await Wait(c.adWaitTime);
    show("0");
    c.adWaitTime = kLaterCountdownStep;
    co_await Wait(kLastDigitWait);
    if (panel != nullptr) {
        panel->Hide();
    }
    if (c.admob != nullptr) {
        c.admob->ShowInterstitial();
    }
    SetPhase(ShowPhase::IDLE);
}

}  // namespace bingo
