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
