#include "platform/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace bingo {

namespace {

std::string Printed(const char* format, int32_t digits, float value) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, static_cast<int>(digits),
                                     static_cast<double>(value));
    if (length < 0) {
        return {};
    }
    return std::string(buffer, static_cast<size_t>(length) < sizeof buffer
                                   ? static_cast<size_t>(length)
                                   : sizeof buffer - 1);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool SameWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const char c =
            text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

/// "nan(" letters, digits and underscores ")", in any case.
bool IsNanWithPayload(std::string_view text) {
    if (text.size() < 5 || !SameWord(text.substr(0, 4), "nan(") || text.back() != ')') {
        return false;
    }
    for (const char c : text.substr(4, text.size() - 5)) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !IsDigit(c) && c != '_') {
            return false;
        }
    }
    return true;
}

/// Digits, an optional point and more digits (at least one digit in all), then an optional
/// exponent with at least one digit.
bool IsDecimal(std::string_view text) {
    size_t i = 0;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const size_t start = i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        if (i == start) {
            return false;
        }
    }
    return i == text.size();
}

}  // namespace

std::string ScientificText(float value, int32_t digits) {
    return Printed("%.*e", digits, value);
}

std::string GeneralText(float value, int32_t digits) {
    return Printed("%.*g", digits, value);
}

std::optional<double> ParseDouble(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view body = negative ? text.substr(1) : text;
    const double sign = negative ? -1.0 : 1.0;
    if (SameWord(body, "inf") || SameWord(body, "infinity")) {
        return sign * std::numeric_limits<double>::infinity();
    }
    if (SameWord(body, "nan") || IsNanWithPayload(body)) {
        return std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
    }
    if (!IsDecimal(body)) {
        return std::nullopt;
    }
    const std::string copy(text);  // strtod needs the terminating zero
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // Out of range, as from_chars has it: too large, or so small that nothing but zero is left.
    // A subnormal result, which the C library reports too, is taken.
    if (end != copy.c_str() + copy.size() ||
        (errno == ERANGE && (std::isinf(value) || value == 0.0))) {
        return std::nullopt;
    }
    return value;
}

}  // namespace bingo
