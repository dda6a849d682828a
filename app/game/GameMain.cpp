#include "app/game/GameMain.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/game/GameOptions.h"
#include "app/game/PressPlayer.h"
#include "layout/PlayScreenLayout.h"
#include "platform/FilePreferenceStore.h"
#include "platform/Services.h"
#include "platform/StderrLog.h"
#include "platform/SystemClock.h"
#include "platform/XoshiroRandom.h"
#include "runtime/Stage.h"
#include "runtime/sdl/FontFiles.h"
#include "runtime/sdl/MixerAudio.h"
#include "runtime/sdl/SdlAudioOutput.h"
#include "runtime/sdl/SdlPainter.h"
#include "runtime/sdl/SdlPaths.h"
#include "runtime/sdl/SdlSpriteCatalog.h"
#include "runtime/sdl/SdlSystem.h"
#include "runtime/sdl/SdlWindow.h"
#include "runtime/sdl/SoftwareCanvas.h"

#ifndef BINGO_DEFAULT_ASSET_DIR
#define BINGO_DEFAULT_ASSET_DIR "assets"
#endif

namespace bingo {

namespace {

constexpr int kMissing = 1;
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr const char* kApplication = "videobingo";

/// What every run needs whether or not it has a window.
struct Resources {
    FontFiles fonts;
    std::unique_ptr<SdlSpriteCatalog> sprites;
    std::unique_ptr<MixerAudio> device;  // null: silent
    std::unique_ptr<SdlAudioOutput> audio;
};

/// The game's platform services for this run: the seed and the preference file come from
/// the options.
struct GameServices {
    StderrLog log;
    SystemClock clock;
    XoshiroRandom random;
    FilePreferenceStore store;

    GameServices(const GameOptions& options, const std::string& preferencePath)
        : random(options.seed ? XoshiroRandom(*options.seed) : XoshiroRandom()),
          store(preferencePath, log) {}

