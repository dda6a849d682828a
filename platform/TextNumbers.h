#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

namespace bingo {

/// The whole text as a decimal integer from min to max, or nothing: no blanks, no '+', a
/// '-' only for signed types, nothing after the digits. The one reader of whole numbers
/// for options, settings, scripts and the preference file.
template <class T>
std::optional<T> ParseWhole(std::string_view text, T min = std::numeric_limits<T>::lowest(),
                            T max = std::numeric_limits<T>::max()) {
    static_assert(std::is_integral_v<T>, "ParseWhole reads whole numbers");
    T value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || end != last || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

/// The whole text as a finite decimal number ("0.93", "-2", "1e-3"), or nothing.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace bingo
