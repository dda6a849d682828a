/*
 * Checks that SIMD level names read back to their levels and that choosing a level above what the
 * processor supports is refused.
 */
#include <gtest/gtest.h>

#include "platform/SimdLevel.h"

namespace bingo {
namespace {

TEST(SimdLevel, NamesReadBackAndOthersAreRefused) {
    for (const SimdLevel level : {SimdLevel::PORTABLE, SimdLevel::AVX2, SimdLevel::AVX512}) {
        EXPECT_EQ(ParseSimdLevel(SimdLevelName(level)), level);
    }
    // The accepted name is not spelled like the enumerator, so this upper-case form is refused.
    EXPECT_EQ(ParseSimdLevel("AVX2"), std::nullopt);
    EXPECT_EQ(ParseSimdLevel(""), std::nullopt);
}

TEST(SimdLevel, OnlyLevelsTheProcessorRunsCanBeChosen) {
    // The active level is shared by the whole process, so it is remembered here and put back at
    // the end.
    const SimdLevel before = ActiveSimdLevel();
    EXPECT_LE(before, SupportedSimdLevel());
    EXPECT_TRUE(SetSimdLevel(SimdLevel::PORTABLE));
    EXPECT_EQ(ActiveSimdLevel(), SimdLevel::PORTABLE);
    if (SupportedSimdLevel() < SimdLevel::AVX512) {
        EXPECT_FALSE(SetSimdLevel(SimdLevel::AVX512));
        EXPECT_EQ(ActiveSimdLevel(), SimdLevel::PORTABLE);
    }
    EXPECT_TRUE(SetSimdLevel(before));
}

}  // namespace
}  // namespace bingo
