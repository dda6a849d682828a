#pragma once

#include <cstdint>
#include <string>

#include "runtime/Color.h"
#include "runtime/TextAlign.h"

namespace bingo {

/// How a text's lines meet the width of its rectangle.
enum class TextWrap : uint8_t {
    None,   // as written: a line longer than the rectangle stands out of it
    Lines,  // a line longer than the rectangle goes on in the next one
    Flow,   // prose: the line breaks count as spaces and the words flow over the rectangle
};

/// Text part: UTF-8 text ('\n' breaks lines) laid out in the element's rectangle. The
/// element's x scale relative to its y scale squeezes or widens the glyphs.
struct Text {
    std::string text;
    float fontSize = 36.0f;  // layout units
    Color color;
    TextAlign align;
    bool bold = false;
    TextWrap wrap = TextWrap::None;
};

}  // namespace bingo
