/*
 * Opens the window with its renderer, turns SDL events into the stage's input, and runs the frame
 * loop. Each pass of the loop pumps the events, runs one stage frame, then delays or sleeps as the
 * pacer decides. During the pump an event first updates the remembered windowed placement, then
 * may be taken as a full-screen key, and is otherwise translated and fed to the stage. Full screen
 * has two paths, chosen once at creation by whether a window manager is present.
 */
#include "runtime/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "runtime/Stage.h"
#include "runtime/sdl/FramePacer.h"
#include "runtime/sdl/SdlWindowManager.h"

namespace bingo {

namespace {

constexpr float kMaxFrameTime = 0.1f;       // seconds; longer stalls count as this much
constexpr double kPacedFrame = 1.0 / 60.0;  // without vsync

// KeyOf reaches these keys by adding an offset to the first of each run, so an enumerator inserted
// inside a run would shift the keys after it.
static_assert(static_cast<int32_t>(Key::Digit9) - static_cast<int32_t>(Key::Digit0) == 9 &&
                  static_cast<int32_t>(Key::F10) - static_cast<int32_t>(Key::F1) == 9,
              "the digit and function keys run in order");

// Letters, digits and F1 to F10 are mapped by offset: SDLK_c is two past SDLK_a and becomes the
// key two past Key::A. The rest are matched one by one, and several codes may share a key.
Key KeyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int32_t>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int32_t>(Key::Digit0) + (code - SDLK_0));
    }
    if (code >= SDLK_F1 && code <= SDLK_F10) {
        return static_cast<Key>(static_cast<int32_t>(Key::F1) + (code - SDLK_F1));
    }
    switch (code) {
        case SDLK_F12:
            return Key::F12;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_INSERT:
            return Key::Insert;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_F11:
            return Key::F11;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return Key::Minus;
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
        case SDLK_EQUALS:  // the + key without Shift on most layouts
            return Key::Plus;
        default:
            return Key::Other;
    }
}

/// The displays' areas on the desktop as they are now.
std::vector<ScreenRect> Displays() {
    std::vector<ScreenRect> displays;
    const int count = SDL_GetNumVideoDisplays();
    // SDL reports an error as a negative count, which skips the loop and leaves the list empty. A
    // display whose bounds cannot be read is left out.
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0) {
            displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    return displays;
}

void SetIcon(SDL_Window* window, const std::string& path) {
    if (path.empty()) {
        return;
    }
    // The icon is optional: a file that cannot be loaded leaves the window without it and is not
    // an error. SDL keeps its own copy, so the surface can be freed at once.
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (icon != nullptr) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

}  // namespace

// The object owns the window and renderer from the moment they are made, so an early return lets
// the destructor release whatever exists.
std::unique_ptr<SdlWindow> SdlWindow::Create(const Options& options, std::string* error) {
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    // Made as a window first: full screen follows, in the way the system can give it.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.maximised) {
        flags |= SDL_WINDOW_MAXIMIZED;
    }
    // Filled in even when starting maximised or in full screen, so that there is a windowed size
    // to go back to.
    WindowPlacement& place = window->windowed_;
    place.width = options.width;
    place.height = options.height;
    place.x = options.x;
    place.y = options.y;
    // A display that was unplugged since must not leave the window out of reach.
    place.placed = options.placed && ReachableOn(place, Displays());
    const int x = place.placed ? place.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = place.placed ? place.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window->window_ =
        SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
    if (window->window_ != nullptr) {
        SetIcon(window->window_, options.icon);
        // For a normal start the position is read back from the window, because SDL may have
        // centred it.
        if (!options.fullScreen && !options.maximised) {
            SDL_GetWindowPosition(window->window_, &place.x, &place.y);
            place.placed = true;
        }
        window->renderer_ =
            RendererChoice::Create(window->window_, options.renderer, &window->rendererNote_);
    }
    // The renderer is also null when the window itself failed, so one check covers both steps.
    if (window->renderer_ == nullptr) {
        if (error != nullptr) {
            *error = std::string("cannot open the window: ") + SDL_GetError();
        }
        return nullptr;
    }
    window->vsync_ = RendererChoice::PresentsWithVsync(window->renderer_);
    window->pixelRatio_ = options.pixelRatio;
    // Must be known before SetFullScreen below, which picks its path by it.
    window->managed_ = HasWindowManager(window->window_);
    if (options.fullScreen) {
        window->SetFullScreen(true);
    }
    return window;
}

