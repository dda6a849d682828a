/*
 * Blends the width and height ratios in logarithms, so with weight 0.5 a screen twice as wide and
 * half as high as the reference still scales by 1.
 */
#include "runtime/UiScaler.h"

#include <cmath>

namespace bingo {

float UiScaler::Scale(int32_t width, int32_t height) const {
    if (width <= 0 || height <= 0 || referenceWidth <= 0.0f || referenceHeight <= 0.0f) {
        return 1.0f;
    }
    const double w = static_cast<double>(matchWeight);
    const double byWidth = std::log(static_cast<double>(width) / referenceWidth);
    const double byHeight = std::log(static_cast<double>(height) / referenceHeight);
    return static_cast<float>(std::exp((1.0 - w) * byWidth + w * byHeight));
}

}  // namespace bingo
