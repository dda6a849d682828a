/*
 * Checks the arithmetic that decides how long a loop waits after a frame, with times passed in as
 * numbers so that nothing really sleeps. After chooses between waiting out the frame and a longer
 * sleep, and CatchUp tells how much of a sleep to make up for once input ends it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "runtime/sdl/FramePacer.h"

namespace bingo {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kNever = std::numeric_limits<double>::infinity();

TEST(FramePacer, WaitsOutTheFrameOrSleepsToTheFrameWhereSomethingIsDue) {
    struct Case {
        const char* what;
        double spent;
        bool presented;
        double quiet;
        double wait;
        bool sleep;
    };
    // A sleep ends on a whole frame counted from the frame's start: 2.5 frames round up to 3, less
    // the time spent. It is capped at 15 frames, even for an infinite quiet time. A present that
    // waited cancels the short wait but not a sleep.
    const Case cases[] = {
        {"something may change next frame", 0.004, false, 0.0, kFrame - 0.004, false},
        {"the present waited for the display", 0.004, true, 0.0, 0.0, false},
        {"a frame took longer than a frame", 0.030, false, 0.0, 0.0, false},
        {"due within the next frame", 0.004, false, kFrame, kFrame - 0.004, false},
        // Three frames' time from now: the frame a loop that never slept would have met it in.
        {"due in three frames", 0.004, false, 3 * kFrame, 3 * kFrame - 0.004, true},
        {"due in two and a half frames", 0.004, false, 2.5 * kFrame, 3 * kFrame - 0.004, true},
        {"due in 0.2 s, the present waited", 0.002, true, 0.2, 12 * kFrame - 0.002, true},
        {"nothing due: the longest sleep", 0.002, false, kNever, 15 * kFrame - 0.002, true},
        {"due after the longest sleep", 0.002, false, 3.0, 15 * kFrame - 0.002, true},
    };
    const FramePacer pacer(kFrame);
    for (const Case& c : cases) {
        const FramePacer::Wait wait = pacer.After(c.spent, c.presented, c.quiet);
        EXPECT_NEAR(wait.seconds, c.wait, 1e-9) << c.what;
        EXPECT_EQ(wait.sleep, c.sleep) << c.what;
    }
}

TEST(FramePacer, InputAfterASleepLeavesOneFrameForItself) {
    const FramePacer pacer(kFrame);
    EXPECT_EQ(pacer.CatchUp(0.5 * kFrame), 0.0);  // no whole frame slept through
    EXPECT_EQ(pacer.CatchUp(1.5 * kFrame), 0.0);
    // 0.2 s is twelve frames; one is left for the input, so eleven are caught up.
    EXPECT_NEAR(pacer.CatchUp(0.2), 0.2 - kFrame, 1e-12);
}

}  // namespace
}  // namespace bingo