// The renderer goes first because it draws into the window. Either may be null after a failed
// Create.
SdlWindow::~SdlWindow() {
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
}

void SdlWindow::PixelSize(int32_t* width, int32_t* height) const {
    // The zeros remain if SDL cannot tell the size; PixelRatio and Pump both treat zero as no
    // usable size.
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    *width = w;
    *height = h;
}

// A positive ratio from the options wins. Otherwise it is drawable pixels per window point,
// measured across the width: 2400 pixels over 1200 points give 2.0. An unknown size gives 1.0.
float SdlWindow::PixelRatio() const {
    if (pixelRatio_ > 0.0f) {
        return pixelRatio_;
    }
    int32_t pixels = 0;
    int32_t unused = 0;
    PixelSize(&pixels, &unused);
    int points = 0;
    SDL_GetWindowSize(window_, &points, nullptr);
    return points > 0 && pixels > 0 ? static_cast<float>(pixels) / static_cast<float>(points)
                                    : 1.0f;
}

// With a window manager SDL does the switch. Without one, the window is stripped of its border and
// stretched over its display, and ownFullScreen_ remembers that state.
void SdlWindow::SetFullScreen(bool on) {
    if (managed_) {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    // Without a window manager the request would change SDL's idea of the window's size but
    // not the window: the game would draw a screen's worth into it, zoomed and cut.
    if (on == ownFullScreen_) {
        return;
    }
    if (on) {
        SDL_Rect display;
        const int index = SDL_GetWindowDisplayIndex(window_);
        // An unknown display index falls back to display 0. If the bounds cannot be read, the flag
        // is still clear and the window stays as it was.
        if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) {
            return;
        }
        // The windowed placement stays as it was tracked, for the way back and the next run.
        ownFullScreen_ = true;
        // The flag is already set here, so TrackPlacement ignores the events these calls cause and
        // windowed_ keeps the old rectangle.
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
    } else {
        ownFullScreen_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        // Without a known windowed position only the size is restored.
        if (windowed_.placed) {
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
    }
}

bool SdlWindow::IsFullScreen() const {
    // SDL's desktop full-screen value includes the plain full-screen bit, so a nonzero result
    // covers both kinds.
    return managed_ ? (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0
                    : ownFullScreen_;
}

// The length of one frame in seconds. With vsync it follows the display, so 144 Hz gives about
// 0.0069; a refresh rate of 0 means SDL does not know it, and the 60 Hz value is used.
double SdlWindow::PacedFrame() const {
    if (!vsync_) {
        return kPacedFrame;
    }
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return 1.0 / static_cast<double>(mode.refresh_rate);
    }
    return kPacedFrame;
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) {
        return "unknown";
    }
    return info.name;
}

// While maximised or in full screen, the size and position are the last tracked windowed ones,
// with the flags telling the state. Otherwise they are read live from the window.
WindowPlacement SdlWindow::Placement() const {
    WindowPlacement place = windowed_;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    place.fullScreen = IsFullScreen();
    place.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    if (!place.fullScreen && !place.maximised) {
        SDL_GetWindowSize(window_, &place.width, &place.height);
        SDL_GetWindowPosition(window_, &place.x, &place.y);
        place.placed = true;
    }
    return place;
}

