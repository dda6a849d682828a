#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bingo {

/// Confidence levels an interval can be stated at, in tenths of a per cent: 90, 95, 99 and
/// 99.9 %, the levels certifiers' tests are written for.
namespace confidence {

constexpr int32_t level90 = 900;
constexpr int32_t level95 = 950;
constexpr int32_t level99 = 990;
constexpr int32_t level999 = 999;

/// "90", "95", "99" or "99.9" as a level; nothing for any other text.
std::optional<int32_t> FromText(std::string_view text);

/// The level as written: "95", "99.9".
std::string Text(int32_t level);

/// The level in per cent: 95.0, 99.9.
double Percent(int32_t level);

}  // namespace confidence

/// The point of Student's t distribution with df degrees of freedom that bounds a two-sided
/// interval at level; NaN below one degree of freedom. At 95 % it is StudentT975.
double StudentTQuantile(int32_t level, int64_t df);

/// The point of the normal distribution that bounds a two-sided interval at level.
double NormalQuantile(int32_t level);

/// A range of a proportion.
struct RateInterval {
    double low = 0.0;
    double high = 0.0;
};

/// Wilson's score interval at level for count successes in trials trials; both ends 0 for no
/// trials. Sound for rare events, where the plain normal interval would go below zero.
RateInterval WilsonInterval(int64_t count, int64_t trials, int32_t level);

}  // namespace bingo
