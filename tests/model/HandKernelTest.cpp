#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "model/HandKernel.h"
#include "platform/XoshiroRandom.h"
#include "tests/support/SimdLevels.h"

namespace bingo {
namespace {

class HandKernelTest : public ::testing::TestWithParam<SimdLevel> {};

/// The rule as written: each ball in order exchanged with one drawn from the whole list.
void PlainShuffle(std::array<uint8_t, 60>& balls, XoshiroRandom& random) {
    for (int k = 0; k < 60; ++k) {
        std::swap(balls[k], balls[random.Range(0, 60)]);
    }
}

// The level's batched shuffle against the plain loop, hand after hand, from the states that
// take its other paths: words computed ahead and partly drawn in between (as the steering
// does), words another path computed ahead, and draws that Range redraws, first or in the
// middle of a hand.
TEST_P(HandKernelTest, ShuffleExchangesAndDrawsAsThePlainLoop) {
    struct Start {
        const char* name;
        XoshiroRandom random;
        int drawsBetween;
        int ahead = 0;
    };
    const Start starts[] = {
        {"fresh", XoshiroRandom(1), 0},
        {"draws between hands", XoshiroRandom(12345), 3},
        {"words computed ahead before the first hand", XoshiroRandom(77), 0, 7},
        {"redrawn at once", XoshiroRandom::FromState({1, 2, 3, 4}), 0},
        {"redrawn at the ninth draw", XoshiroRandom(4376070), 1},
    };
    const HandKernel& kernel = HandKernel::For(GetParam());
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        XoshiroRandom plain = start.random;
        XoshiroRandom batched = start.random;
        batched.Prepare(start.ahead);
        std::array<uint8_t, 60> want{};
        for (int i = 0; i < 60; ++i) {
            want[i] = static_cast<uint8_t>(i + 1);
        }
        std::array<uint8_t, 60> got = want;
        for (int hand = 0; hand < 20; ++hand) {
            PlainShuffle(want, plain);
            kernel.shuffle(got, batched);
            ASSERT_EQ(got, want) << "hand " << hand;
            for (int d = 0; d < start.drawsBetween + hand % 3; ++d) {
                ASSERT_EQ(batched.Range(0, 100), plain.Range(0, 100));
            }
        }
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(batched.Next(), plain.Next()) << "output " << i << " after the hands";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, HandKernelTest, ::testing::ValuesIn(SupportedLevels()), LevelName);

}  // namespace
}  // namespace bingo
