/*
 * Checks the strict number parsers and the key=value line reader. ParseWhole and ParseDecimal
 * accept a text only as a whole and give nullopt otherwise; ForEachKeyValueLine hands trimmed
 * lines to a callback until that returns false.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/KeyValueText.h"
#include "platform/TextNumbers.h"

namespace bingo {
namespace {

TEST(TextNumbers, WholeNumbersAreTheWholeTextWithinTheirRange) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"-7", -7},
        {"2147483647", 2147483647},
        {"2147483648", {}},
        {"+5", {}},
        {" 5", {}},
        {"5 ", {}},
        {"5x", {}},
        {"", {}},
        {"-2147483648", -2147483647 - 1},
        {"0x10", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseWhole<int32_t>(c.text), c.value) << c.text;
    }
    // Both bounds are inclusive: with 1 to 10, 10 passes and 11 does not.
    EXPECT_EQ(ParseWhole<int32_t>("11", 1, 10), std::nullopt);
    EXPECT_EQ(ParseWhole<int32_t>("10", 1, 10), 10);
    EXPECT_EQ(ParseWhole<uint64_t>("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(ParseWhole<uint64_t>("-1"), std::nullopt);

    EXPECT_EQ(ParseDecimal("0.93"), 0.93);
    EXPECT_EQ(ParseDecimal("-2"), -2.0);
    // 1e999 is well formed but too large for a double, so it is refused rather than read as
    // infinity.
    for (const char* bad : {"nan", "inf", "1e999", "1.5.2", "", " 1"}) {
        EXPECT_EQ(ParseDecimal(bad), std::nullopt) << bad;
    }
}

TEST(KeyValueText, LinesAreTrimmedAndCommentsAndBlankLinesSkipped) {
    std::vector<std::string> seen;
    ForEachKeyValueLine(
        "# note\n\n  A = 1 \r\nB=\nplain\n\tC=x=y\nD=4", [&](const KeyValueLine& l) {
            seen.push_back(std::to_string(l.number) + ":" + std::string(l.key) + "|" +
                           std::string(l.value) + (l.hasEquals ? "" : "(no =)"));
            return l.key != "C";  // stops after C
        });
    EXPECT_EQ(seen, (std::vector<std::string>{"3:A|1", "4:B|", "5:plain|(no =)", "6:C|x=y"}));
}

}  // namespace
}  // namespace bingo
