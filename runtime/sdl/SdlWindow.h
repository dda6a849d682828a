#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/InputEvent.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace bingo {

class Stage;

/// The game's window: resizable, high-DPI aware, with a vsynced renderer when the system
/// has one. F11 and Alt+Enter switch full screen; the close button asks the stage to quit.
class SdlWindow {
public:
    struct Options {
        std::string title = "Video Bingo";
        int32_t width = 1280;  // window size in screen points
        int32_t height = 720;
        bool fullScreen = false;
    };

    /// Nothing when the window or its renderer cannot be made; `error` then says why.
    static std::unique_ptr<SdlWindow> Create(const Options& options, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }

    /// The drawable area in pixels (larger than the window's points on a high-DPI screen).
    void PixelSize(int32_t* width, int32_t* height) const;

    void SetFullScreen(bool on);
    bool IsFullScreen() const;

    /// Presents at the display's refresh rate (otherwise the loop paces itself).
    bool HasVsync() const { return vsync_; }

    /// Feeds the stage every pending event as window-pixel input, and handles the window's own
    /// keys. Returns false once the window was asked to close.
    bool Pump(Stage& stage);

    /// Turns one SDL event into the stage's input; false for events the stage does not take.
    bool Translate(const SDL_Event& event, InputEvent* out) const;

private:
    SdlWindow() = default;
    bool HandleWindowKeys(const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool closed_ = false;
};

/// Runs frames on the stage until it is asked to quit or the window closes: input, one
/// stage frame with the measured frame time (capped, so a stall does not leap the game
/// ahead), present. The stage's painter must draw on the window's renderer.
void RunWindowLoop(SdlWindow& window, Stage& stage);

}  // namespace bingo
