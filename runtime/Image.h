#pragma once

#include "runtime/Color.h"
#include "runtime/Sprite.h"

namespace bingo {

/// Image part: the sprite stretched over the element's size, tinted by colour. An empty
/// sprite draws nothing.
struct Image {
    Sprite sprite;
    Color color;
};

}  // namespace bingo
