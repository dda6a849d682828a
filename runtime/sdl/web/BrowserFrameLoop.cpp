#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "runtime/InputEvent.h"
#include "runtime/Stage.h"
#include "runtime/sdl/FrameLoop.h"
#include "runtime/sdl/SdlWindow.h"

namespace bingo {

namespace {

constexpr float kMaxFrameTime = 0.1f;  // seconds; longer stalls (a hidden tab) count as this much

struct BrowserLoop {
    SdlWindow* window = nullptr;
    Stage* stage = nullptr;
    FrameLoopHooks hooks;
    Uint64 last = 0;
    bool drawn = false;
    std::string answer;  // the text last handed to the page, kept until its next call
};

// The page reaches the game through plain exported functions, which find it here. A page runs
// one game, for the page's whole life.
BrowserLoop* running = nullptr;

void Step(void* arg) {
    BrowserLoop& loop = *static_cast<BrowserLoop*>(arg);
    // A quit (the page going away) is not acted on: the page cannot close itself.
    loop.window->Pump(*loop.stage);
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed =
        static_cast<double>(now - loop.last) / static_cast<double>(SDL_GetPerformanceFrequency());
    loop.last = now;
    loop.stage->Frame(std::min(static_cast<float>(elapsed), kMaxFrameTime));
    if (!loop.drawn) {
        loop.drawn = true;
        EM_ASM({
            if (Module['onFirstFrame'])
                Module['onFirstFrame']();
        });
    }
}

}  // namespace

void RunFrames(SdlWindow& window, Stage& stage, FrameLoopHooks hooks) {
    int32_t width = 0;
    int32_t height = 0;
    window.PixelSize(&width, &height);
    stage.SetScreenSize(width, height);
    // Lives as long as the page, as everything the caller made does.
    running = new BrowserLoop();
    running->window = &window;
    running->stage = &stage;
    running->hooks = std::move(hooks);
    running->last = SDL_GetPerformanceCounter();
    // At the browser's own frame rate; the stack below stays as it is, so the caller's objects
    // live on.
    emscripten_set_main_loop_arg(&Step, running, 0, 1);
}

}  // namespace bingo

extern "C" {

/// The game's report line, for the page and its tests; empty before the game runs.
EMSCRIPTEN_KEEPALIVE const char* bingo_report() {
    using bingo::running;
    if (running == nullptr || !running->hooks.report) {
        return "";
    }
    running->answer = running->hooks.report();
    return running->answer.c_str();
}

/// "x y": the canvas-pixel centre of the shown button a press-script word names; empty when
/// there is none.
EMSCRIPTEN_KEEPALIVE const char* bingo_locate(const char* word) {
    using bingo::running;
    if (running == nullptr || !running->hooks.locate || word == nullptr) {
        return "";
    }
    const std::optional<bingo::Vec2> at = running->hooks.locate(word);
    if (!at) {
        return "";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", static_cast<double>(at->x),
                  static_cast<double>(at->y));
    running->answer = text;
    return running->answer.c_str();
}

/// For the page's screen-reader layer: the screen shown and the news after number since, as
/// JSON (see AccessJson); empty before the game runs.
EMSCRIPTEN_KEEPALIVE const char* bingo_access(uint32_t since) {
    using bingo::running;
    if (running == nullptr || !running->hooks.access) {
        return "";
    }
    running->answer = running->hooks.access(since);
    return running->answer.c_str();
}

/// Presses the button an id of bingo_access names, as a click on it would: 1 when it took the
/// press.
EMSCRIPTEN_KEEPALIVE int bingo_press(const char* id) {
    using bingo::running;
    if (running == nullptr || !running->hooks.press || id == nullptr) {
        return 0;
    }
    return running->hooks.press(id) ? 1 : 0;
}

/// The browser's back gesture: the game's back key, which arrives with the next frame's input.
EMSCRIPTEN_KEEPALIVE void bingo_back() {
    if (bingo::running != nullptr) {
        bingo::running->stage->Feed(bingo::InputEvent::KeyDown(bingo::Key::Back));
    }
}

}  // extern "C"
