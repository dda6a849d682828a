#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/game/GameScene.h"
#include "app/game/PressScript.h"
#include "model/SlotState.h"
#include "platform/CapturedLog.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/RecordingWebOpener.h"
#include "platform/XoshiroRandom.h"
#include "runtime/sdl/FontFiles.h"
#include "runtime/sdl/RecordingPainter.h"
#include "runtime/sdl/SdlAudioOutput.h"
#include "runtime/sdl/SdlPainter.h"
#include "runtime/sdl/SdlSpriteCatalog.h"
#include "runtime/sdl/SdlWindow.h"
#include "tests/sdl/SdlTestSupport.h"

namespace bingo {
namespace {

// Its first hand ends in the extra phase, and the first extra ball bought is covered.
constexpr uint64_t kSeedScratch = 1034;

bool SameEffect(const std::optional<Effect>& x, const std::optional<Effect>& y) {
    return x.has_value() == y.has_value() &&
           (!x || (x->color == y->color && x->distance == y->distance));
}

// The same draws in the same order, whatever the painter is told about their slots.
bool SameDraws(const RecordedFrame& x, const RecordedFrame& y) {
    if (x.width != y.width || x.height != y.height || x.draws.size() != y.draws.size()) {
        return false;
    }
    for (size_t i = 0; i < x.draws.size(); ++i) {
        const RecordedDraw& a = x.draws[i];
        const RecordedDraw& b = y.draws[i];
        if (a.isText != b.isText) {
            return false;
        }
        const bool same =
            a.isText
                ? a.utf8 == b.utf8 && a.text.quad == b.text.quad &&
                      a.text.toPixels == b.text.toPixels &&
                      a.text.fontPixels == b.text.fontPixels &&
                      a.text.stretchX == b.text.stretchX && a.text.color == b.text.color &&
                      a.text.align == b.text.align && a.text.bold == b.text.bold &&
                      SameEffect(a.text.outline, b.text.outline) &&
                      SameEffect(a.text.shadow, b.text.shadow)
                : a.image.sprite == b.image.sprite && a.image.quad == b.image.quad &&
                      a.image.toPixels == b.image.toPixels && a.image.color == b.image.color &&
                      a.image.disabled == b.image.disabled && a.image.pressed == b.image.pressed;
        if (!same) {
            return false;
        }
    }
    return true;
}

// The real game in a window. Every frame the stage draws is recorded and drawn twice: by the
// window's painter, which draws only what changed into the frame it keeps, and by a painter
// that draws every frame whole the way frames were always drawn (on the software renderer:
// every picture scaled as it is drawn, on a canvas of its own; neither reuses a draw the stage
// calls unchanged). The two pictures must agree pixel for pixel. The stage itself lays out
// only what changed, and does not draw at all when nothing did: each frame it hands over (or
// the last one, when it hands over none) must be the frame worked out afresh from the tree.
class PartialRedrawTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (stage != nullptr) {
            stage->SetPainter(nullptr);
        }
        scene.reset();
        stage.reset();
        reference.reset();
        painter.reset();
        FreeCanvas();
        if (picture != nullptr) {
            SDL_FreeSurface(picture);
        }
        window.reset();
    }

