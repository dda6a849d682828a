/*
 * Builds a surface, a software renderer on it and a painter on that renderer, lets a stage draw
 * through them, and saves the surface as a PNG. For saving, SDL_image writes into a string through
 * a hand-made SDL stream whose callbacks share one MemoryFile, and ReplaceFile then puts the
 * finished bytes on disk. The three drawing objects depend on each other in the order they are
 * made, and are torn down in reverse.
 */
#include "runtime/sdl/SoftwareCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <utility>

#include "platform/SafeFile.h"
#include "runtime/Stage.h"

namespace bingo {

namespace {

/// The target of an SDL stream that writes into a string.
struct MemoryFile {
    std::string* bytes;
    size_t position = 0;
};

MemoryFile& FileOf(SDL_RWops* stream) {
    return *static_cast<MemoryFile*>(stream->hidden.unknown.data1);
}

Sint64 MemorySize(SDL_RWops* stream) {
    return static_cast<Sint64>(FileOf(stream).bytes->size());
}

Sint64 MemorySeek(SDL_RWops* stream, Sint64 offset, int whence) {
    MemoryFile& file = FileOf(stream);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_END ? MemorySize(stream)
                                                : static_cast<Sint64>(file.position);
    // A seek before the start stops at 0: from position 10, an offset of -20 gives 0, not a huge
    // unsigned number. A seek past the end is accepted, and the next write fills the gap with zero
    // bytes.
    file.position = static_cast<size_t>(std::max<Sint64>(base + offset, 0));
    return static_cast<Sint64>(file.position);
}

// The stream is for writing only, so a read reports no items.
size_t MemoryRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

// Overwrites from the current position and grows the string only for what goes past its end: 8
// bytes at position 4 of a 6-byte string make it 12 long.
size_t MemoryWrite(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    MemoryFile& file = FileOf(stream);
    const size_t length = size * count;
    if (file.bytes->size() < file.position + length) {
        file.bytes->resize(file.position + length);
    }
    std::copy_n(static_cast<const char*>(data), length, file.bytes->data() + file.position);
    file.position += length;
    return count;
}

// Frees the stream object alone; the MemoryFile and the string belong to the caller of EncodePng
// and its stack frame.
int MemoryClose(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

bool EncodePng(SDL_Surface* surface, std::string* png) {
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return false;
    }
    MemoryFile file{png};
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = MemorySize;
    stream->seek = MemorySeek;
    stream->read = MemoryRead;
    stream->write = MemoryWrite;
    stream->close = MemoryClose;
    stream->hidden.unknown.data1 = &file;
    // The 1 has SDL_image close the stream, which runs MemoryClose while `file` is still in scope;
    // freeing the stream here as well would be a double free.
    return IMG_SavePNG_RW(surface, stream, 1) == 0;
}

}  // namespace

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::Create(int32_t width, int32_t height,
                                                       const SdlSpriteCatalog& sprites,
                                                       FontFiles fonts, std::string* error) {
    std::unique_ptr<SoftwareCanvas> canvas(new SoftwareCanvas());
    canvas->surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas->surface_ != nullptr) {
        canvas->renderer_ = SDL_CreateSoftwareRenderer(canvas->surface_);
    }
    // This one check covers both failures, since the renderer stays null when there is no surface.
    // If only the renderer failed, the canvas's destructor frees the surface.
    if (canvas->renderer_ == nullptr) {
        if (error != nullptr) {
            *error = std::string("cannot make a software canvas: ") + SDL_GetError();
        }
        return nullptr;
    }
    canvas->painter_ = std::make_unique<SdlPainter>(canvas->renderer_, sprites, std::move(fonts));
    canvas->painter_->DrawsOn(canvas->surface_);
    return canvas;
}

SoftwareCanvas::~SoftwareCanvas() {
    painter_.reset();  // its textures belong to the renderer
    if (renderer_ != nullptr) {
        // The software renderer draws into the surface's pixels, so it goes before the surface
        // does.
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

// The stage gets a bare pointer while the canvas keeps ownership, so the canvas must outlive the
// stage's use of it.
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
    // Encoded in memory and written by a writer that checks every step, since SDL's file
    // writer reports success on a full disk; renamed into place, so a picture is whole or
    // absent.
    std::string png;
    if (!EncodePng(surface_, &png)) {
        if (error != nullptr) {
            *error = "cannot make a PNG for " + path + ": " + IMG_GetError();
        }
        return false;
    }
    std::string why;
    if (!ReplaceFile(path, png, &why)) {
        if (error != nullptr) {
            *error = "cannot write " + path + ": " + why;
        }
        return false;
    }
    return true;
}

}  // namespace bingo
