#pragma once

#include <cstdint>

namespace bingo {

/// A handle to a picture loaded by a sprite catalogue; the default handle is empty.
/// The id means something only to the catalogue (and painter) of the backend that made it.
struct Sprite {
    int32_t id = -1;
    int32_t width = 0;   // pixels
    int32_t height = 0;  // pixels

    bool Empty() const { return id < 0; }
    explicit operator bool() const { return !Empty(); }

    friend constexpr bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace bingo
