// One frame of a busy 1920 x 1080 screen drawn by the SDL backend: on the software renderer, on
// a window's renderer (the one SDL_RENDER_DRIVER names; skipped without a display), and with
// the drawing calls only counted, to separate the tree walk from rasterising.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "runtime/Stage.h"
#include "runtime/sdl/FontFiles.h"
#include "runtime/sdl/SdlPainter.h"
#include "runtime/sdl/SdlSpriteCatalog.h"
#include "runtime/sdl/SdlSystem.h"
#include "runtime/sdl/SdlWindow.h"
#include "runtime/sdl/SoftwareCanvas.h"

namespace bingo {
namespace {

// Moves its element round a small circle and turns it, as the balls do.
class Mover : public ScreenObject {
public:
    void Tick(float dt) override {
        t += dt;
        Element& e = GetElement();
        e.SetPosition(baseX + 20.0f * std::cos(t * 3.0f), baseY + 20.0f * std::sin(t * 3.0f),
                      e.position.z);
        e.SetRotation(t * 90.0f);
    }
    float baseX = 0.0f;
    float baseY = 0.0f;
    float t = 0.0f;
};

// Counts what the stage asks to draw; draws nothing.
class CountingPainter final : public Painter {
public:
    void BeginFrame(int32_t, int32_t) override {}
    void DrawImage(const ImageDraw& image) override { sum += image.quad.centerX; }
    void DrawText(const TextDraw& text) override { sum += text.quad.centerY; }
    void EndFrame() override {}
    float sum = 0.0f;
};

SDL_Surface* Ball(int32_t size, uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0);
    const SDL_Rect inner{size / 8, size / 8, size - size / 4, size - size / 4};
    SDL_FillRect(s, &inner, argb);
    return s;
}

// 600 elements over a background: 400 pictures and 200 number texts, every third one moving
// (none when still, as on a screen waiting for the player).
void BuildScreen(Stage& stage, SdlSpriteCatalog& sprites, bool still = false) {
    const Sprite background = sprites.Add("bg", Ball(64, 0xFF203040));
    const Sprite ball = sprites.Add("ball", Ball(96, 0xFFE04020));
    const Sprite cell = sprites.Add("cell", Ball(128, 0xFFF0F0F0));
    Element& bg = stage.Root().AddChild("bg");
    bg.image = Image{background, {}};
    bg.SetSize(1920, 1080);
    for (int i = 0; i < 600; ++i) {
        Element& e = stage.Root().AddChild();
        const float x = -900.0f + static_cast<float>(i % 30) * 62.0f;
        const float y = -500.0f + static_cast<float>(i / 30) * 52.0f;
        e.SetPosition(x, y);
        if (i % 3 == 2) {
            e.text = Text{std::to_string(1 + i % 90), 36.0f, Color::FromRgb(0x102030), {}};
            e.outline = Effect{Color::FromRgb(0xFFFFFF), {2.0f, -2.0f}};
            e.SetSize(60, 50);
        } else {
            e.image = Image{i % 2 == 0 ? ball : cell, Color::FromRgb(0xFFFFFF)};
            e.SetSize(56, 48);
        }
        if (i % 3 == 0 && !still) {
            Mover& m = e.AddObject<Mover>();
            m.baseX = x;
            m.baseY = y;
        }
    }
}

bool HasDisplay() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

struct Sdl {
    Sdl() {
        if (!HasDisplay()) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        }
        system = SdlSystem::Start({true, false}, nullptr);
        // Frames as fast as they go: the cost, not the refresh rate, is measured.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    }
    std::unique_ptr<SdlSystem> system;
};

void RunFrames(benchmark::State& state, Stage& stage) {
    for (int i = 0; i < 10; ++i) {
        stage.Frame(1.0f / 60.0f);  // creation hooks and first text renders stay out
    }
    const int64_t before = AllocationCount();
    for (auto _ : state) {
        stage.Frame(1.0f / 60.0f);
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void BM_SoftwareFrame1080p(benchmark::State& state) {
    static Sdl sdl;
    SdlSpriteCatalog sprites("");
    const auto fonts = FindFontFiles("", nullptr);
    if (sdl.system == nullptr || !fonts) {
        state.SkipWithError("SDL or the font is missing");
        return;
    }
    auto canvas = SoftwareCanvas::Create(1920, 1080, sprites, *fonts, nullptr);
    Stage stage;
    BuildScreen(stage, sprites);
    canvas->Attach(stage);
    RunFrames(state, stage);
}
BENCHMARK(BM_SoftwareFrame1080p)->Unit(benchmark::kMillisecond);

void BM_TreeWalkAndDrawCalls(benchmark::State& state) {
    SdlSpriteCatalog sprites("");
    static Sdl sdl;
    CountingPainter painter;
    Stage stage(1920, 1080);
    BuildScreen(stage, sprites);
    stage.SetPainter(&painter);
    RunFrames(state, stage);
    benchmark::DoNotOptimize(painter.sum);
}
BENCHMARK(BM_TreeWalkAndDrawCalls)->Unit(benchmark::kMicrosecond);

// Process CPU time, so a renderer's own threads (a software OpenGL's) count too.
void WindowFrames(benchmark::State& state, bool still) {
    static Sdl sdl;
    SdlSpriteCatalog sprites("");
    const auto fonts = FindFontFiles("", nullptr);
    if (!HasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    std::string error;
    auto window = sdl.system == nullptr || !fonts
                      ? nullptr
                      : SdlWindow::Create({"bench", 1920, 1080, false}, &error);
    if (window == nullptr) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(window->Renderer(), &info);
    state.SetLabel(info.name);
    SdlPainter painter(window->Renderer(), sprites, *fonts);
    Stage stage;
    int32_t width = 0;
    int32_t height = 0;
    window->PixelSize(&width, &height);
    stage.SetScreenSize(width, height);
    BuildScreen(stage, sprites, still);
    stage.SetPainter(&painter);
    RunFrames(state, stage);
    stage.SetPainter(nullptr);
}

void BM_WindowFrame1080p(benchmark::State& state) {
    WindowFrames(state, false);
}
BENCHMARK(BM_WindowFrame1080p)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_WindowStillFrame1080p(benchmark::State& state) {
    WindowFrames(state, true);
}
BENCHMARK(BM_WindowStillFrame1080p)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace bingo

BENCHMARK_MAIN();
