#include "app/game/GameMain.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/game/AssetFolder.h"
#include "app/game/GameOptions.h"
#include "app/game/GameScene.h"
#include "app/game/LayoutDump.h"
#include "app/game/QuitSignalWatch.h"
#include "app/game/SceneHooks.h"
#include "app/game/WindowMemory.h"
#include "model/Slot.h"
#include "platform/DeviceLanguage.h"
#include "platform/FilePreferenceStore.h"
#include "platform/LibraryChatter.h"
#include "platform/OutputFile.h"
#include "platform/PersistFiles.h"
#include "platform/QuitSignals.h"
#include "platform/ReducedMotion.h"
#include "platform/SafeFile.h"
#include "platform/Services.h"
#include "platform/StderrLog.h"
#include "platform/SyncedPreferenceStore.h"
#include "platform/SystemClock.h"
#include "platform/XoshiroRandom.h"
#include "runtime/Stage.h"
#include "runtime/sdl/FontFiles.h"
#include "runtime/sdl/FrameLoop.h"
#include "runtime/sdl/MixerAudio.h"
#include "runtime/sdl/SdlAudioOutput.h"
#include "runtime/sdl/SdlPainter.h"
#include "runtime/sdl/SdlPaths.h"
#include "runtime/sdl/SdlSpriteCatalog.h"
#include "runtime/sdl/SdlSystem.h"
#include "runtime/sdl/SdlWebOpener.h"
#include "runtime/sdl/SdlWindow.h"
#include "runtime/sdl/SoftwareCanvas.h"

// The desktop's name for the program, which its menu entry and icon carry too.
#ifndef BINGO_APP_ID
#define BINGO_APP_ID "videobingo"
#endif

namespace bingo {

namespace {

constexpr int kMissing = 1;
constexpr uint64_t kHeadlessFramesPerSecond = 60;
constexpr float kHeadlessFrame = 1.0f / static_cast<float>(kHeadlessFramesPerSecond);
constexpr const char* kApplication = "videobingo";

/// What every run needs whether or not it has a window.
struct Resources {
    FontFiles fonts;
    std::unique_ptr<SdlSpriteCatalog> sprites;
    std::unique_ptr<MixerAudio> device;  // null: silent
    std::unique_ptr<SdlAudioOutput> audio;
};

/// Headless runs have no browser to hand an address to: they only say which one it was.
class NotingWebOpener final : public WebOpener {
public:
    explicit NotingWebOpener(std::ostream& notes) : notes_(&notes) {}
    bool Open(const std::string& url) override {
        *notes_ << "videobingo: no browser in a headless run, not opened: " << url << "\n";
        return false;
    }

private:
    std::ostream* notes_;
};

/// The clock of a headless run: it starts at the system's time and then follows the frames, so
/// that a scripted run sees the same waits however fast the machine runs it.
class FrameClock final : public Clock {
public:
    int64_t Now() override {
        const uint64_t frames = stage != nullptr ? stage->FrameCount() : 0;
        return start_ + static_cast<int64_t>(frames / kHeadlessFramesPerSecond);
    }
    LocalTime LocalNow() override { return system_.LocalNow(); }
    double SteadySeconds() override {
        const uint64_t frames = stage != nullptr ? stage->FrameCount() : 0;
        return static_cast<double>(frames) / static_cast<double>(kHeadlessFramesPerSecond);
    }

    const Stage* stage = nullptr;

private:
    SystemClock system_;
    int64_t start_ = system_.Now();
};

/// The game's platform services for this run: the seed and the preference file come from
/// the options.
struct GameServices {
    DebugLog& log;
    SystemClock systemClock;
    FrameClock frameClock;
    Clock* clock;
    XoshiroRandom random;
    std::unique_ptr<FilePreferenceStore> file;
    SyncedPreferenceStore store;  // the file, made lasting after every save
    EnvironmentLanguage language;

    SdlWebOpener browser;
    NotingWebOpener noted;
    WebOpener* web;

