#pragma once

#include <cstdint>

#include "runtime/Element.h"

namespace bingo {

/// Places coin k of a shower at time seconds: it falls through fallHeight units at about
/// speed units a second, swaying and turning over, across a strip width units wide centred on
/// its parent. Each coin has its own start, pace and place, fixed by k, so a shower looks
/// random but repeats exactly and is full from its first frame.
void PlaceCoin(Element& coin, int32_t k, float time, float width, float fallHeight, float speed);

}  // namespace bingo
