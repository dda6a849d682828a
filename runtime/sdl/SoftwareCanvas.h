#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/sdl/FontFiles.h"
#include "runtime/sdl/SdlPainter.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace bingo {

class SdlSpriteCatalog;
class Stage;

/// A picture in memory with SDL's software renderer on it: frames drawn here need no display,
/// and the last one can be saved as a PNG (screenshots, and looking at a screen in a test).
class SoftwareCanvas {
public:
    /// Nothing when the picture or the renderer cannot be made; `error` then says why.
    static std::unique_ptr<SoftwareCanvas> Create(int32_t width, int32_t height,
                                                  const SdlSpriteCatalog& sprites, FontFiles fonts,
                                                  std::string* error);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    /// Sizes the stage to the picture and makes this canvas its painter; every later frame of
    /// the stage is drawn here.
    void Attach(Stage& stage);

    /// The painter drawing on the picture.
    SdlPainter& Painter() { return *painter_; }

    /// The last frame drawn (ARGB8888).
    SDL_Surface* Picture() const { return surface_; }
    int32_t Width() const;
    int32_t Height() const;

    /// Writes the last frame drawn; false, with `error` set, when the file cannot be written.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

private:
    SoftwareCanvas() = default;

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
};

}  // namespace bingo
