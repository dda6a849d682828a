#pragma once

#include <string>

#include "runtime/Color.h"
#include "runtime/TextAlign.h"

namespace bingo {

/// Text part: UTF-8 text ('\n' breaks lines) laid out in the element's rectangle. The
/// element's x scale relative to its y scale squeezes or widens the glyphs.
struct Text {
    std::string text;
    float fontSize = 36.0f;  // layout units
    Color color;
    TextAlign align;
    bool bold = false;
};

}  // namespace bingo
