/*
 * Keeps a banner, an interstitial and a rewarded video ready by creating and loading each through
 * the AdNetwork. Init does its work once, from OnCreate or an earlier ShowBanner, and requests all
 * three. When an interstitial or a rewarded video closes, its handler requests the next, so the
 * caller only has to show them. Those handlers capture this, so the manager must stay at its
 * address while its adverts can raise events.
 */
#include "shell/MyAdMob.h"

#include <utility>

#include "model/Slot.h"

namespace bingo {

MyAdMob::MyAdMob(AdNetwork& network, const Services& services, Settings settings)
    : network_(&network),
      clock_(services.clock),
      log_(services.log),
      settings_(std::move(settings)) {}

MyAdMob::MyAdMob(AdNetwork& network, const Services& services)
    : MyAdMob(network, services, Settings{}) {}

// The adverts are not copied because their handlers point to the other manager. slot stays null
// too, so the copy pays no reward until it is set.
MyAdMob::MyAdMob(const MyAdMob& other)
    : ScreenObject(other),
      network_(other.network_),
      clock_(other.clock_),
      log_(other.log_),
      settings_(other.settings_) {}

void MyAdMob::OnCreate() {
    Init();
}

void MyAdMob::Init() {
    if (initied) {
        return;
    }
    initied = true;
    // The requests need not wait for the network to finish starting.
    network_->Initialize([] {});
    // Until an interstitial has been shown, LastInterstitialTime counts from this moment.
    lastInterstitiaTime = clock_->SteadySeconds();
    RequestBanner();
    RequestInterstitial();
    RequestReward();
}

void MyAdMob::RequestBanner() {
    bannerView = network_->CreateBanner(settings_.bannerUnitId, AdSize::FULL_WIDTH_ADAPTIVE,
                                        AdPosition::BOTTOM);
    if (bannerView) {
        bannerView->LoadAd(AdRequest{});
    }
}

void MyAdMob::ShowBanner() {
    if (bannerShow) {
        return;
    }
    if (!bannerView) {
        // If this runs before OnCreate, Init makes the banner now; the second test covers a
        // network that returned none.
        Init();
        if (!bannerView) {
            return;
        }
    }
    bannerView->Show();
    bannerShow = true;
    log_->Write("Show");
}

void MyAdMob::HideBanner() {
    if (!bannerView) {
        return;
    }
    bannerShow = false;
    bannerView->Hide();
    log_->Write("Hide");
}

void MyAdMob::RequestInterstitial() {
    if (HasInterstitial()) {
        return;
    }
    interstitial = network_->CreateInterstitial(settings_.interstitialUnitId);
    if (!interstitial) {
        return;
    }
    interstitial->OnAdClosed.Subscribe(
        [this](Ad& sender, const AdEventArgs& args) { HandleInterstitialClosed(sender, args); });
    interstitial->LoadAd(AdRequest{});
}

void MyAdMob::PrepareInterstitial() {
    RequestInterstitial();
}

bool MyAdMob::HasInterstitial() const {
    return interstitial && interstitial->IsLoaded();
}

bool MyAdMob::ShowInterstitial() {
    if (!HasInterstitial()) {
        // The advert requested here is for a later call; nothing is shown now and the count is
        // kept.
        RequestInterstitial();
        return false;
    }
    lastInterstitiaTime = clock_->SteadySeconds();
    handsPlayedSinceInterstitial = 0;
    interstitial->Show();
    return true;
}

float MyAdMob::LastInterstitialTime() const {
    // Subtracting in double before narrowing keeps the fraction: 20000000.5 - 20000000.0 gives
    // 0.5, though a float cannot hold the first value.
    return static_cast<float>(clock_->SteadySeconds() - lastInterstitiaTime);
}

int32_t MyAdMob::GetHandsNeedToInterstitial() const {
    return handsNeedToInterstitial;
}

int32_t MyAdMob::GetHandsPlayedSinceInterstitial() const {
    return handsPlayedSinceInterstitial;
}

void MyAdMob::AddHandPlayedSinceInterstitial() {
    ++handsPlayedSinceInterstitial;
}

void MyAdMob::RequestReward() {
    // Assigning drops the former advert with its subscriptions, so both handlers are attached
    // again to each new one.
    rewardedAd = network_->CreateRewardedAd(settings_.rewardedUnitId);
    if (!rewardedAd) {
        return;
    }
    rewardedAd->OnUserEarnedReward.Subscribe(
        [this](Ad& sender, const Reward& reward) { HandleUserEarnedReward(sender, reward); });
    rewardedAd->OnAdClosed.Subscribe(
        [this](Ad& sender, const AdEventArgs& args) { HandleRewardedAdClosed(sender, args); });
    rewardedAd->LoadAd(AdRequest{});
}

bool MyAdMob::HasVideoReward() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

int32_t MyAdMob::ShowVideoReward() {
    if (HasVideoReward()) {
        rewardedAd->Show();
    }
    // The credits do not come back from here; HandleUserEarnedReward pays them when the network
    // reports the reward.
    return 0;
}

void MyAdMob::SetSlot(Slot* s) {
    slot = s;
}

// RequestInterstitial may destroy the advert that raised this event, so sender must not be used
// after that call.
void MyAdMob::HandleInterstitialClosed(Ad& sender, const AdEventArgs& args) {
    (void)sender;
    (void)args;
    log_->Write("reload");
    // The advert just shown no longer counts as loaded, so this loads a fresh one.
    RequestInterstitial();
}

void MyAdMob::HandleUserEarnedReward(Ad& sender, const Reward& reward) {
    (void)sender;
    (void)reward;
    if (slot != nullptr) {
        slot->AddRewardCredit();
    }
}

void MyAdMob::HandleRewardedAdClosed(Ad& sender, const AdEventArgs& args) {
    (void)sender;
    (void)args;
    RequestReward();
}

void MyAdMob::SetMuted(bool muted) {
    if (network_ != nullptr) {
        network_->SetApplicationMuted(muted);
    }
}

}  // namespace bingo
