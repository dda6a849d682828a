#pragma once

#include "platform/Clock.h"

namespace bingo {

/// A clock that stands still until told otherwise; local time is UTC plus a set offset. Its
/// steady seconds are the same time with its fraction of a second.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t now = 0, int32_t utcOffsetSeconds = 0)
        : now_(now), offset_(utcOffsetSeconds) {}

    int64_t Now() override { return now_; }
    LocalTime LocalNow() override;
    double SteadySeconds() override { return static_cast<double>(now_) + fraction_; }

    void Set(int64_t now) {
        now_ = now;
        fraction_ = 0.0;
    }
    void Advance(int64_t seconds) { now_ += seconds; }
    /// Moves on by a time that need not be whole seconds (0 or more).
    void AdvanceSeconds(double seconds);

private:
    int64_t now_;
    int32_t offset_;
    double fraction_ = 0.0;  // 0 to below 1
};

}  // namespace bingo
