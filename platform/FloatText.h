#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bingo {

// Floating-point text through the C library, which every standard library has, rather than
// the floating-point std::to_chars and std::from_chars, which some still lack (older libc++,
// as in the WebAssembly toolchain, and older macOS). Both directions are exact: the C
// library rounds correctly from the float's own value.

/// value as std::to_chars(first, last, value, std::chars_format::scientific, digits) writes
/// it: d.ddde±xx with `digits` decimals, correctly rounded.
std::string ScientificText(float value, int32_t digits);

/// value as std::to_chars(first, last, value, std::chars_format::general, digits) writes it:
/// `digits` significant digits, trailing zeros dropped, as printf's %g.
std::string GeneralText(float value, int32_t digits);

/// The whole text read as a double, as std::from_chars reads one that must take all of it:
/// an optional '-', decimal digits with an optional point and exponent, or "inf", "infinity",
/// "nan" and "nan(...)" in any case. No blank, '+' or hexadecimal prefix is taken. Nothing for
/// any other text, or for a number too large for a double or too small for any but zero.
std::optional<double> ParseDouble(std::string_view text);

}  // namespace bingo
