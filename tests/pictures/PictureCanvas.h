#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Element.h"
#include "runtime/Painter.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/sdl/FontFiles.h"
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
    Stage& GetStage() { return *stage_; }
    int32_t Width() const;
    int32_t Height() const;

    /// Draws on a new picture of width by height from now on, with the same sprites; the
    /// stage is told the new size, as a resized window tells it.
    bool Resize(int32_t width, int32_t height);
    /// Stops drawing frames, so that many can be stepped quickly; the next Draw, Shows or
    /// DrawMeasuringTexts draws again.
    void Detach();
    /// Draws a frame of no time.
    void Draw();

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
    /// The colour of the last frame at a pixel, clamped into the picture.
    Rgb Pixel(int32_t x, int32_t y) const;

    /// A text drawn in a frame: what it says, its box and its size as the font renders it,
    /// in pixels.
    struct DrawnText {
        std::string text;
        ScreenQuad box;
        int32_t width = 0;  // with the text's horizontal stretch
        int32_t height = 0;
    };
    /// Draws a frame (of no time) and returns every text drawn in it, measured with the
    /// game's own fonts.
    std::vector<DrawnText> DrawMeasuringTexts();

    /// A rectangle of the picture, in pixels.
    struct PixelBox {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
    };
    /// Draws a frame (of no time) in which the texts whose boxes centre in one of the
    /// rectangles show no letters, only their outlines and shadows.
    void DrawWithoutLetters(const std::vector<PixelBox>& boxes);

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
    FontFiles fonts_;
    std::filesystem::path folder_;
    std::unique_ptr<SdlSpriteCatalog> sprites_;
    std::unique_ptr<SoftwareCanvas> canvas_;
};

}  // namespace bingo
