/*
 * Switches a game into simulator mode, bounds the steps of a bulk run and formats its statistics
 * line. simulatorLine reads the slot's totals without changing them and builds the line left to
 * right in one string, to which the two append helpers add. The percentages go through single
 * precision and seven significant digits before rounding, so their last decimal depends on that
 * order of conversions.
 */
#include "model/SimulationRun.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>

#include "model/Slot.h"
#include "platform/FloatText.h"

namespace bingo {

namespace {

// Twenty characters hold the longest 64-bit value with its sign, so the conversion cannot run out
// of room.
void AppendInt(std::string& out, int64_t value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

/// value with two decimals as the "0.00" pattern shows a single-precision number: its seven
/// significant digits, then rounded half away from zero. "NaN" and "Infinity" for the values
/// that are not finite.
void AppendTwoDecimals(std::string& out, float value, char decimalMark) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    // d.dddddde±x: seven significant digits, correctly rounded from the float itself.
    const std::string scientific = ScientificText(value, 6);
    const char* c = scientific.data();
    const char* end = c + scientific.size();
    if (*c == '-') {
        out += '-';
        ++c;
    }
    std::string digits;
    for (; c != end && *c != 'e'; ++c) {
        if (*c != '.') {
            digits += *c;
        }
    }
    int exponent = 0;
    // from_chars accepts a minus sign but no plus sign, so a plus after the e is stepped over.
    std::from_chars(c + 1 + (c[1] == '+' ? 1 : 0), end, exponent);

    // Digits before the decimal point; at least one.
    int point = exponent + 1;
    // Values below 1 need zeros in front: 0.05 gives digits 5000000 and exponent -2, so two zeros
    // go in and the result reads 0.05.
    if (point < 1) {
        digits.insert(0, static_cast<size_t>(1 - point), '0');
        point = 1;
    }
    const auto kept = static_cast<size_t>(point + 2);
    if (digits.size() < kept) {
        digits.append(kept - digits.size(), '0');
    }
    if (digits.size() > kept) {
        const bool up = digits[kept] >= '5';
        digits.resize(kept);
        // Carries the rounding leftwards through nines. 99.995 keeps 9999 and rounds up to 0000;
        // the inserted 1 lengthens the whole part, so point moves too and the text is 100.00.
        for (size_t i = kept; up && i-- > 0;) {
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
            if (i == 0) {
                digits.insert(0, 1, '1');
                ++point;
            }
        }
    }
    size_t lead = 0;
    while (static_cast<int>(lead) + 1 < point && digits[lead] == '0') {
        ++lead;
    }
    out.append(digits, lead, static_cast<size_t>(point) - lead);
    out += decimalMark;
    out.append(digits, static_cast<size_t>(point), 2);
}

}  // namespace

void SimulationRun::Begin(Slot& slot) {
    scapeCount = 0;
    slot.SetSimulator(true);
}

int32_t SimulationRun::ScaledStepLimit(int32_t iteration, int32_t extraCount) {
    // A full hand takes one Play, extraCount purchases and one StopExtra, hence the 2. With
    // extraCount 10 and 1000 hands the limit is 12000; the 64-bit product cannot wrap before it is
    // capped.
    const int64_t perHand = std::max<int64_t>(5, static_cast<int64_t>(extraCount) + 2);
    const int64_t limit = perHand * std::max<int64_t>(iteration, 0);
    return static_cast<int32_t>(std::min<int64_t>(limit, std::numeric_limits<int32_t>::max()));
}

std::string simulatorLine(const Slot& slot, char decimalMark) {
    const SlotStats& stats = slot.stats;
    const uint32_t hands = slot.data.hands;
    std::string line;
    line.reserve(160);

    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, hands).ptr;
    // Pads to seven digits, so 50000 shows as 0050000; longer counts are written whole.
    line.append(static_cast<size_t>(std::max<std::ptrdiff_t>(0, 7 - (end - digits))), '0');
    line.append(digits, end);

    line += " E ";
    AppendInt(line, stats.creditIn);
    line += " S ";
    AppendInt(line, stats.creditOut);

    // The share kept: a division in double, narrowed, then scaled in single precision.
    const auto kept = static_cast<float>(static_cast<double>(stats.creditIn - stats.creditOut) /
                                         static_cast<double>(stats.creditIn));
    // Before any credits move the division is 0/0, and this field reads NaN.
    line += " r ";
    AppendTwoDecimals(line, kept * 100.0f, decimalMark);

    float won = 0.0f;
    // Also keeps zero hands away from the division, since both counts are then 0.
    if (hands != stats.noPrizeHand) {
        won = static_cast<float>(static_cast<int64_t>(hands) - stats.noPrizeHand) /
              static_cast<float>(hands) * 100.0f;
    }
    line += "     P ";
    AppendTwoDecimals(line, won, decimalMark);

    line += "     E ";
    AppendInt(line, stats.extraBought);
    line += "(";
    for (const int64_t count : stats.prizeCount) {
        AppendInt(line, count);
        line += ",";
    }
    line += ")";
    return line;
}

}  // namespace bingo
