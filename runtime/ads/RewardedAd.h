#pragma once

#include "runtime/ads/Ad.h"
#include "runtime/ads/Reward.h"

namespace bingo {

/// A full-screen video that earns the player a reward once watched to the end.
class RewardedAd : public Ad {
public:
    /// Plays the video over the application; nothing when not loaded.
    virtual void Show() = 0;

    /// Raised when the player has watched enough to earn the reward.
    AdEvent<Reward> OnUserEarnedReward;
    /// Raised once the player has closed the video.
    AdEvent<AdEventArgs> OnAdClosed;
};

}  // namespace bingo
