#pragma once

#include "runtime/ads/Ad.h"

namespace bingo {

/// A banner strip. Shown before its load ends, it appears once the load succeeds.
class BannerView : public Ad {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// True between Show and Hide, loaded or not.
    virtual bool IsShowRequested() const = 0;
};

}  // namespace bingo
