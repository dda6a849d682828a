#pragma once

#include <memory>
#include <string>

#include "runtime/ads/AdNetwork.h"
#include "runtime/ads/StandInAdOverlay.h"
#include "runtime/ads/StandInAdSettings.h"

namespace bingo {

class Element;
class SpriteCatalog;
class Stage;

/// An advertising network that never goes over the network: adverts are drawn by the
/// runtime itself in a layer of elements on top of the stage. Loads end after a delay of
/// frame time (or fail, when told to); every event is posted to the stage's queue, so it
/// reaches its handlers at the start of a later frame on the main thread.
///
/// The layer is appended to the stage's root the first time an advert is made, so build the
/// screens first and the adverts are drawn above them. Destroy the network before the stage.
class StandInAdNetwork final : public AdNetwork {
public:
    explicit StandInAdNetwork(Stage& stage, StandInAdSettings settings = {},
                              SpriteCatalog* sprites = nullptr);
    ~StandInAdNetwork() override;
    StandInAdNetwork(const StandInAdNetwork&) = delete;
    StandInAdNetwork& operator=(const StandInAdNetwork&) = delete;

    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
    /// The stand-in's adverts make no sound; it keeps what it was told, for those who ask.
    void SetApplicationMuted(bool muted) override { muted_ = muted; }
    bool ApplicationMuted() const { return muted_; }

    /// Changeable at any time; a change applies to loads that end afterwards.
    StandInAdSettings& Settings();
    /// The word over the adverts and the language of their products, for the adverts on
    /// screen too.
    void SetLanguage(int32_t language, std::string label);

    /// Appends the advert layer to the stage's root unless it is there already.
    Element& BuildLayer();
    /// The formats' elements; empty records until the layer is built.
    const StandInAdOverlay& Banner() const;
    const StandInAdOverlay& Interstitial() const;
    const StandInAdOverlay& Rewarded() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
    bool muted_ = false;
};

}  // namespace bingo
