/*
 * Splits a fractional step into whole seconds and a carried remainder: 0.75 held plus 0.5 moves
 * now_ by 1 and keeps 0.25.
 */
#include "platform/ManualClock.h"

#include <cmath>

#include "platform/SystemClock.h"

namespace bingo {

void ManualClock::AdvanceSeconds(double seconds) {
    const double total = fraction_ + seconds;
    const double whole = std::floor(total);
    now_ += static_cast<int64_t>(whole);
    fraction_ = total - whole;
}

LocalTime ManualClock::LocalNow() {
    return CivilFromUnix(now_ + offset_);
}

}  // namespace bingo
