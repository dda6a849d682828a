#pragma once

#include <ctime>
#include <optional>

#include "platform/Clock.h"

namespace bingo {

/// The system's wall clock and time zone.
class SystemClock final : public Clock {
public:
    int64_t Now() override;
    LocalTime LocalNow() override;
    double SteadySeconds() override;
};

/// The local calendar time of t in the system's time zone, or nothing when it has none; safe
/// from any thread (localtime_r where the system has it, localtime_s on Windows).
std::optional<std::tm> LocalCalendar(std::time_t t);

/// Breaks Unix seconds into a calendar date and time of day (UTC).
LocalTime CivilFromUnix(int64_t seconds);

}  // namespace bingo
