#pragma once

#include "runtime/ads/Ad.h"

namespace bingo {

/// A full-screen advert the player closes. Loaded from the end of its load until shown.
class InterstitialAd : public Ad {
public:
    /// Covers the application until the player closes it; nothing when not loaded.
    virtual void Show() = 0;

    /// Raised once the player has closed the shown advert.
    AdEvent<AdEventArgs> OnAdClosed;
};

}  // namespace bingo
