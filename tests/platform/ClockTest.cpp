/*
 * Checks the calendar conversion against fixed moments, and holds the two clocks to their rules:
 * the manual clock moves by exactly what it is given, and the system clock's steady count does not
 * step back.
 */
#include <gtest/gtest.h>

#include "platform/ManualClock.h"
#include "platform/SystemClock.h"

namespace bingo {
namespace {

struct CivilCase {
    int64_t unix;
    LocalTime expected;
};

TEST(Clock, CivilFromUnixTable) {
    // 4294967295 is the largest unsigned 32-bit value and needs the 64-bit field, while -1 must
    // borrow from the day before and give 23:59:59, not a negative second.
    const CivilCase cases[] = {
        {0, {1970, 1, 1, 0, 0, 0}},
        {951782400, {2000, 2, 29, 0, 0, 0}},
        {4294967295, {2106, 2, 7, 6, 28, 15}},
        {-1, {1969, 12, 31, 23, 59, 59}},
    };
    for (const CivilCase& c : cases) {
        const LocalTime t = CivilFromUnix(c.unix);
        EXPECT_EQ(std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second),
                  std::tie(c.expected.year, c.expected.month, c.expected.day, c.expected.hour,
                           c.expected.minute, c.expected.second))
            << c.unix;
    }
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
    ManualClock clock(1000, 3600);
    EXPECT_EQ(clock.Now(), 1000);
    clock.Advance(43200);
    EXPECT_EQ(clock.Now(), 44200);
    EXPECT_EQ(clock.LocalNow().hour, 13);  // 12:16:40 UTC plus one hour
    clock.Set(0);
    EXPECT_EQ(clock.Now(), 0);
}

TEST(Clock, ManualClockKeepsTheFractionOfASecond) {
    ManualClock clock(100);
    clock.AdvanceSeconds(18.75);
    EXPECT_EQ(clock.Now(), 118);  // whole seconds carried into the wall clock
    EXPECT_DOUBLE_EQ(clock.SteadySeconds(), 118.75);
    clock.AdvanceSeconds(0.5);
    // 118.75 + 0.5 = 119.25, so the kept 0.75 is what lifts the wall clock from 118 to 119.
    EXPECT_EQ(clock.Now(), 119);
    EXPECT_DOUBLE_EQ(clock.SteadySeconds(), 119.25);
}

TEST(Clock, SystemClockIsAfter2024AndItsSteadySecondsNeverRunBack) {
    SystemClock clock;
    EXPECT_GT(clock.Now(), 1704067200);
    const double first = clock.SteadySeconds();
    EXPECT_GE(clock.SteadySeconds(), first);
}

}  // namespace
}  // namespace bingo
