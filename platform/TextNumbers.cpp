#include "platform/TextNumbers.h"

#include <cmath>

#include "platform/FloatText.h"

namespace bingo {

std::optional<double> ParseDecimal(std::string_view text) {
    // Through the C library: not every standard library reads floating point with from_chars.
    const std::optional<double> value = ParseDouble(text);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace bingo
