#include <gtest/gtest.h>

#include "platform/XoshiroRandom.h"

namespace bingo {
namespace {

TEST(XoshiroRandom, SplitMix64MatchesReferenceOutputs) {
    uint64_t state = 0;
    EXPECT_EQ(XoshiroRandom::SplitMix64(state), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(XoshiroRandom::SplitMix64(state), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(XoshiroRandom::SplitMix64(state), 0x06C45D188009454FULL);
}

}  // namespace
}  // namespace bingo