    // False when this renderer cannot be had here.
    bool Open(RendererKind kind, int32_t width = 640, int32_t height = 360) {
        kind_ = kind;
        auto found = FindFontFiles("", nullptr);
        if (!found) {
            ADD_FAILURE() << "no font";
            return false;
        }
        fonts = *found;
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // presents need not wait for a refresh here
        SdlWindow::Options look;
        look.width = width;
        look.height = height;
        look.renderer = kind;
        window = SdlWindow::Create(look, nullptr);
        if (window == nullptr) {
            return false;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(window->Renderer(), &info);
        const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        if (software != (kind == RendererKind::Software)) {
            return false;
        }
        sprites = std::make_unique<SdlSpriteCatalog>(std::string(BINGO_ASSET_DIR) + "/sprites");
        audio = std::make_unique<SdlAudioOutput>(nullptr, std::string(BINGO_ASSET_DIR) + "/sounds");
        painter = std::make_unique<SdlPainter>(window->Renderer(), *sprites, fonts);
        if (kind == RendererKind::Accelerated) {
            // Its own kept frame on the same renderer, drawn whole every time.
            reference =
                std::make_unique<SdlPainter>(window->Renderer(), *sprites, fonts,
                                             SdlPainter::Settings{false, true, false, false});
        }
        stage = std::make_unique<Stage>();
        Sized();
        GameSettings settings;
        scene = std::make_unique<GameScene>(*stage, *sprites, *audio, services, &web, settings);
        stage->SetPainter(&recorder);
        return true;
    }

    // The stage, the picture read back and (software) the reference canvas follow the window.
    void Sized() {
        int32_t w = 0;
        int32_t h = 0;
        window->PixelSize(&w, &h);
        stage->SetScreenSize(w, h);
        if (picture != nullptr) {
            SDL_FreeSurface(picture);
        }
        picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (kind_ == RendererKind::Software) {
            reference.reset();
            FreeCanvas();
            canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            canvasRenderer = SDL_CreateSoftwareRenderer(canvas);
            reference = std::make_unique<SdlPainter>(
                canvasRenderer, *sprites, fonts, SdlPainter::Settings{false, false, false, false});
        }
    }

    void FreeCanvas() {
        if (canvasRenderer != nullptr) {
            SDL_DestroyRenderer(canvasRenderer);
            canvasRenderer = nullptr;
        }
        if (canvas != nullptr) {
            SDL_FreeSurface(canvas);
            canvas = nullptr;
        }
    }

    // Runs frames of the game, each drawn in part, and whole too to compare.
    void Frames(int32_t count) {
        for (int32_t i = 0; i < count && !HasFatalFailure(); ++i) {
            stage->Frame(1.0f / 60.0f);
            ++frames;
            ASSERT_NO_FATAL_FAILURE(CompareWithFresh());
            if (recorder.Frames().empty()) {
                continue;  // nothing changed: the pictures stay as they are
            }
            last = std::move(recorder.Frames().back());
            recorder.Frames().clear();
            const int64_t before = painter->PresentedFrames();
            Replay(last, *painter);
            if (painter->PresentedFrames() > before) {
                ++drawn;
                const int64_t area = static_cast<int64_t>(last.width) * last.height;
                inPart += painter->LastDrawnPixels() < area ? 1 : 0;
            }
            Replay(last, *reference);
            Compare();
        }
    }

    // What the stage shows now, as it handed it over, against the tree drawn afresh.
    void CompareWithFresh() {
        RecordingPainter fresh;
        stage->DrawWhole(fresh);
        const RecordedFrame& shown = recorder.Frames().empty() ? last : recorder.Frames().back();
        ASSERT_TRUE(SameDraws(shown, fresh.Frames().back()))
            << "frame " << frames << " (" << scene->ShownScreen() << "): " << shown.draws.size()
            << " draws kept, " << fresh.Frames().back().draws.size() << " worked out afresh";
    }

    // Runs frames that nobody sees, until `done` holds: the painters only meet the frame
    // after them. False when it did not come within `maxFrames`.
    template <class Done>
    bool SkipUntil(int32_t maxFrames, Done done) {
        stage->SetPainter(nullptr);
        for (int32_t i = 0; i < maxFrames && !done(); ++i) {
            stage->Frame(1.0f / 60.0f);
        }
        stage->SetPainter(&recorder);
        return done();
    }

    void Compare() {
        ASSERT_TRUE(painter->ReadFrame(picture));
        SDL_Surface* want = canvas;
        SDL_Surface* read = nullptr;
        if (kind_ == RendererKind::Accelerated) {
            read = SDL_CreateRGBSurfaceWithFormat(0, picture->w, picture->h, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
            ASSERT_TRUE(reference->ReadFrame(read));
            want = read;
        }
        int64_t differ = 0;
        int32_t firstX = -1;
        int32_t firstY = -1;
        for (int32_t y = 0; y < picture->h; ++y) {
            const auto* drawnRow =
                static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch;
            const auto* wantRow = static_cast<const uint8_t*>(want->pixels) + y * want->pitch;
            if (std::memcmp(drawnRow, wantRow, static_cast<size_t>(picture->w) * 4) == 0) {
                continue;  // the same to the byte, alpha included
            }
            for (int32_t x = 0; x < picture->w; ++x) {
                if (sdltest::RgbAt(picture, x, y) != sdltest::RgbAt(want, x, y)) {
                    if (differ++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
            }
        }
        if (differ > 0) {
            const auto folder = sdltest::TempFolder("partial_redraw");
            IMG_SavePNG(picture, (folder / "partial.png").c_str());
            IMG_SavePNG(want, (folder / "whole.png").c_str());
            ADD_FAILURE() << "frame " << frames << " (" << scene->ShownScreen() << "): " << differ
                          << " pixels differ, the first at " << firstX << "," << firstY << ": "
                          << std::hex << sdltest::RgbAt(picture, firstX, firstY)
                          << " drawn in part, " << sdltest::RgbAt(want, firstX, firstY)
                          << " whole; pictures in " << folder;
        }
        if (read != nullptr) {
            SDL_FreeSurface(read);
        }
        ASSERT_EQ(differ, 0);
    }

    bool Press(int32_t target) {
        PressStep step;
        step.target = target;
        return scene->Do(step);
    }

    void Resize(int32_t width, int32_t height) {
        SDL_SetWindowSize(SDL_RenderGetWindow(window->Renderer()), width, height);
        window->Pump(*stage);
        Sized();
    }

    // Menu with its advert banner, a screen change, a drop with a window resize in it, the
    // extra phase's blinking, a covered extra ball scratched open, and a full-screen advert.
    void PlayTheSequence() {
        ASSERT_NO_FATAL_FAILURE(Frames(150));  // the banner loads and slides in
        ASSERT_TRUE(Press(kPressMenuPlay));
        ASSERT_NO_FATAL_FAILURE(Frames(20));
        ASSERT_TRUE(Press(IndexOf(PlayButton::Play)));
        ASSERT_NO_FATAL_FAILURE(Frames(150));
        Resize(800, 600);
        ASSERT_NO_FATAL_FAILURE(Frames(60));
        GameCtrl& game = scene->Game();
        ASSERT_TRUE(SkipUntil(60 * 60, [&] { return game.CanButtonExit(); }));
        ASSERT_EQ(game.slot.data.state, SlotState::EXTRA);
        ASSERT_NO_FATAL_FAILURE(Frames(60));
        ASSERT_TRUE(Press(IndexOf(PlayButton::Extra)));
        ASSERT_TRUE(game.bigDisplay->scratch->IsShown());
        for (int32_t rub = 0; rub < 7; ++rub) {
            ASSERT_NO_FATAL_FAILURE(Frames(4));
            ASSERT_TRUE(Press(IndexOf(PlayButton::Extra)));
        }
        EXPECT_FALSE(game.bigDisplay->scratch->IsShown());
        ASSERT_NO_FATAL_FAILURE(Frames(40));
        ASSERT_TRUE(Press(IndexOf(PlayButton::Play)));  // closes the hand and pays it
        ASSERT_TRUE(SkipUntil(60 * 60, [&] { return game.CanButtonExit(); }));
        ASSERT_EQ(game.slot.data.state, SlotState::BET);
        ASSERT_TRUE(Press(kPressBack));
        ASSERT_NO_FATAL_FAILURE(Frames(10));
        ASSERT_EQ(scene->ShownScreen(), "menu");
        ASSERT_TRUE(Press(kPressMenuCredit));
        ASSERT_NO_FATAL_FAILURE(Frames(10));
        clock.Advance(19);  // long enough on the screen to leave it with an advert
        ASSERT_TRUE(Press(kPressCreditBack));
        ASSERT_TRUE(scene->AdvertCovers());
        ASSERT_NO_FATAL_FAILURE(Frames(90));
    }

    ManualClock clock{1'700'000'000};
    CapturedLog log;
    MemoryPreferenceStore store;
    XoshiroRandom random{kSeedScratch};
    Services services{&random, &store, &clock, &log};
    RecordingWebOpener web;
    FontFiles fonts;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlSpriteCatalog> sprites;
    std::unique_ptr<SdlAudioOutput> audio;
    std::unique_ptr<SdlPainter> painter;
    std::unique_ptr<SdlPainter> reference;
    SDL_Surface* canvas = nullptr;
    SDL_Renderer* canvasRenderer = nullptr;
    SDL_Surface* picture = nullptr;
    std::unique_ptr<Stage> stage;
    std::unique_ptr<GameScene> scene;
    RecordingPainter recorder;
    RecordedFrame last;  // the last frame the stage handed over
    int32_t frames = 0;
    int32_t drawn = 0;   // frames the painter drew (the others matched the last one)
    int32_t inPart = 0;  // of those, frames it drew only in part
    RendererKind kind_ = RendererKind::Software;
};

TEST_F(PartialRedrawTest, SoftwareWindowDrawsWhatAWholeRedrawDraws) {
    ASSERT_TRUE(sdltest::StartDummySdl(false));
    ASSERT_TRUE(Open(RendererKind::Software));
    ASSERT_NO_FATAL_FAILURE(PlayTheSequence());
    // Most frames were drawn in part; otherwise the comparison proved little.
    EXPECT_GT(inPart, drawn * 3 / 4) << inPart << " of " << drawn << " drawn";
}

// At 3840 x 2160 the pictures scaled once take more than the budget a 1920 x 1080 screen
// needs: the menu, the play screen and the start of a drop, with their balls rolling.
TEST_F(PartialRedrawTest, SoftwareWindowDrawsWhatAWholeRedrawDrawsAt4K) {
    ASSERT_TRUE(sdltest::StartDummySdl(false));
    ASSERT_TRUE(Open(RendererKind::Software, 3840, 2160));
    ASSERT_NO_FATAL_FAILURE(Frames(5));
    ASSERT_TRUE(Press(kPressMenuPlay));
    ASSERT_NO_FATAL_FAILURE(Frames(5));
    ASSERT_TRUE(Press(IndexOf(PlayButton::Play)));
    ASSERT_NO_FATAL_FAILURE(Frames(25));
    EXPECT_GT(inPart, drawn / 2) << inPart << " of " << drawn << " drawn";
}

// A phone held upright: the help's pages turned, a drop turned sideways and back, and the
// pattern panel unfolded and folded again, each change reaching the picture drawn in part.
TEST_F(PartialRedrawTest, SoftwareWindowTurnedLikeAPhoneDrawsWhatAWholeRedrawDraws) {
    ASSERT_TRUE(sdltest::StartDummySdl(false));
    ASSERT_TRUE(Open(RendererKind::Software, 390, 844));
    ASSERT_NO_FATAL_FAILURE(Frames(10));
    ASSERT_TRUE(Press(kPressMenuHelp));
    ASSERT_NO_FATAL_FAILURE(Frames(5));
    for (const int32_t turn : {kPressPageNext, kPressPageNext, kPressPagePrevious}) {
        ASSERT_TRUE(Press(turn));
        ASSERT_NO_FATAL_FAILURE(Frames(5));
    }
    ASSERT_TRUE(Press(kPressBack));
    ASSERT_NO_FATAL_FAILURE(Frames(5));
    ASSERT_TRUE(Press(kPressMenuPlay));
    ASSERT_NO_FATAL_FAILURE(Frames(10));
    ASSERT_TRUE(Press(IndexOf(PlayButton::Play)));
    ASSERT_NO_FATAL_FAILURE(Frames(60));
    Resize(844, 390);
    ASSERT_NO_FATAL_FAILURE(Frames(30));
    Resize(390, 844);
    ASSERT_NO_FATAL_FAILURE(Frames(30));
    ASSERT_TRUE(Press(kPressPlayPrizes));
    ASSERT_NO_FATAL_FAILURE(Frames(10));
    ASSERT_TRUE(Press(kPressPlayPrizes));
    ASSERT_NO_FATAL_FAILURE(Frames(10));
    EXPECT_GT(inPart, drawn / 2) << inPart << " of " << drawn << " drawn";
}

TEST_F(PartialRedrawTest, AcceleratedRendererDrawsWhatAWholeRedrawDraws) {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's EGL keeps some allocations to the end of the process; they are not ours to find.
    __lsan::ScopedDisabler mesaKeepsItsOwn;
#endif
    // Mesa's EGL gives the offscreen driver an OpenGL renderer, display or not.
    if (!sdltest::StartSdlOn("offscreen", false) || !Open(RendererKind::Accelerated)) {
        GTEST_SKIP() << "no accelerated renderer here (it needs a process of its own)";
    }
    ASSERT_NO_FATAL_FAILURE(PlayTheSequence());
    EXPECT_GT(inPart, drawn * 3 / 4) << inPart << " of " << drawn << " drawn";
}

}  // namespace
}  // namespace bingo
