#include "play/GameCtrl.h"

namespace bingo {
namespace {

// An interstitial is requested this many hands before it is due, so it has time to load.
constexpr int32_t kRequestAhead = 4;
constexpr float kLaterCountdownStep = 0.75f;
constexpr float kLastDigitWait = 0.5f;

}  // namespace

void GameCtrl::IncriaseInterstitial() {
    if (admob == nullptr) {
        return;
    }
    if (admob->GetHandsPlayedSinceInterstitial() ==
        admob->GetHandsNeedToInterstitial() - kRequestAhead) {
        admob->RequestInterstitial();
    }
    admob->AddHandPlayedSinceInterstitial();
}

bool GameCtrl::CheckInterstitial() {
    if (admob == nullptr) {
        return false;
    }
    if (admob->GetHandsPlayedSinceInterstitial() < admob->GetHandsNeedToInterstitial()) {
        IncriaseInterstitial();
        return false;
    }
    if (!admob->HasInterstitial()) {
        return false;
    }
    StopAutoGame();
    adSequence = StartSequence(InterstitialCounter());
    return true;
}

Sequence GameCtrl::InterstitialCounter() {
    Element* panel = AdPanel();
    auto show = [this](const char* digit) { SetCounterText(adCounter, digit); };
    adWaitOn = true;
    if (panel != nullptr) {
        panel->Show();
    }
    show("3");
    co_await Wait(adWaitTime);
    show("2");
    co_await Wait(adWaitTime);
    show("1");
    co_await Wait(adWaitTime);
    show("0");
    adWaitTime = kLaterCountdownStep;
    co_await Wait(kLastDigitWait);
    if (panel != nullptr) {
        panel->Hide();
    }
    if (admob != nullptr) {
        admob->ShowInterstitial();
    }
    adWaitOn = false;
}

}  // namespace bingo
