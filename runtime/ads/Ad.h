#pragma once

#include <string>

#include "runtime/ads/AdErrorEventArgs.h"
#include "runtime/ads/AdEvent.h"
#include "runtime/ads/AdEventArgs.h"
#include "runtime/ads/AdRequest.h"

namespace bingo {

/// One advert object of a network, for one advert unit. Loads in the background; its events
/// arrive on the main thread. Main thread only. Dropping the object drops its pending events.
class Ad {
public:
    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    /// The advert unit identifier it was created for.
    virtual const std::string& UnitId() const = 0;

    /// Starts loading; OnAdLoaded or OnAdFailedToLoad follows in a later frame.
    virtual void LoadAd(const AdRequest& request) = 0;

    /// True when a load has succeeded and the advert can be shown.
    virtual bool IsLoaded() const = 0;

    AdEvent<AdEventArgs> OnAdLoaded;
    AdEvent<AdErrorEventArgs> OnAdFailedToLoad;

protected:
    Ad() = default;
};

}  // namespace bingo
