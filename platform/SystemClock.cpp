/*
 * Reads the system clocks and turns seconds since the epoch into calendar fields. Local time comes
 * from the C library's zone rules, with plain UTC arithmetic as the fallback. The wall clock can
 * jump when the system time is set; the steady clock cannot, but its origin is arbitrary, so only
 * differences between its readings mean anything.
 */
#include "platform/SystemClock.h"

#include <chrono>
#include <ctime>

namespace bingo {

int64_t SystemClock::Now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

LocalTime SystemClock::LocalNow() {
    const std::time_t now = static_cast<std::time_t>(Now());
    const std::optional<std::tm> local = LocalCalendar(now);
    if (!local) {
        return CivilFromUnix(Now());
    }
    const std::tm& parts = *local;
    // A tm counts years from 1900 and months from 0.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

std::optional<std::tm> LocalCalendar(std::time_t t) {
    std::tm parts{};
#if defined(BINGO_HAVE_LOCALTIME_R)
    if (localtime_r(&t, &parts) == nullptr) {
        return std::nullopt;
    }
#elif defined(_WIN32)
    if (localtime_s(&parts, &t) != 0) {
        return std::nullopt;
    }
#else
    // No thread-safe form: the game asks for the time on its main thread only.
    const std::tm* shared = std::localtime(&t);
    if (shared == nullptr) {
        return std::nullopt;
    }
    parts = *shared;
#endif
    return parts;
}

LocalTime CivilFromUnix(int64_t seconds) {
    // Days-from-civil inverse (proleptic Gregorian), valid for any 64-bit day count we meet.
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Division truncates toward zero, so times before 1970 leave a negative rest: -1 gives day 0
    // and rest -1, which becomes day -1 and rest 86399, or 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Moves day 0 back to 1 March of year 0, so that a leap day is the last day of its counted
    // year.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March: day 306 gives mp = 1532 / 153 = 10, which is January, day 306 - 306
    // + 1 = 1, of the next civil year.
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int32_t>(year),
            static_cast<int32_t>(month),
            static_cast<int32_t>(day),
            static_cast<int32_t>(rest / 3600),
            static_cast<int32_t>(rest / 60 % 60),
            static_cast<int32_t>(rest % 60)};
}

}  // namespace bingo
