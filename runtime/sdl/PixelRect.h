#pragma once

#include <algorithm>
#include <cstdint>

namespace bingo {

/// A rectangle of whole pixels: x and y of its top-left pixel, width and height.
struct PixelRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;

    bool Empty() const { return w <= 0 || h <= 0; }
    int64_t Area() const { return Empty() ? 0 : static_cast<int64_t>(w) * h; }
    int32_t Right() const { return x + w; }
    int32_t Bottom() const { return y + h; }

    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// The pixels both rectangles hold; empty when they do not meet.
inline PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const int32_t left = std::max(a.x, b.x);
    const int32_t top = std::max(a.y, b.y);
    const int32_t right = std::min(a.Right(), b.Right());
    const int32_t bottom = std::min(a.Bottom(), b.Bottom());
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

/// The smallest rectangle holding both; an empty one adds nothing.
inline PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    const int32_t left = std::min(a.x, b.x);
    const int32_t top = std::min(a.y, b.y);
    return {left, top, std::max(a.Right(), b.Right()) - left,
            std::max(a.Bottom(), b.Bottom()) - top};
}

inline bool Overlap(const PixelRect& a, const PixelRect& b) {
    return !Intersection(a, b).Empty();
}

}  // namespace bingo