    GameServices(const GameOptions& options, std::ostream& notes, DebugLog& debugLog,
                 std::unique_ptr<FilePreferenceStore> preferences)
        : log(debugLog),
          clock(options.headless ? static_cast<Clock*>(&frameClock) : &systemClock),
          random(options.seed ? XoshiroRandom(*options.seed) : XoshiroRandom()),
          file(std::move(preferences)),
          store(*file, PersistFiles),
          noted(notes),
          web(options.headless ? static_cast<WebOpener*>(&noted) : &browser) {}

    Services Get() { return {&random, &store, clock, &log, &language}; }
};

/// The player's preference file for this run, or nothing (after a message) when it must
/// not be used: another run holds it, it is no regular file we may overwrite, or it holds a
/// balance that would be replaced without a copy kept.
std::unique_ptr<FilePreferenceStore> OpenPreferences(const std::string& path, DebugLog& log,
                                                     std::ostream& err) {
    FilePreferenceStore::Opened opened = FilePreferenceStore::Open(path, log);
    if (opened.store == nullptr) {
        err << "videobingo: " << opened.error << "; nothing was written\n";
        return nullptr;
    }
    FilePreferenceStore& store = *opened.store;
    if (!store.DamagedCopy().empty()) {
        err << "videobingo: " << store.Path()
            << " holds lines that cannot be read, whose keys start from their defaults; the "
               "file as it was is kept in "
            << store.DamagedCopy() << "\n";
    } else if (Slot::FirstStartReplacesBalance(store)) {
        // The first-start rule gives the starting balance: the one stored is kept aside first.
        const std::optional<std::string> copy = store.KeepCopy();
        if (!copy) {
            err << "videobingo: " << store.Path()
                << " holds a balance but no jackpot, which starts the game afresh, and no copy "
                   "of it could be kept beside it; nothing was written\n";
            return nullptr;
        }
        err << "videobingo: " << store.Path()
            << " holds a balance but no jackpot, so the game starts afresh; the file as it was "
               "is kept in "
            << *copy << "\n";
    }
    return std::move(opened.store);
}

}  // namespace

std::string RecallPath(const std::string& preferences) {
    const std::filesystem::path path(preferences);
    return (path.parent_path() / (path.stem().string() + "-recall" + path.extension().string()))
        .string();
}

namespace {

/// The whole game on the stage, with the scripted steps' notes going to notes.
std::unique_ptr<GameScene> BuildGame(Stage& stage, Resources& res, GameServices& services,
                                     const GameOptions& options, std::ostream& notes) {
    GameSceneOptions look;
    look.simulator = options.simulator;
    look.presses = options.presses;
    look.notes = &notes;
    look.language = options.language;
    look.recallPath = RecallPath(options.settings.preferences);
    look.silent = !options.sound;
    look.systemCalm = SystemPrefersReducedMotion();
    auto scene = std::make_unique<GameScene>(stage, *res.sprites, *res.audio, services.Get(),
                                             services.web, options.settings, std::move(look));
    if (!scene->RecallNotice().empty()) {
        notes << "videobingo: " << scene->RecallNotice() << "\n";
    }
    return scene;
}

/// The way out of every run: a hand left open in the extra phase is closed, which pays its
/// pending prize and saves, since its extra balls are already paid for. 0, or 1 when the
/// last save failed, which is said with its reason.
int StopSafely(GameScene& scene, std::ostream& err) {
    if (const std::optional<uint32_t> paid = scene.CloseOpenHand()) {
        err << "videobingo: closed the open hand on the way out: " << *paid
            << " credits paid, balance " << scene.Game().slot.data.credit << "\n";
    }
    const std::string failure = scene.SaveError();
    if (!failure.empty()) {
        err << "videobingo: the last save failed: could not save " << failure << "\n";
        return kMissing;
    }
    return 0;
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

/// Starts SDL; without a sound device the program goes on silent rather than stopping, with
/// soundError saying why.
std::unique_ptr<SdlSystem> StartSdl(bool video, bool audio, std::string* soundError,
                                    std::string* error) {
    std::unique_ptr<SdlSystem> system = SdlSystem::Start({video, audio, BINGO_APP_ID}, error);
    if (system == nullptr && audio) {
        *soundError = *error;
        system = SdlSystem::Start({video, false, BINGO_APP_ID}, error);
    }
    return system;
}

/// The one debug-log line of a run that plays silently for want of a sound device. The audio
/// library's last line is the one that names the cause; the lines before it lead up to it.
std::string SilentNote(const std::string& why, const std::vector<std::string>& chatter) {
    std::string note = "Sound: none, the game plays silently (" + why;
    for (auto line = chatter.rbegin(); line != chatter.rend(); ++line) {
        if (!line->starts_with("SDL: ")) {
            note += "; " + *line;
            break;
        }
    }
    return note + ")";
}

/// What the libraries print while the game runs goes to its debug log, for as long as this
/// lives (declared after the log, so it stops first).
class ChatterToLog {
public:
    explicit ChatterToLog(DebugLog& log) { LibraryChatter::Forward(&log); }
    ~ChatterToLog() { LibraryChatter::Forward(nullptr); }
    ChatterToLog(const ChatterToLog&) = delete;
    ChatterToLog& operator=(const ChatterToLog&) = delete;
};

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
    stage.SetPixelRatio(options.pixelRatio.value_or(1.0f));
    services.frameClock.stage = &stage;
    canvas->Attach(stage);
    const std::unique_ptr<GameScene> scene = BuildGame(stage, res, services, options, err);
    // Nobody sees the frames in between: only the last one is drawn, for the screenshot.
    stage.SetPainter(nullptr);
    bool drawn = false;
    for (int32_t i = 0; i < options.frames && !stage.QuitRequested(); ++i) {
        if (i + 1 == options.frames) {
            canvas->Attach(stage);
            drawn = true;
        }
        stage.Frame(kHeadlessFrame);
    }
    if (!drawn && !options.screenshot.empty()) {
        // The run ended early: draw the screen as it stands.
        canvas->Attach(stage);
        stage.Frame(0.0f);
    }
    stage.SetPainter(nullptr);
    scene->Report(out);
    // What the last frame showed, before the way out closes a hand.
    const std::vector<ElementRecord> shown = VisibleElements(stage);
    const int stopped = StopSafely(*scene, err);
    if (!options.screenshot.empty() && !canvas->SavePng(options.screenshot, &error)) {
        err << "videobingo: " << error << "\n";
        return kMissing;
    }
    if (!options.layoutDump.empty() && !WriteLayoutDump(options.layoutDump, shown, &error)) {
        err << "videobingo: " << error << "\n";
        return kMissing;
    }
    return stopped;
}

/// The window as the last run left it, under what the command line asks for.
SdlWindow::Options WindowLook(const GameOptions& options, const std::string& memory) {
    WindowPlacement first;
    first.width = options.width;
    first.height = options.height;
    const WindowPlacement last = memory.empty() ? first : LoadWindowPlacement(memory, first);
    SdlWindow::Options look;
    look.width = options.sizeGiven ? options.width : last.width;
    look.height = options.sizeGiven ? options.height : last.height;
    // A size asked for is a window of that size.
    look.fullScreen =
        options.fullScreenGiven ? options.fullScreen : !options.sizeGiven && last.fullScreen;
    look.maximised = !options.sizeGiven && !look.fullScreen && last.maximised;
    look.placed = last.placed;
    look.x = last.x;
    look.y = last.y;
    look.icon = options.assets + "/icon.png";
    look.renderer = options.renderer;
    look.pixelRatio = options.pixelRatio.value_or(0.0f);
    return look;
}

/// One line at the start saying what draws the frames and why, for reports of slow or odd
/// drawing.
void LogRenderer(const SdlWindow& window, DebugLog& log) {
    log.Write("Renderer: " + window.RendererName() +
              (window.HasVsync() ? ", vsync" : ", no vsync") + " (" + window.RendererNote() + ")");
}

/// The debug log's frame-rate line, once a second: the frames run and drawn since the last
/// line, the wall time they spanned and the processor time the whole program took in it.
class FrameRateLog {
public:
    FrameRateLog(const Stage& stage, const SdlPainter& painter, DebugLog& log)
        : stage_(stage), painter_(painter), log_(log) {
        Mark();
    }

