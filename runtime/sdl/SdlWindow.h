#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/InputEvent.h"
#include "runtime/sdl/RendererChoice.h"
#include "runtime/sdl/WindowPlacement.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace bingo {

class Stage;

/// The game's window: resizable, high-DPI aware, with the renderer that RendererChoice picks
/// (a vsynced accelerated one on a real GPU). F11 and Alt+Enter switch full screen; the close
/// button asks the stage to quit. It keeps track of its windowed size and position, for the
/// next run to start where this one ended.
class SdlWindow {
public:
    struct Options {
        std::string title = "Video Bingo";
        int32_t width = 1280;  // window size in screen points
        int32_t height = 720;
        bool fullScreen = false;
        /// Top-left corner on the desktop; unplaced, or off every display: centred.
        bool placed = false;
        int32_t x = 0;
        int32_t y = 0;
        bool maximised = false;
        /// PNG shown by the desktop for the window (title bar, task switcher); empty or
        /// unreadable: the system's default.
        std::string icon = {};
        RendererKind renderer = RendererKind::Auto;
        /// Drawable pixels per CSS pixel to lay the screens out for; 0: the display's.
        float pixelRatio = 0.0f;
    };

    /// Nothing when the window or its renderer cannot be made; `error` then says why.
    static std::unique_ptr<SdlWindow> Create(const Options& options, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }

    /// Why the renderer was chosen, for the debug log.
    const std::string& RendererNote() const { return rendererNote_; }

    /// The drawable area in pixels (larger than the window's points on a high-DPI screen).
    void PixelSize(int32_t* width, int32_t* height) const;
    /// Drawable pixels per CSS pixel: the one asked for, or drawable pixels over the window's
    /// points (the browser's device pixel ratio, a high-DPI desktop's scale), 1 when unknown.
    float PixelRatio() const;

    /// Full screen as the window manager gives it. With no window manager (a bare X server),
    /// which cannot honour that request, the window itself is made borderless and as large as
    /// its display, and put back as it was afterwards.
    void SetFullScreen(bool on);
    bool IsFullScreen() const;

    /// Presents at the display's refresh rate (otherwise the loop paces itself).
    bool HasVsync() const { return vsync_; }
    /// Seconds a frame lasts: the display's refresh with vsync, 1/60 without.
    double PacedFrame() const;

    /// SDL's name of the renderer drawing the window ("opengl", "software", ...).
    std::string RendererName() const;

    /// The size and position the window last had while it was neither full screen nor
    /// maximised, and whether it is either now.
    WindowPlacement Placement() const;

    /// Feeds the stage every pending event as window-pixel input, and handles the window's own
    /// keys. Returns false once the window was asked to close.
    bool Pump(Stage& stage);

    /// Turns one SDL event into the stage's input; false for events the stage does not take.
    bool Translate(const SDL_Event& event, InputEvent* out) const;

private:
    SdlWindow() = default;
    bool HandleWindowKeys(const SDL_Event& event);
    /// Notes the windowed size and position after a move or resize.
    void TrackPlacement(const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererNote_;
    bool vsync_ = false;
    float pixelRatio_ = 0.0f;
    bool closed_ = false;
    WindowPlacement windowed_;
    bool managed_ = true;         // a window manager looks after the window
    bool ownFullScreen_ = false;  // full screen made by the window itself
};

/// Runs frames on the stage until it is asked to quit or the window closes: input, one
/// stage frame with the measured frame time (capped, so a stall does not leap the game
/// ahead), present. The stage's painter must draw on the window's renderer. Frames come at the
/// display's rate with vsync, 60 a second without; frames that the stage says would change
/// nothing are slept through (FramePacer), and input or a posted task wakes the loop. The
/// frames slept through are run as one, before the input is taken, so timers see the time
/// that passed and input meets a frame of the usual length. `eachSecond`, when set, is called
/// about once a second.
void RunWindowLoop(SdlWindow& window, Stage& stage, const std::function<void()>& eachSecond = {});

}  // namespace bingo
