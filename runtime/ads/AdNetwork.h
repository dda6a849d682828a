#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/ads/AdPosition.h"
#include "runtime/ads/AdSize.h"
#include "runtime/ads/BannerView.h"
#include "runtime/ads/InterstitialAd.h"
#include "runtime/ads/RewardedAd.h"

namespace bingo {

/// An advertising network: makes the advert objects of the three formats. Main thread only;
/// every event and completion reaches the caller on the main thread, never inside the call
/// that caused it.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    /// Starts the network; onComplete runs in a later frame. Adverts may be made at once.
    virtual void Initialize(std::function<void()> onComplete) = 0;

    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;

    /// Silences (or lets sound again) every advert's sound, as the game's mute asks.
    virtual void SetApplicationMuted(bool muted) { static_cast<void>(muted); }
};

}  // namespace bingo
