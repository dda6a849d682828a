// A recorded ball drop replayed through the SDL backend's painter, one frame an iteration:
// on a picture in memory (the software renderer), and in a window on each renderer (skipped
// without a display; run it under Xvfb). Each runs drawing only what changed ("partial"),
// drawing every changed frame whole with pictures scaled once ("whole-prescaled"), and
// drawing it whole with every picture scaled as it is drawn ("whole", as frames were drawn
// before; pictures are only prescaled on the software renderer). The frames are what the real game
// draws during the thirty-ball drop of its first hand, recorded once at each window size.
//
// Time is wall time a frame, CPU the process's CPU time a frame (a software OpenGL's own
// threads included); fps is frames a second drawn flat out, and core%@60 the share of one
// core that drawing 60 of those frames a second takes. The stage's own frame (ticks and tree
// walk, about 40 us) is not in them. A window's present is counted as far as this process
// goes: under Xvfb the X server copies the pixels in its own process.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/game/GameScene.h"
#include "app/game/PressScript.h"
#include "bench/support/ProcessTime.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/RecordingWebOpener.h"
#include "platform/XoshiroRandom.h"
#include "runtime/sdl/FontFiles.h"
#include "runtime/sdl/RecordingPainter.h"
#include "runtime/sdl/SdlAudioOutput.h"
#include "runtime/sdl/SdlPainter.h"
#include "runtime/sdl/SdlSpriteCatalog.h"
#include "runtime/sdl/SdlSystem.h"
#include "runtime/sdl/SdlWindow.h"

namespace bingo {
namespace {

constexpr int32_t kDropStart = 60;    // frames: the menu, then PLAY at 10, the hand at 40
constexpr int32_t kDropFrames = 360;  // the drop at the default speed

bool HasDisplay() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// SDL, the generated sprites, and the drop recorded once for each size asked for.
struct Setup {
    Setup() {
        if (!HasDisplay()) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        }
        system = SdlSystem::Start({true, false}, nullptr);
        // Frames as fast as they go: the cost, not the refresh rate, is measured.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        sprites = std::make_unique<SdlSpriteCatalog>(std::string(BINGO_ASSET_DIR) + "/sprites");
        audio = std::make_unique<SdlAudioOutput>(nullptr, std::string(BINGO_ASSET_DIR) + "/sounds");
        if (auto found = FindFontFiles("", nullptr)) {
            fonts = *found;
            ready = system != nullptr;
        }
    }

    const std::vector<RecordedFrame>& Drop(int32_t width, int32_t height) {
        auto& frames = drops[{width, height}];
        if (!frames.empty()) {
            return frames;
        }
        ManualClock clock{1'700'000'000};
        NullLog log;
        MemoryPreferenceStore store;
        XoshiroRandom random{8};
        RecordingWebOpener web;
        GameSettings settings;
        settings.noAds = true;
        Stage stage(width, height);
        RecordingPainter recorder;
        {
            GameScene scene(stage, *sprites, *audio, {&random, &store, &clock, &log}, &web,
                            settings);
            for (int32_t frame = 1; frame < kDropStart + kDropFrames; ++frame) {
                PressStep step;
                step.target = frame == 10 ? kPressMenuPlay : IndexOf(PlayButton::Play);
                if (frame == 10 || frame == 40) {
                    scene.Do(step);
                }
                stage.SetPainter(frame >= kDropStart ? &recorder : nullptr);
                stage.Frame(1.0f / 60.0f);
            }
            stage.SetPainter(nullptr);
        }
        frames = std::move(recorder.Frames());
        return frames;
    }

    std::unique_ptr<SdlSystem> system;
    std::unique_ptr<SdlSpriteCatalog> sprites;
    std::unique_ptr<SdlAudioOutput> audio;
    FontFiles fonts;
    bool ready = false;
    std::map<std::pair<int32_t, int32_t>, std::vector<RecordedFrame>> drops;
};

Setup& Sdl() {
    static Setup setup;
    return setup;
}

void Replay(benchmark::State& state, SdlPainter& painter, const std::vector<RecordedFrame>& drop,
            bool window) {
    for (const RecordedFrame& frame : drop) {
        Replay(frame, painter);  // textures and scaled copies made, first texts rasterised
    }
    size_t next = 0;
    int64_t pixels = 0;
    const double start = ProcessSeconds();
    for (auto _ : state) {
        if (window) {
            SDL_PumpEvents();  // as the window loop does
        }
        const int64_t before = painter.PresentedFrames();
        Replay(drop[next], painter);
        if (painter.PresentedFrames() > before) {
            pixels += painter.LastDrawnPixels();
        }
        next = (next + 1) % drop.size();
    }
    const double cpu = ProcessSeconds() - start;
    const auto frames = static_cast<double>(state.iterations());
    const double area = static_cast<double>(drop[0].width) * static_cast<double>(drop[0].height);
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["core%@60"] = cpu / frames * 60.0 * 100.0;
    state.counters["drawn%"] = static_cast<double>(pixels) / frames / area * 100.0;
}

void OnCanvas(benchmark::State& state, int32_t width, int32_t height, SdlPainter::Settings how) {
    Setup& sdl = Sdl();
    if (!sdl.ready) {
        state.SkipWithError("SDL, the sprites or the font are missing");
        return;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        SdlPainter painter(renderer, *sdl.sprites, sdl.fonts, how);
        Replay(state, painter, sdl.Drop(width, height), false);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

void OnWindow(benchmark::State& state, int32_t width, int32_t height, RendererKind kind,
              SdlPainter::Settings how) {
    Setup& sdl = Sdl();
    if (!sdl.ready || !HasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    std::string error;
    SdlWindow::Options look;
    look.title = "bench";
    look.width = width;
    look.height = height;
    look.renderer = kind;
    auto window = SdlWindow::Create(look, &error);
    if (window == nullptr) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    int32_t w = 0;
    int32_t h = 0;
    window->PixelSize(&w, &h);
    SDL_RendererInfo info;
    SDL_GetRendererInfo(window->Renderer(), &info);
    state.SetLabel(std::string(info.name) + " " + std::to_string(w) + "x" + std::to_string(h));
    SdlPainter painter(window->Renderer(), *sdl.sprites, sdl.fonts, how);
    Replay(state, painter, sdl.Drop(w, h), true);
}

void Register() {
    const SdlPainter::Settings partial{true, true};
    const SdlPainter::Settings scaled{false, true};
    const SdlPainter::Settings whole{false, false};
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        for (const auto& [name, how] :
             {std::pair{"partial", partial}, std::pair{"whole-prescaled", scaled},
              std::pair{"whole", whole}}) {
            benchmark::RegisterBenchmark(
                ("BM_DropOnCanvas/" + size + "/" + name).c_str(),
                [=](benchmark::State& s) { OnCanvas(s, width, height, how); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MeasureProcessCPUTime();
            for (const auto& [kindName, kind] :
                 {std::pair{"software", RendererKind::Software},
                  std::pair{"accelerated", RendererKind::Accelerated}}) {
                benchmark::RegisterBenchmark(
                    ("BM_DropInWindow/" + size + "/" + kindName + "/" + name).c_str(),
                    [=](benchmark::State& s) { OnWindow(s, width, height, kind, how); })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->MeasureProcessCPUTime();
            }
        }
    }
}

}  // namespace
}  // namespace bingo

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bingo::Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
