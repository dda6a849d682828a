#pragma once

#include "runtime/Color.h"
#include "runtime/Vector.h"

namespace bingo {

/// Outline or shadow of an element's text (or image): a copy drawn in colour, offset by
/// distance in layout units (an outline draws it at the four diagonal offsets).
struct Effect {
    Color color{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 distance{1.0f, -1.0f};
};

}  // namespace bingo
