#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/Affine2D.h"
#include "runtime/Color.h"
#include "runtime/Effect.h"
#include "runtime/Sprite.h"
#include "runtime/TextAlign.h"

namespace bingo {

/// An element's rectangle on the screen, in window pixels (origin top-left, y down).
struct ScreenQuad {
    float centerX = 0.0f;
    float centerY = 0.0f;
    float width = 0.0f;     // pixels along the element's own x axis
    float height = 0.0f;    // pixels along the element's own y axis
    float angle = 0.0f;     // degrees, counter-clockwise as the player sees it
    bool mirrored = false;  // a negative scale flipped the element left to right
    friend constexpr bool operator==(const ScreenQuad&, const ScreenQuad&) = default;
};

/// Where a draw stands among the frames: the stage's steady name for it (the same element's
/// image, or its text, over the frames; 0 for none), and whether it is exactly the draw that
/// went by that name in the last frame handed to this painter. A painter may then reuse what
/// it made of it; one that keeps nothing between frames ignores both.
struct DrawSlot {
    uint32_t id = 0;
    bool same = false;
};

/// One image to draw.
struct ImageDraw {
    Sprite sprite;  // never empty
    ScreenQuad quad;
    Affine2D toPixels;  // the element's local layout units -> window pixels, exact
    Color color;
    bool disabled = false;  // the element's button looks disabled: draw dimmed
    bool pressed = false;   // the pointer holds the element's button down: draw reacting
    bool hovered = false;   // a mouse pointer rests on the element's button: draw a little lit
    DrawSlot slot;
};

/// One text to draw, laid out inside quad.
struct TextDraw {
    std::string_view text;  // UTF-8; valid only during the call
    ScreenQuad quad;
    Affine2D toPixels;
    float fontPixels = 0.0f;  // glyph height in pixels
    float stretchX = 1.0f;    // horizontal glyph scale relative to the vertical one
    Color color;
    TextAlign align;
    bool bold = false;
    /// Above 0: a line wider than this (in unstretched pixels) goes on in the next one.
    float wrapPixels = 0.0f;
    /// The text's line breaks count as spaces, so that its words flow over the lines.
    bool flow = false;
    std::optional<Effect> outline;  // distance already in pixels (x right, y down)
    std::optional<Effect> shadow;   // distance already in pixels (x right, y down)
    /// std::hash of text, worked out once when the text changed; 0 when not known.
    std::size_t textHash = 0;
    DrawSlot slot;
};

/// Draws one frame of the shown element tree, back to front in tree order.
class Painter {
public:
    virtual ~Painter() = default;

    /// Starts a frame on a drawable area of width x height pixels.
    virtual void BeginFrame(int32_t width, int32_t height) = 0;

    /// Draws the sprite over the quad, tinted.
    virtual void DrawImage(const ImageDraw& image) = 0;

    /// Draws the text with its shadow, then its outline, then itself.
    virtual void DrawText(const TextDraw& text) = 0;

    /// Ends the frame (presents it, or keeps it for a screenshot).
    virtual void EndFrame() = 0;

    /// True when the painter needs a frame even though nothing changed (its target lost the
    /// picture, say): the stage then hands it the next frame all the same.
    virtual bool NeedsFrame() const { return false; }
};

}  // namespace bingo
