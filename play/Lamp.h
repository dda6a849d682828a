#pragma once

#include "runtime/Color.h"
#include "runtime/Element.h"

namespace bingo {

/// The little lamp on a button that says whether its setting is on or chosen: lit green, or
/// dark. The lamp is an image element; a missing one is passed over.
struct Lamp {
    static constexpr Color kLit = Color::FromRgb(0x5CFF4A);
    static constexpr Color kDark{0.22f, 0.24f, 0.28f, 1.0f};

    static void Set(Element* lamp, bool lit) {
        if (lamp != nullptr && lamp->image) {
            lamp->image->color = lit ? kLit : kDark;
        }
    }
};

}  // namespace bingo
