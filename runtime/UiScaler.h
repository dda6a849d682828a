#pragma once

#include <cstdint>

namespace bingo {

/// Fits the design canvas to the screen: the factor from layout units to pixels is the
/// geometric blend exp((1 - w) ln(width / 1920) + w ln(height / 1080)) of the width and
/// height ratios, w = matchWeight (0 follows the width, 1 the height).
class UiScaler {
public:
    float referenceWidth = 1920.0f;
    float referenceHeight = 1080.0f;
    float matchWeight = 0.0f;

    /// Pixels per layout unit on a screen of width x height pixels; 1 for an empty screen.
    float Scale(int32_t width, int32_t height) const;
};

}  // namespace bingo
