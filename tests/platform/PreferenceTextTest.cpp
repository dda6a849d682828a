#include <gtest/gtest.h>

#include <random>

#include "platform/PreferenceText.h"
#include "tests/fuzz/ParserChecks.h"

namespace bingo {
namespace {

TEST(PreferenceText, DamagedLinesAreNumberedAndWellFormedOnesRoundTrip) {
    const PreferenceText text = ParsePreferenceText("# note\nA=1\n\nB=\nC=2147483648\nD=-2\n");
    EXPECT_EQ(text.values, (std::map<std::string, int32_t>{{"A", 1}, {"D", -2}}));
    EXPECT_EQ(text.damagedLines, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(FormatPreferenceText(text.values), "A=1\nD=-2\n");
}

// A seeded stand-in for the libFuzzer target (scripts/fuzz.sh), so the sanitizer build
// meets the same inputs on every run.
TEST(PreferenceText, AnyTextKeepsTheParsersPromises) {
    std::mt19937_64 random(20261224);
    for (int i = 0; i < 100000; ++i) {
        const std::string input = RandomKeyValueText(random);
        const std::string broken = CheckPreferenceParser(input);
        ASSERT_TRUE(broken.empty()) << broken << " for input #" << i << ": " << input;
    }
}

}  // namespace
}  // namespace bingo
