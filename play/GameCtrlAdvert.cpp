#include "play/GameCtrl.h"

namespace bingo {
namespace {

// An interstitial is requested this many hands before it is due, so it has time to load.
constexpr int32_t kRequestAhead = 4;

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
    show.ShowCountdown();
    return true;
}

}  // namespace bingo
