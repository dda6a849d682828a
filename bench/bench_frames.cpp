// Whole frames of the real game, stage and painter together, on a picture in memory drawn by
// SDL's software renderer (the renderer a window takes where there is no GPU): the main menu
// and the play screen standing idle, and frames of the thirty-ball drop. One frame of 1/60 s
// an iteration; the drop starts a new hand, outside the timing, whenever the last one ended.
//
// CPU is the process's; core%@60 is the share of one core that 60 such frames a second take,
// and drawn% the share of frames that changed a pixel. A window adds the copy of what changed
// to the screen, which under X is mostly the X server's.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "app/game/GameScene.h"
#include "app/game/PressScript.h"
#include "bench/support/ProcessTime.h"
#include "platform/DebugLog.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/RecordingWebOpener.h"
#include "platform/XoshiroRandom.h"
#include "play/GameCtrl.h"
#include "play/PlayButtons.h"
#include "runtime/sdl/FontFiles.h"
#include "runtime/sdl/SdlAudioOutput.h"
#include "runtime/sdl/SdlPainter.h"
#include "runtime/sdl/SdlSpriteCatalog.h"
#include "runtime/sdl/SdlSystem.h"

namespace bingo {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Sdl {
    Sdl() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        system = SdlSystem::Start({true, false}, nullptr);
        sprites = std::make_unique<SdlSpriteCatalog>(std::string(BINGO_ASSET_DIR) + "/sprites");
        audio = std::make_unique<SdlAudioOutput>(nullptr, std::string(BINGO_ASSET_DIR) + "/sounds");
        if (auto found = FindFontFiles("", nullptr)) {
            fonts = *found;
            ready = system != nullptr;
        }
    }
    std::unique_ptr<SdlSystem> system;
    std::unique_ptr<SdlSpriteCatalog> sprites;
    std::unique_ptr<SdlAudioOutput> audio;
    FontFiles fonts;
    bool ready = false;
};

Sdl& Backend() {
    static Sdl sdl;
    return sdl;
}

// The game on a stage painted on a picture of width x height.
struct Game {
    Game(int32_t width, int32_t height) : stage(width, height) {
        Sdl& sdl = Backend();
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        painter = std::make_unique<SdlPainter>(renderer, *sdl.sprites, sdl.fonts);
        painter->DrawsOn(surface);  // as a window's painter finds its window's picture
        GameSettings settings;
        settings.noAds = true;
        scene =
            std::make_unique<GameScene>(stage, *sdl.sprites, *sdl.audio,
                                        Services{&random, &store, &clock, &log}, &web, settings);
        stage.SetPainter(painter.get());
    }
    ~Game() {
        stage.SetPainter(nullptr);
        scene.reset();
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void Frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            stage.Frame(kFrame);
        }
    }
    bool Press(int32_t target) {
        PressStep step;
        step.target = target;
        return scene->Do(step);
    }

    ManualClock clock{1'700'000'000};
    NullLog log;
    MemoryPreferenceStore store;
    XoshiroRandom random{8};
    RecordingWebOpener web;
    Stage stage;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
    std::unique_ptr<GameScene> scene;
};

void Report(benchmark::State& state, const Game& game, double cpu, int64_t drawn) {
    const auto frames = static_cast<double>(state.iterations());
    state.counters["core%@60"] = cpu / frames * 60.0 * 100.0;
    state.counters["drawn%"] = static_cast<double>(drawn) / frames * 100.0;
    state.SetLabel(std::to_string(game.stage.ScreenWidth()) + "x" +
                   std::to_string(game.stage.ScreenHeight()));
}

// A screen nobody touches: the menu (onPlay false) or the play screen before a hand.
void Idle(benchmark::State& state, int32_t width, int32_t height, bool onPlay) {
    if (!Backend().ready) {
        state.SkipWithError("SDL, the sprites or the font are missing");
        return;
    }
    Game game(width, height);
    game.Frames(10);
    if (onPlay) {
        game.Press(kPressMenuPlay);
    }
    game.Frames(120);  // pictures scaled, texts rasterised, the screen settled
    const int64_t before = game.painter->PresentedFrames();
    const double start = ProcessSeconds();
    for (auto _ : state) {
        game.stage.Frame(kFrame);
    }
    Report(state, game, ProcessSeconds() - start, game.painter->PresentedFrames() - before);
}

// Frames of ball drops, hand after hand at the default speed.
void Drop(benchmark::State& state, int32_t width, int32_t height) {
    if (!Backend().ready) {
        state.SkipWithError("SDL, the sprites or the font are missing");
        return;
    }
    Game game(width, height);
    game.Frames(10);
    game.Press(kPressMenuPlay);
    game.Frames(30);
    GameCtrl& ctrl = game.scene->Game();
    const int32_t play = IndexOf(PlayButton::Play);
    double cpu = 0.0;
    int64_t drawn = 0;
    for (auto _ : state) {
        if (!ctrl.ballDropping) {
            state.PauseTiming();
            // The last hand is paid (or its extra phase closed) before the next one starts.
            for (int32_t i = 0; i < 60 * 60 && !ctrl.ballDropping; ++i) {
                if (ctrl.CanButtonExit()) {
                    game.Press(play);
                }
                game.stage.Frame(kFrame);
            }
            state.ResumeTiming();
        }
        const int64_t before = game.painter->PresentedFrames();
        const double start = ProcessSeconds();
        game.stage.Frame(kFrame);
        cpu += ProcessSeconds() - start;
        drawn += game.painter->PresentedFrames() - before;
    }
    Report(state, game, cpu, drawn);
}

void Register() {
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        benchmark::RegisterBenchmark(("BM_IdleMenuFrame/" + size).c_str(),
                                     [=](benchmark::State& s) { Idle(s, width, height, false); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_IdlePlayFrame/" + size).c_str(),
                                     [=](benchmark::State& s) { Idle(s, width, height, true); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_DropFrame/" + size).c_str(), [=](benchmark::State& s) {
            Drop(s, width, height);
        })->Unit(benchmark::kMicrosecond);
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
