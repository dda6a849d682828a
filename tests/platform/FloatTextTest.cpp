/*
 * Compares the project's own float writing and reading with std::to_chars and std::from_chars,
 * which serve as the reference, so most expected results are computed and not typed in. One set of
 * sample values feeds both the writing test and the round trip through text, while a table of odd
 * texts tests the reader. Two further tests cover the store wrapper that runs a function after
 * each save; they look at when it runs and at what the wrapped store receives.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FloatText.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SyncedPreferenceStore.h"

namespace bingo {
namespace {

// The replacements must write what the standard library writes here, where it has both.
std::string StdText(float value, std::chars_format format, int digits) {
    char buffer[64];
    // to_chars writes no terminating NUL, so the returned end pointer is what bounds the string.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, format, digits).ptr;
    return std::string(buffer, end);
}

std::vector<float> Samples() {
    // The list holds both zeros, values below the normal range (1.25e-40f and denorm_min) and the
    // limits of the type. 99.995f tests a carry: at three digits it rounds up to "100" and gains a
    // place before the point.
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 -1.0f,
                                 0.5f,
                                 2.5f,
                                 97.2315f,
                                 1.95f,
                                 12.345f,
                                 2.164103f,
                                 1.777778f,
                                 1e-7f,
                                 3e38f,
                                 1.25e-40f,
                                 100.0f,
                                 99.995f,
                                 0.0049999f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min()};
    // Ratios of screen sizes and shares of credits, as the game writes them.
    for (int w = 640; w <= 3840; w += 97) {
        values.push_back(static_cast<float>(w) / 1080.0f);
    }
    // Gives 130 shares from about -50.1 to 49.5. Dividing by 9973, a prime, gives long fractions,
    // so nearly every value has to be rounded.
    for (int kept = -5000; kept <= 5000; kept += 77) {
        values.push_back(static_cast<float>(static_cast<double>(kept) / 9973.0) * 100.0f);
    }
    return values;
}

TEST(FloatText, WritesAsToChars) {
    for (const float value : Samples()) {
        // The two precisions count differently: 6 digits after the point in scientific form and 7
        // significant digits in general form are the same accuracy. 1.95f becomes "1.950000e+00"
        // in the first and "1.95" in the second, which drops trailing zeros.
        EXPECT_EQ(ScientificText(value, 6), StdText(value, std::chars_format::scientific, 6))
            << value;
        EXPECT_EQ(GeneralText(value, 7), StdText(value, std::chars_format::general, 7)) << value;
        EXPECT_EQ(GeneralText(value, 3), StdText(value, std::chars_format::general, 3)) << value;
    }
}

TEST(FloatText, WritesInfinityAndNanAsToChars) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(GeneralText(inf, 7), StdText(inf, std::chars_format::general, 7));
    EXPECT_EQ(GeneralText(-inf, 7), StdText(-inf, std::chars_format::general, 7));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The texts are compared, not the numbers, so NaN can be checked although it is unequal to
    // itself.
    EXPECT_EQ(GeneralText(nan, 7), StdText(nan, std::chars_format::general, 7));
}

// Nothing where from_chars would not take the whole text; the same value where it would.
TEST(FloatText, ReadsWhatFromCharsReadsWhole) {
    // Several texts begin with a number but do not end with it: from_chars takes "1" from "1e" and
    // "0" from "0x1p3", then stops. It also takes no leading plus sign or space. "1e50" is too
    // large for a float but fits the double read here.
    const std::string_view texts[] = {"1.07",
                                      "0.93",
                                      "10",
                                      "1e1",
                                      "1E-1",
                                      ".5",
                                      "5.",
                                      "-2.25",
                                      "007",
                                      "1e+2",
                                      "0",
                                      "-0",
                                      "",
                                      " 1",
                                      "1 ",
                                      "+1",
                                      "1..2",
                                      ".",
                                      "e5",
                                      "1e",
                                      "1e+",
                                      "0x1p3",
                                      "0X10",
                                      "1,5",
                                      "big",
                                      "1.0f",
                                      "--1",
                                      "1e50",
                                      "-1e50",
                                      "inf",
                                      "-INF",
                                      "Infinity",
                                      "nan",
                                      "NaN",
                                      "infin",
                                      "nan(1)",
                                      "NAN(ab_9)",
                                      "nan()",
                                      "nan(-)",
                                      "1e-40",
                                      "1e-50",
                                      "-1e-60",
                                      "123456789012345678901234567890",
                                      "0.1234567890123456789"};
    for (const std::string_view text : texts) {
        double want = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), want);
        // from_chars reports success for a valid beginning alone, so the end pointer must also
        // have reached the end of the text.
        const bool whole =
            !text.empty() && error == std::errc() && end == text.data() + text.size();
        const std::optional<double> got = ParseDouble(text);
        // Stops at the first mismatch, because the checks below use want as a valid result
        // whenever got holds a value.
        ASSERT_EQ(got.has_value(), whole) << '"' << text << '"';
        if (got && std::isnan(want)) {
            EXPECT_TRUE(std::isnan(*got)) << text;
        } else if (got) {
            EXPECT_EQ(*got, want) << text;
            // -0.0 equals 0.0 in a comparison, so a lost sign in "-0" shows only here.
            EXPECT_EQ(std::signbit(*got), std::signbit(want)) << text;
        }
    }
}

TEST(FloatText, ReadsBackWhatItWrites) {
    for (const float value : Samples()) {
        // Nine significant digits are enough to tell any two floats apart, so narrowing the double
        // must give back the same value. The 7 digits used above would not always do.
        const std::optional<double> back = ParseDouble(GeneralText(value, 9));
        ASSERT_TRUE(back.has_value()) << value;
        EXPECT_EQ(static_cast<float>(*back), value);
    }
}

TEST(SyncedPreferenceStore, RunsItsFunctionAfterEverySaveWithTheValueStored) {
    MemoryPreferenceStore memory;
    std::vector<int32_t> seen;
    // The function reads the wrapped store at the moment it runs. Had it run before the save, seen
    // would hold -1 and 9996, not 9996 and 10009.
    SyncedPreferenceStore store(memory, [&] { seen.push_back(memory.GetInt("PCREDIT", -1)); });
    EXPECT_EQ(store.GetInt("PCREDIT", 7), 7);
    EXPECT_TRUE(seen.empty()) << "a read is no save";
    store.SetInt("PCREDIT", 9996);
    store.SetInt("PCREDIT", 10009);
    EXPECT_EQ(seen, (std::vector<int32_t>{9996, 10009}));
    EXPECT_EQ(store.GetInt("PCREDIT", 0), 10009);
}

// A change of several keys stays one change of the wrapped store, with one run after it.
TEST(SyncedPreferenceStore, KeepsAChangeOfSeveralKeysWhole) {
    // Keeps no values and only notes which method was called, so a change split into single writes
    // would show as three SetInt entries.
    struct Recording final : PreferenceStore {
        int32_t GetInt(const std::string&, int32_t fallback) override { return fallback; }
        void SetInt(const std::string& key, int32_t) override { calls.push_back("SetInt " + key); }
        void SetInts(std::span<const PreferenceEntry> entries) override {
            calls.push_back("SetInts " + std::to_string(entries.size()));
        }
        std::vector<std::string> calls;
    } inner;
    int32_t runs = 0;
    SyncedPreferenceStore store(inner, [&] { ++runs; });
    const PreferenceEntry entries[] = {{"PCREDIT", 1}, {"PLASTDAILY", 2}, {"PJACKPOT1", 3}};
    store.SetInts(entries);
    // One SetInts call with all three entries must arrive, since separate writes could be cut off
    // between keys and leave them out of step.
    EXPECT_EQ(inner.calls, (std::vector<std::string>{"SetInts 3"}));
    // The function runs once per change, not once per key.
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace bingo
