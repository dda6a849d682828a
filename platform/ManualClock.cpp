#include "platform/ManualClock.h"

#include "platform/SystemClock.h"

namespace bingo {

LocalTime ManualClock::LocalNow() {
    return CivilFromUnix(now_ + offset_);
}

}  // namespace bingo
