#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "runtime/Element.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/sdl/SdlSpriteCatalog.h"
#include "runtime/sdl/SoftwareCanvas.h"

namespace bingo {

/// A software canvas on a headless runtime's stage, drawing with the generated sprites, that
/// writes its frames as PNG files into the picture folder.
class PictureCanvas {
public:
    /// Starts SDL (once for the whole run), finds the fonts, loads the sprites and attaches a
    /// canvas of width by height to the runtime, which then draws with those sprites. Reports a
    /// test failure and returns false when any of that does not work.
    bool Open(HeadlessRuntime& runtime, int32_t width = 1920, int32_t height = 1080);

    SdlSpriteCatalog& Sprites() { return *sprites_; }

    /// Puts the play screen's background under everything added to parent after it.
    void AddBackground(Element& parent);

    /// A colour of the last frame drawn, in 0 to 255 per channel.
    struct Rgb {
        int32_t r = 0;
        int32_t g = 0;
        int32_t b = 0;
        /// Summed channel differences to other: 0 for the same colour, 765 at most.
        int32_t DistanceTo(const Rgb& other) const;
    };

    /// The colour of the last frame at point (x, y) of the element, in its own layout units
    /// (0, 0 is its centre).
    Rgb ColourAt(const Element& element, float x = 0.0f, float y = 0.0f) const;

    /// True when the element makes a visible difference within its rectangle: a frame drawn
    /// with it hidden differs from one with it at some point of a grid over the rectangle
    /// (dense enough to meet a glyph's stroke). Draws both frames (of no time).
    bool Shows(Element& element);

    /// Writes the last frame drawn as name.png and checks that it holds a real picture.
    void Save(const std::string& name, uintmax_t minBytes = 10000);

    /// Draws a frame with each element moved to (x, y) and enlarged by scale, writes it as
    /// name.png, then puts the elements back.
    void SaveEnlarged(const std::string& name, std::initializer_list<Element*> elements, float x,
                      float y, float scale);

private:
    Stage* stage_ = nullptr;
    std::filesystem::path folder_;
    std::unique_ptr<SdlSpriteCatalog> sprites_;
    std::unique_ptr<SoftwareCanvas> canvas_;
};

}  // namespace bingo
