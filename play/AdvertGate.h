#pragma once

#include <cstdint>

namespace bingo {

/// What the play controller asks of the advert manager before a hand starts: the hand count
/// since the last interstitial, and the interstitial itself. The advert manager lives in the
/// shell, above the play screen, so the play screen sees it only through this interface.
class AdvertGate {
public:
    virtual ~AdvertGate() = default;

    /// Hands counted since the last interstitial was shown.
    virtual int32_t GetHandsPlayedSinceInterstitial() const = 0;
    /// Counts one more hand.
    virtual void AddHandPlayedSinceInterstitial() = 0;
    /// The count at which an interstitial is due.
    virtual int32_t GetHandsNeedToInterstitial() const = 0;
    /// Starts loading an interstitial unless one is loaded.
    virtual void RequestInterstitial() = 0;
    /// An interstitial exists and is loaded.
    virtual bool HasInterstitial() const = 0;
    /// Shows a loaded interstitial and resets the count (true); else requests one (false).
    virtual bool ShowInterstitial() = 0;
};

}  // namespace bingo
