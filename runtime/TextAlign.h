#pragma once

#include <cstdint>

namespace bingo {

/// Where a text sits inside its element's rectangle.
struct TextAlign {
    enum class Horizontal : int32_t { Left, Center, Right };
    enum class Vertical : int32_t { Top, Middle, Bottom };

    Horizontal horizontal = Horizontal::Center;
    Vertical vertical = Vertical::Middle;

    friend constexpr bool operator==(const TextAlign&, const TextAlign&) = default;
};

}  // namespace bingo