    void Write() {
        const uint64_t frames = frames_;
        const int64_t drawn = drawn_;
        const auto wall = wall_;
        const std::clock_t cpu = cpu_;
        Mark();
        const double seconds = std::chrono::duration<double>(wall_ - wall).count();
        const double cpuMs =
            static_cast<double>(cpu_ - cpu) * 1000.0 / static_cast<double>(CLOCKS_PER_SEC);
        char line[128];
        std::snprintf(line, sizeof line, "Frames: %llu run, %lld drawn in %.3f s, %.2f ms CPU",
                      static_cast<unsigned long long>(frames_ - frames),
                      static_cast<long long>(drawn_ - drawn), seconds, cpuMs);
        log_.Write(line);
    }

private:
    void Mark() {
        frames_ = stage_.FrameCount();
        drawn_ = painter_.PresentedFrames();
        wall_ = std::chrono::steady_clock::now();
        cpu_ = std::clock();
    }

    const Stage& stage_;
    const SdlPainter& painter_;
    DebugLog& log_;
    uint64_t frames_ = 0;
    int64_t drawn_ = 0;
    std::chrono::steady_clock::time_point wall_;
    std::clock_t cpu_ = 0;
};

int RunWindow(const GameOptions& options, const std::string& memory, Resources& res,
              GameServices& services, std::ostream& err) {
    std::string error;
    auto window = SdlWindow::Create(WindowLook(options, memory), &error);
    if (window == nullptr) {
        err << "videobingo: " << error << " (try --headless where there is no display)\n";
        return kMissing;
    }
    LogRenderer(*window, services.log);
    SdlPainter painter(window->Renderer(), *res.sprites, res.fonts);
    Stage stage;
    stage.SetPainter(&painter);
    const std::unique_ptr<GameScene> scene = BuildGame(stage, res, services, options, err);
    FrameLoopHooks hooks = SceneHooks(*scene, stage);
    FrameRateLog frameRate(stage, painter, services.log);
    if (options.logFrames) {
        hooks.eachSecond = [&frameRate] { frameRate.Write(); };
    }
    RunFrames(*window, stage, std::move(hooks));
    stage.SetPainter(nullptr);
    const std::vector<ElementRecord> shown = VisibleElements(stage);
    const int stopped = StopSafely(*scene, err);
    if (!options.layoutDump.empty() && !WriteLayoutDump(options.layoutDump, shown, &error)) {
        err << "videobingo: " << error << "\n";
        return kMissing;
    }
    if (!memory.empty() && !SaveWindowPlacement(memory, window->Placement(), &error)) {
        services.log.Write("Window: " + error);
    }
    if (!options.screenshot.empty()) {
        int32_t width = 0;
        int32_t height = 0;
        window->PixelSize(&width, &height);
        if (!WriteScreenshot(stage, res, width, height, options.screenshot, err)) {
            return kMissing;
        }
    }
    return stopped;
}

/// Where the files are when the command line does not say; assetFolders gets the folders
/// the sprites were looked for in.
GameDefaults FindDefaults(std::vector<std::string>* assetFolders) {
    const std::optional<std::string> program = SdlProgramFolder();
    *assetFolders = AssetFolderCandidates(program.value_or("."));
    GameDefaults defaults;
    defaults.assets = FirstAssetFolder(*assetFolders).value_or("");
    const std::optional<std::string> folder = SdlPreferenceFolder("", kApplication);
    defaults.preferences = folder ? *folder + "preferences.txt" : DefaultPreferencePath();
    const std::string data = std::filesystem::path(defaults.preferences).parent_path().string();
    const std::optional<std::string> config = ConfigurationFolder(kApplication);
    const std::string settings = config.value_or(data + "/");
    defaults.settings = settings + "settings.txt";
    defaults.window = settings + "window.txt";
    // Builds before the configuration folder kept the settings beside the preferences.
    const std::string old = data + "/settings.txt";
    if (std::filesystem::path(old).lexically_normal() !=
        std::filesystem::path(defaults.settings).lexically_normal()) {
        defaults.oldSettings = old;
    }
    return defaults;
}

}  // namespace

int GameMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    std::vector<std::string> assetFolders;
    const GameDefaults defaults = FindDefaults(&assetFolders);
    // Before the settings file in them is read.
    if (const std::optional<std::string> folder =
            FolderOfAnotherUser(PlayerFolders(kApplication))) {
        err << "videobingo: the folder " << *folder
            << " belongs to another user, who could choose what the game reads and where it "
               "writes; nothing was written\n";
        return kMissing;
    }
    const GameParse parse = ParseGameArguments(argc, argv, defaults);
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
    if (options.assets.empty()) {
        err << "videobingo: no sprites beside the program: looked in";
        for (const std::string& folder : assetFolders) {
            err << " " << folder << "/sprites";
        }
        err << " (build the assets target, or pass --assets with the folder holding sprites/)\n";
        return kMissing;
    }
    const std::string sprites = options.assets + "/sprites";
    if (!IsFolder(sprites)) {
        err << "videobingo: no sprites in " << sprites
            << " (build the assets target, or pass --assets with the folder holding sprites/)\n";
        return kMissing;
    }