    Services Get() { return {&random, &store, &clock, &log}; }
};

/// The play screen with the keyboard and the scripted presses wired to it.
PlayScreen BuildGame(Stage& stage, Resources& res, GameServices& services,
                     const GameOptions& options, std::ostream& notes) {
    PlayScreenOptions look;
    look.simulator = options.simulator;
    const PlayScreen screen =
        BuildPlayScreen(stage.Root(), *res.sprites, *res.audio, services.Get(), look);
    BindPlayKeys(stage, screen);
    if (!options.presses.empty()) {
        stage.Root()
            .AddChild("pressScript")
            .AddObject<PressPlayer>(screen, options.presses, &notes);
    }
    return screen;
}

/// One line with what the counters show, for scripts that check a run.
void ReportCounters(const PlayScreen& screen, uint64_t frames, std::ostream& out) {
    const GameCtrl& game = *screen.gameCtrl;
    auto shown = [](const Element* counter) {
        return counter != nullptr && counter->text ? counter->text->text : std::string();
    };
    out << "videobingo: frame " << frames << ": credit " << shown(game.credit) << ", bet "
        << shown(game.bet) << ", win " << shown(game.prize) << ", jackpot " << shown(game.jackpot)
        << ", balls " << shown(game.ballCount) << ", one ball to go " << shown(game.goodTotal)
        << "\n";
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

/// Starts SDL; without a sound device the program goes on silent rather than stopping.
std::unique_ptr<SdlSystem> StartSdl(bool video, bool audio, std::string* error) {
    std::unique_ptr<SdlSystem> system = SdlSystem::Start({video, audio}, error);
    if (system == nullptr && audio) {
        system = SdlSystem::Start({video, false}, error);
    }
    return system;
}

/// Draws the stage once more on a picture of width x height and writes it as a PNG.
bool WriteScreenshot(Stage& stage, const Resources& res, int32_t width, int32_t height,
                     const std::string& path, std::ostream& err) {
    std::string error;
    auto canvas = SoftwareCanvas::Create(width, height, *res.sprites, res.fonts, &error);
    if (canvas == nullptr) {
        err << "videobingo: " << error << "\n";
        return false;
    }
    canvas->Attach(stage);
    stage.Frame(0.0f);
    stage.SetPainter(nullptr);
    if (!canvas->SavePng(path, &error)) {
        err << "videobingo: " << error << "\n";
        return false;
    }
    return true;
}

int RunHeadless(const GameOptions& options, Resources& res, GameServices& services,
                std::ostream& out, std::ostream& err) {
    std::string error;
    auto canvas =
        SoftwareCanvas::Create(options.width, options.height, *res.sprites, res.fonts, &error);
    if (canvas == nullptr) {
        err << "videobingo: " << error << "\n";
        return kMissing;
    }
    Stage stage;
    canvas->Attach(stage);
    const PlayScreen screen = BuildGame(stage, res, services, options, err);
    // Nobody sees the frames in between: only the last one is drawn, for the screenshot.
    stage.SetPainter(nullptr);
    for (int32_t i = 0; i < options.frames && !stage.QuitRequested(); ++i) {
        if (i + 1 == options.frames) {
            canvas->Attach(stage);
        }
        stage.Frame(kHeadlessFrame);
    }
    stage.SetPainter(nullptr);
    ReportCounters(screen, stage.FrameCount(), out);
    if (!options.screenshot.empty() && !canvas->SavePng(options.screenshot, &error)) {
        err << "videobingo: " << error << "\n";
        return kMissing;
    }
    return 0;
}

int RunWindow(const GameOptions& options, Resources& res, GameServices& services,
              std::ostream& err) {
    std::string error;
    SdlWindow::Options look;
    look.width = options.width;
    look.height = options.height;
    look.fullScreen = options.fullScreen;
    auto window = SdlWindow::Create(look, &error);
    if (window == nullptr) {
        err << "videobingo: " << error << " (try --headless where there is no display)\n";
        return kMissing;
    }
    SdlPainter painter(window->Renderer(), *res.sprites, res.fonts);
    Stage stage;
    stage.SetPainter(&painter);
    stage.AddKeyListener([&stage](Key key) {
        if (key == Key::Escape) {
            stage.RequestQuit();
        }
    });
    BuildGame(stage, res, services, options, err);
    RunWindowLoop(*window, stage);
    stage.SetPainter(nullptr);
    if (!options.screenshot.empty()) {
        int32_t width = 0;
        int32_t height = 0;
        window->PixelSize(&width, &height);
        if (!WriteScreenshot(stage, res, width, height, options.screenshot, err)) {
            return kMissing;
        }
    }
    return 0;
}

}  // namespace

int GameMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    const GameParse parse = ParseGameArguments(argc, argv, BINGO_DEFAULT_ASSET_DIR);
    if (!parse.run) {
        (parse.exitCode == 0 ? out : err) << parse.text << (parse.text.ends_with('\n') ? "" : "\n");
        return parse.exitCode;
    }
    const GameOptions& options = parse.options;

    // SDL is declared first so that it stops last, after every picture and sound is freed.
    std::unique_ptr<SdlSystem> system;
    Resources res;
    std::string error;
    const std::optional<FontFiles> fonts = FindFontFiles(options.fonts, &error);
    if (!fonts) {
        err << "videobingo: " << error << "\n";
        return kMissing;
    }
    res.fonts = *fonts;
    const std::string sprites = options.assets + "/sprites";
    if (!IsFolder(sprites)) {
        err << "videobingo: no sprites in " << sprites
            << " (build the assets target, or pass --assets with the folder holding sprites/)\n";
        return kMissing;
    }

    // Headless runs outpace real time, so they never open the sound device.
    const bool wantSound = options.sound && !options.headless;
    system = StartSdl(!options.headless, wantSound, &error);
    if (system == nullptr) {
        err << "videobingo: " << error << "\n";
        return kMissing;
    }
    std::string preferences = options.preferences;
    if (preferences.empty()) {
        const auto folder = SdlPreferenceFolder("", kApplication);
        preferences = folder ? *folder + "preferences.txt" : DefaultPreferencePath();
    }
    GameServices services(options, preferences);
    res.sprites = std::make_unique<SdlSpriteCatalog>(sprites);
    if (wantSound) {
        res.device = MixerAudio::Open(&error);  // none on servers and in CI: stay silent
    }
    res.audio = std::make_unique<SdlAudioOutput>(res.device.get(), options.assets + "/sounds");

    return options.headless ? RunHeadless(options, res, services, out, err)
                            : RunWindow(options, res, services, err);
}

}  // namespace bingo
