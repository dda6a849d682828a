#include "runtime/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>

#include "platform/LibraryChatter.h"

namespace bingo {

namespace {

/// False when SDL fell back to a driver that draws nowhere, as it does without a display;
/// such a driver is still fine when the user asked for it by name.
bool ShowsWindows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return false;
    }
    const bool invisible =
        std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !invisible || (asked != nullptr && std::strstr(asked, driver) != nullptr);
}

/// SDL's own log lines join what the other libraries print, instead of going to the terminal.
void FromSdl(void*, int, SDL_LogPriority, const char* message) {
    LibraryChatter::Add("SDL", message != nullptr ? message : "");
}

}  // namespace

std::unique_ptr<SdlSystem> SdlSystem::Start(Parts parts, std::string* error) {
    const auto fail = [error](const std::string& what) {
        if (error != nullptr) {
            *error = what + ": " + SDL_GetError();
        }
        return nullptr;
    };
    Uint32 flags = SDL_INIT_EVENTS;
    if (parts.video) {
        flags |= SDL_INIT_VIDEO;
    }
    if (parts.audio) {
        flags |= SDL_INIT_AUDIO;
    }
    // Before SDL starts: crisp pixels on high-DPI Windows screens, smooth scaled sprites,
    // presents tied to the display's refresh.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    // Queued draws even when SDL_RENDER_DRIVER names the renderer; nothing here calls the
    // graphics interface behind SDL's back.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (!parts.windowClass.empty()) {
        // Read from the environment by the video drivers; 0: a value already set stays.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", parts.windowClass.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", parts.windowClass.c_str(), 0);
    }
    LibraryChatter::Catch();
    SDL_LogSetOutputFunction(&FromSdl, nullptr);
    std::unique_ptr<SdlSystem> system(new SdlSystem());
    if (SDL_Init(flags) != 0) {
        return fail("cannot start SDL");
    }
    if (parts.video && !ShowsWindows()) {
        if (error != nullptr) {
            *error = "no display to open a window on (no X11 or Wayland display was found)";
        }
        return nullptr;
    }
    if (TTF_Init() != 0) {
        return fail("cannot start SDL_ttf");
    }
    system->ttf_ = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        return fail("cannot start SDL_image for PNG");
    }
    system->image_ = true;
    return system;
}

SdlSystem::~SdlSystem() {
    if (image_) {
        IMG_Quit();
    }
    if (ttf_) {
        TTF_Quit();
    }
    SDL_Quit();
}

}  // namespace bingo