// Records moves and resizes of the normal window only. Those made while maximised or in full
// screen would overwrite the rectangle that the window should return to.
void SdlWindow::TrackPlacement(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || ownFullScreen_ ||
        (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) !=
            0) {
        return;
    }
    if (event.window.event == SDL_WINDOWEVENT_MOVED) {
        windowed_.x = event.window.data1;
        windowed_.y = event.window.data2;
        windowed_.placed = true;
    } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    }
}

// True means the event was used up and Pump does not pass it to the stage. Repeats are ignored so
// that holding F11 does not flip the window back and forth.
bool SdlWindow::HandleWindowKeys(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) {
        return false;
    }
    const SDL_Keycode code = event.key.keysym.sym;
    const bool altEnter =
        (code == SDLK_RETURN || code == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT) != 0;
    if (code == SDLK_F11 || altEnter) {
        SetFullScreen(!IsFullScreen());
        return true;
    }
    return false;
}

// Returns false for events the stage has no use for, and then leaves out unchanged.
bool SdlWindow::Translate(const SDL_Event& event, InputEvent* out) const {
    int32_t pixelW = 0;
    int32_t pixelH = 0;
    PixelSize(&pixelW, &pixelH);
    int pointW = 0;
    int pointH = 0;
    SDL_GetWindowSize(window_, &pointW, &pointH);
    // Mouse positions come in window points; the stage works in drawable pixels.
    const float toPixelX =
        pointW > 0 ? static_cast<float>(pixelW) / static_cast<float>(pointW) : 1.0f;
    const float toPixelY =
        pointH > 0 ? static_cast<float>(pixelH) / static_cast<float>(pointH) : 1.0f;
    switch (event.type) {
        case SDL_QUIT:
            *out = InputEvent::Quit();
            return true;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // The size passed on is the drawable one in pixels, not the event's own data,
                // which is in window points.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    *out = InputEvent::Resize(pixelW, pixelH);
                    return true;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    *out = InputEvent::Hidden();
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    *out = InputEvent::Shown();
                    return true;
                case SDL_WINDOWEVENT_LEAVE:
                    *out = InputEvent::HoverGone();
                    return true;
                default:
                    return false;
            }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events too; their mouse copies would click twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            {
                const float x = static_cast<float>(event.button.x) * toPixelX;
                const float y = static_cast<float>(event.button.y) * toPixelY;
                *out = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown(x, y)
                                                         : InputEvent::PointerUp(x, y);
            }
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            // A mouse is over something without touching it: the button under it lights.
            *out = InputEvent::Hover(static_cast<float>(event.motion.x) * toPixelX,
                                     static_cast<float>(event.motion.y) * toPixelY);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger positions are fractions of the window.
            const float x = event.tfinger.x * static_cast<float>(pixelW);
            const float y = event.tfinger.y * static_cast<float>(pixelH);
            if (event.type == SDL_FINGERDOWN) {
                *out = InputEvent::PointerDown(x, y);
            } else if (event.type == SDL_FINGERUP) {
                *out = InputEvent::PointerUp(x, y);
            } else {
                *out = InputEvent::PointerMove(x, y);
            }
            return true;
        }
        case SDL_KEYDOWN:
            // A held key reaches the stage once, as its first press.
            if (event.key.repeat != 0) {
                return false;
            }
            *out = InputEvent::KeyDown(KeyOf(event.key.keysym.sym));
            return true;
        default:
            return false;
    }
}

// Empties the event queue without waiting, then brings the stage's size and pixel ratio up to
// date. The result turns false once a quit event has come and stays so.
bool SdlWindow::Pump(Stage& stage) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Comes before the key handling, so placement tracking sees every event, including those
        // that end in the continue below.
        TrackPlacement(event);
        if (HandleWindowKeys(event)) {
            continue;
        }
        InputEvent input;
        if (Translate(event, &input)) {
            if (input.type == InputEvent::Type::Quit) {
                closed_ = true;
            }
            stage.Feed(input);
        }
    }
    // Some changes of size come with no event of their own, or with one read before the
    // drawable area took its new size (full screen without a window manager): the stage is
    // told whenever the drawable area differs from what it was last told.
    int32_t width = 0;
    int32_t height = 0;
    PixelSize(&width, &height);
    // An empty drawable area is not reported; the stage keeps the last size it was given.
    if (width > 0 && height > 0 &&
        (width != stage.ScreenWidth() || height != stage.ScreenHeight())) {
        stage.Feed(InputEvent::Resize(width, height));
    }
    // Set on each pump because the ratio can change while running, as when the window moves to a
    // display with another scale.
    stage.SetPixelRatio(PixelRatio());
    return !closed_;
}