    // A picture asked for is judged before the run, so that a file it must not replace stops
    // the game at once rather than after it.
    if (!options.screenshot.empty()) {
        const std::optional<std::string> shot = OutputFile::Target(options.screenshot, &error);
        if (!shot) {
            err << "videobingo: cannot write " << options.screenshot << ": it " << error
                << "; nothing was written\n";
            return kMissing;
        }
        RemoveStaleTemporaries(*shot);
    }

    StderrLog log;
    std::unique_ptr<FilePreferenceStore> store =
        OpenPreferences(options.settings.preferences, log, err);
    if (store == nullptr) {
        return kMissing;
    }

    // Headless runs outpace real time, so they never open the sound device.
    const bool wantSound = options.sound && !options.headless;
    std::string soundError;
    system = StartSdl(!options.headless, wantSound, &soundError, &error);
    if (system == nullptr) {
        // The message says it all; what the libraries printed on the way is left out.
        LibraryChatter::Take();
        err << "videobingo: " << error
            << (options.headless ? "" : " (try --headless where there is no display)") << "\n";
        return kMissing;
    }
    log.Write("Fonts: " + res.fonts.regular + ", " + res.fonts.bold);
    if (!CheckFontFiles(res.fonts, &error)) {
        err << "videobingo: " << error << "\n";
        return kMissing;
    }
    // After SDL, so that its own handlers for these signals are replaced by ours.
    InstallQuitSignals();
    GameServices services(options, err, log, std::move(store));
    res.sprites = std::make_unique<SdlSpriteCatalog>(sprites);
    if (wantSound && soundError.empty()) {
        res.device = MixerAudio::Open(&soundError);  // none on servers and in CI: stay silent
    }
    const std::vector<std::string> chatter = LibraryChatter::Take();
    if (wantSound && res.device == nullptr) {
        log.Write(SilentNote(soundError, chatter));
    } else {
        for (const std::string& line : chatter) {
            log.Write(line);
        }
    }
    const ChatterToLog chatterToLog(log);
    res.audio = std::make_unique<SdlAudioOutput>(res.device.get(), options.assets + "/sounds");

    return options.headless ? RunHeadless(options, res, services, out, err)
                            : RunWindow(options, defaults.window, res, services, err);
}

}  // namespace bingo
