#pragma once

#include "platform/Clock.h"

namespace bingo {

/// The system's wall clock and time zone.
class SystemClock final : public Clock {
public:
    int64_t Now() override;
    LocalTime LocalNow() override;
};

/// Breaks Unix seconds into a calendar date and time of day (UTC).
LocalTime CivilFromUnix(int64_t seconds);

}  // namespace bingo
