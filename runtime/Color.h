#pragma once

#include <cstdint>

namespace bingo {

/// A colour as four floats from 0 to 1: red, green, blue, alpha.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    /// 0xRRGGBB, each channel divided by 255, opaque.
    static constexpr Color FromRgb(uint32_t rgb) {
        return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
                static_cast<float>(rgb & 0xFFu) / 255.0f, 1.0f};
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace bingo
