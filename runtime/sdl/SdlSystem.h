#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace bingo {

/// SDL, SDL_image and SDL_ttf started for the life of this object (one per program).
class SdlSystem {
public:
    /// What to start besides the font and image libraries.
    struct Parts {
        bool video = true;  // a window and its events; not needed to render into a PNG
        bool audio = true;
        /// The desktop's name for the program's windows (X11 class, Wayland application
        /// id), the name of its menu entry, so the desktop shows that entry's icon; empty:
        /// the program's file name. The environment's SDL_VIDEO_*_WMCLASS still wins.
        std::string windowClass = {};
    };

    /// Nothing when a part cannot start; `error` then says which and why.
    static std::unique_ptr<SdlSystem> Start(Parts parts, std::string* error);
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

private:
    SdlSystem() = default;
    bool ttf_ = false;
    bool image_ = false;
};

}  // namespace bingo
