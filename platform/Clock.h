#pragma once

#include <cstdint>

namespace bingo {

/// Broken-down local date and time.
struct LocalTime {
    int32_t year = 1970;
    int32_t month = 1;  // 1 to 12
    int32_t day = 1;    // 1 to 31
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};

/// The device's clock.
class Clock {
public:
    virtual ~Clock() = default;

    /// Seconds since 1970-01-01 00:00 UTC.
    virtual int64_t Now() = 0;

    /// The same instant as local date and time.
    virtual LocalTime LocalNow() = 0;

    /// Seconds, with their fraction, from an arbitrary start, on a clock that only runs
    /// forwards: how long ago something happened, whatever the wall clock does meanwhile.
    virtual double SteadySeconds() = 0;
};

}  // namespace bingo