// Runs until the stage asks to quit, which is checked before each pass. eachSecond may be empty.
void RunWindowLoop(SdlWindow& window, Stage& stage, const std::function<void()>& eachSecond) {
    int32_t width = 0;
    int32_t height = 0;
    window.PixelSize(&width, &height);
    stage.SetScreenSize(width, height);
    // A task posted from another thread wakes a loop asleep in SDL_WaitEventTimeout.
    stage.SetWake([] {
        // Translate has no case for this event type, so it reaches no input code; its whole effect
        // is to end the wait.
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    });
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // The counters are unsigned, so from must not be later than to, or the difference wraps to a
    // huge value.
    const auto seconds = [frequency](Uint64 from, Uint64 to) {
        return static_cast<double>(to - from) / frequency;
    };
    const FramePacer pacer(window.PacedFrame());
    Uint64 last = SDL_GetPerformanceCounter();  // where the next frame's time starts
    Uint64 second = last;
    // The cap on the next frame's time. It is raised after a sleep and put back once a frame has
    // used it.
    double longest = kMaxFrameTime;
    while (!stage.QuitRequested()) {
        window.Pump(stage);
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = seconds(last, now);
        last = now;
        // After a stall of 2.5 seconds the stage advances by 0.1, unless a sleep has raised the
        // cap.
        stage.Frame(static_cast<float>(std::min(elapsed, longest)));
        longest = kMaxFrameTime;
        if (eachSecond && seconds(second, now) >= 1.0) {
            eachSecond();
            // Restarting from now, not from a second after the last call, means a long stall
            // causes one call and not a burst of them.
            second = now;
        }
        // The pacer gets the time this pass has taken so far, counts vsync only for a frame that
        // drew, and learns how long the stage will stay quiet.
        const FramePacer::Wait wait =
            pacer.After(seconds(now, SDL_GetPerformanceCounter()),
                        window.HasVsync() && stage.Drew(), stage.QuietFor());
        if (!wait.sleep) {
            if (wait.seconds > 0.0) {
                // The cast drops the fraction: a wait of 0.0094 seconds becomes a delay of 9 ms.
                SDL_Delay(static_cast<Uint32>(wait.seconds * 1000.0));
            }
            continue;
        }
        // The null pointer leaves the event in the queue, so the next Pump still reads it. A
        // result of 1 means an event ended the sleep before the timeout did.
        const bool woken =
            SDL_WaitEventTimeout(nullptr, static_cast<int>(wait.seconds * 1000.0)) == 1;
        const Uint64 awake = SDL_GetPerformanceCounter();
        const double slept = seconds(now, awake);
        longest = slept + kMaxFrameTime;  // the frames slept through are game time
        // After an event the stage may first be advanced through the time slept, before Pump feeds
        // it that event. After a timeout nothing is caught up here, and last still marks the time
        // before the sleep, so the next frame covers all of it.
        const double catchUp = woken ? pacer.CatchUp(slept) : 0.0;
        if (catchUp > 0.0) {
            stage.Frame(static_cast<float>(catchUp));
            // Moves the start of the next frame past the time already given. If 0.48 of a 0.5
            // second sleep was caught up, about 0.02 seconds are left for the next frame.
            last = now + static_cast<Uint64>(catchUp * frequency);
        }
    }
    // Once the loop has ended there is no sleep to interrupt, so the stage's wake function is
    // cleared.
    stage.SetWake({});
}

}  // namespace bingo
