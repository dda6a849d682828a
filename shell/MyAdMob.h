#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Services.h"
#include "play/AdvertGate.h"
#include "runtime/ScreenObject.h"
#include "runtime/ads/AdNetwork.h"
#include "runtime/ads/Reward.h"

namespace bingo {

class Slot;

/// The advert manager and the only user of the advertising network: loads the banner, the
/// interstitial and the rewarded video, shows and hides them on request, counts hands
/// between interstitials and turns a watched video into credits. Main thread only; the
/// network delivers its events there.
class MyAdMob : public ScreenObject, public AdvertGate {
public:
    /// The advert unit identifiers a deployment provides.
    struct Settings {
        std::string bannerUnitId = "videobingo-banner";
        std::string interstitialUnitId = "videobingo-interstitial";
        std::string rewardedUnitId = "videobingo-rewarded";
    };

    /// network, and the services' clock and log, are not owned and must outlive the manager.
    MyAdMob(AdNetwork& network, const Services& services, Settings settings);
    /// With the built-in advert units.
    MyAdMob(AdNetwork& network, const Services& services);
    /// A copy shares the network and settings but starts uninitialised with no adverts: an
    /// advert object belongs to one manager.
    MyAdMob(const MyAdMob& other);

    int32_t handsPlayedSinceInterstitial = 0;
    const int32_t handsNeedToInterstitial = 28;
    std::unique_ptr<BannerView> bannerView;
    std::unique_ptr<InterstitialAd> interstitial;
    std::unique_ptr<RewardedAd> rewardedAd;
    /// When the last interstitial was shown, in the clock's steady seconds: a fraction of a
    /// second counts, and a change of the wall clock (summer time) does not.
    double lastInterstitiaTime = 0.0;
    /// Receives the credits of a watched video; not owned.
    Slot* slot = nullptr;
    bool initied = false;
    bool bannerShow = false;

    void OnCreate() override;

    void Init();

    void RequestBanner();
    void ShowBanner();
    void HideBanner();

    void RequestInterstitial() override;
    void PrepareInterstitial();
    bool HasInterstitial() const override;
    /// Shows a loaded interstitial and resets the count (true); otherwise requests one.
    bool ShowInterstitial() override;
    /// Seconds since the last interstitial was shown.
    float LastInterstitialTime() const;
    int32_t GetHandsNeedToInterstitial() const override;
    int32_t GetHandsPlayedSinceInterstitial() const override;
    void AddHandPlayedSinceInterstitial() override;

    /// Always replaces the rewarded video with a fresh one and loads it.
    void RequestReward();
    bool HasVideoReward() const;
    /// Shows a loaded rewarded video; 0 in every case.
    int32_t ShowVideoReward();
    void SetSlot(Slot* s);

    void HandleInterstitialClosed(Ad& sender, const AdEventArgs& args);
    /// Mutes (or unmutes) the adverts' sounds with the game's.
    void SetMuted(bool muted);
    /// Pays the game's own reward amount; the network's type and amount are ignored.
    void HandleUserEarnedReward(Ad& sender, const Reward& reward);
    void HandleRewardedAdClosed(Ad& sender, const AdEventArgs& args);

private:
    AdNetwork* network_;
    Clock* clock_;
    DebugLog* log_;
    Settings settings_;
};

}  // namespace bingo
