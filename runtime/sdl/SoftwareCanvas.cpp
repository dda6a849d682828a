#include "runtime/sdl/SoftwareCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

#include "runtime/Stage.h"

namespace bingo {

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::Create(int32_t width, int32_t height,
                                                       const SdlSpriteCatalog& sprites,
                                                       FontFiles fonts, std::string* error) {
    std::unique_ptr<SoftwareCanvas> canvas(new SoftwareCanvas());
    canvas->surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas->surface_ != nullptr) {
        canvas->renderer_ = SDL_CreateSoftwareRenderer(canvas->surface_);
    }
    if (canvas->renderer_ == nullptr) {
        if (error != nullptr) {
            *error = std::string("cannot make a software canvas: ") + SDL_GetError();
        }
        return nullptr;
    }
    canvas->painter_ = std::make_unique<SdlPainter>(canvas->renderer_, sprites, std::move(fonts));
    return canvas;
}

SoftwareCanvas::~SoftwareCanvas() {
    painter_.reset();  // its textures belong to the renderer
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

void SoftwareCanvas::Attach(Stage& stage) {
    stage.SetScreenSize(Width(), Height());
    stage.SetPainter(painter_.get());
}

int32_t SoftwareCanvas::Width() const {
    return surface_->w;
}

int32_t SoftwareCanvas::Height() const {
    return surface_->h;
}

bool SoftwareCanvas::SavePng(const std::string& path, std::string* error) const {
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        if (error != nullptr) {
            *error = "cannot write " + path + ": " + IMG_GetError();
        }
        return false;
    }
    return true;
}

}  // namespace bingo
