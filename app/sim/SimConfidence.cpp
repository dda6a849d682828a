/*
 * Turns a confidence level into the multipliers and intervals that statistics are stated with. One
 * constant table, searched by the integer level, serves the text conversions and both quantile
 * functions, and the Wilson interval takes its normal point from there. A level the table lacks
 * gives "?" as text and NaN as a quantile.
 */
#include "app/sim/SimConfidence.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "app/sim/SimTotals.h"

namespace bingo {

namespace {

/// What one level needs: its text, the normal point and Student's t for 1 to 30 degrees of
/// freedom (to six decimals; 95 % keeps StudentT975's own table).
struct Level {
    int32_t level;
    const char* text;
    double z;
    // Entry df - 1 belongs to df degrees of freedom. The zeros of the 95 % row are never read,
    // because StudentTQuantile branches off before it indexes.
    std::array<double, 30> t;
};

constexpr Level levels[] = {
    {confidence::level90, "90", 1.644853627, {6.313752, 2.919986, 2.353363, 2.131847, 2.015048,
                                              1.943180, 1.894579, 1.859548, 1.833113, 1.812461,
                                              1.795885, 1.782288, 1.770933, 1.761310, 1.753050,
                                              1.745884, 1.739607, 1.734064, 1.729133, 1.724718,
                                              1.720743, 1.717144, 1.713872, 1.710882, 1.708141,
                                              1.705618, 1.703288, 1.701131, 1.699127, 1.697261}},
    {confidence::level95, "95", 1.959963985, {}},
    {confidence::level99, "99", 2.575829304, {63.656741, 9.924843, 5.840909, 4.604095, 4.032143,
                                              3.707428,  3.499483, 3.355387, 3.249836, 3.169273,
                                              3.105807,  3.054540, 3.012276, 2.976843, 2.946713,
                                              2.920782,  2.898231, 2.878440, 2.860935, 2.845340,
                                              2.831360,  2.818756, 2.807336, 2.796940, 2.787436,
                                              2.778715,  2.770683, 2.763262, 2.756386, 2.749996}},
    {confidence::level999,
     "99.9",
     3.290526731,
     {636.619249, 31.599055, 12.923979, 8.610302, 6.868827, 5.958816, 5.407883, 5.041305,
      4.780913,   4.586894,  4.436979,  4.317791, 4.220832, 4.140454, 4.072765, 4.014996,
      3.965126,   3.921646,  3.883406,  3.849516, 3.819277, 3.792131, 3.767627, 3.745399,
      3.725144,   3.706612,  3.689592,  3.673906, 3.659405, 3.645959}},
};

const Level* Find(int32_t level) {
    for (const Level& l : levels) {
        if (l.level == level) {
            return &l;
        }
    }
    return nullptr;
}

}  // namespace

namespace confidence {

std::optional<int32_t> FromText(std::string_view text) {
    for (const Level& l : levels) {
        if (text == l.text) {
            return l.level;
        }
    }
    return std::nullopt;
}

std::string Text(int32_t level) {
    const Level* l = Find(level);
    return l != nullptr ? l->text : "?";
}

// Computed, not looked up, so it also answers for a level outside the table: 999 gives 99.9.
double Percent(int32_t level) {
    return level / 10.0;
}

}  // namespace confidence

double StudentTQuantile(int32_t level, int64_t df) {
    const Level* l = Find(level);
    // Stands before the check of df, so at 95 % even a df below 1 is left to StudentT975.
    if (level == confidence::level95) {
        return StudentT975(df);
    }
    if (l == nullptr || df < 1) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (df <= 30) {
        return l->t[static_cast<size_t>(df - 1)];
    }
    // Cornish-Fisher expansion in 1/df to the fourth term: within 4e-6 from 31 on, even at
    // 99.9 %, where the two terms that suffice at 95 % are not enough.
    const double z = l->z;
    const double v = static_cast<double>(df);
    const double z2 = z * z;
    const double g1 = (z2 + 1) * z / 4;
    const double g2 = ((5 * z2 + 16) * z2 + 3) * z / 96;
    const double g3 = (((3 * z2 + 19) * z2 + 17) * z2 - 15) * z / 384;
    const double g4 = ((((79 * z2 + 776) * z2 + 1482) * z2 - 1920) * z2 - 945) * z / 92160;
    // Nested so that each g is divided by one more power of v. At 99 % and 31 degrees: 2.5758 +
    // 0.1586 + 0.0092 + 0.0004 = 2.7440, just below the table's 2.7500 for 30.
    return z + (g1 + (g2 + (g3 + g4 / v) / v) / v) / v;
}

double NormalQuantile(int32_t level) {
    const Level* l = Find(level);
    return l != nullptr ? l->z : std::numeric_limits<double>::quiet_NaN();
}

RateInterval WilsonInterval(int64_t count, int64_t trials, int32_t level) {
    if (trials <= 0) {
        return {};
    }
    const double z = NormalQuantile(level);
    const double n = static_cast<double>(trials);
    const double p = static_cast<double>(count) / n;
    const double z2n = z * z / n;
    const double centre = (p + z2n / 2) / (1 + z2n);
    const double half = z * std::sqrt(p * (1 - p) / n + z2n / (4 * n)) / (1 + z2n);
    // No success in 1000 trials at 95 % gives centre and half both near 0.00191, so the range is 0
    // to about 0.0038. The bounds also absorb rounding just past 0 or 1. For an unknown level z is
    // NaN, and max and min then return their first argument, which gives the whole range 0 to 1.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace bingo
