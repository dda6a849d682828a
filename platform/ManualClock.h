#pragma once

#include "platform/Clock.h"

namespace bingo {

/// A clock that stands still until told otherwise; local time is UTC plus a set offset.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t now = 0, int32_t utcOffsetSeconds = 0)
        : now_(now), offset_(utcOffsetSeconds) {}

    int64_t Now() override { return now_; }
    LocalTime LocalNow() override;

    void Set(int64_t now) { now_ = now; }
    void Advance(int64_t seconds) { now_ += seconds; }

private:
    int64_t now_;
    int32_t offset_;
};

}  // namespace bingo
