/*
 * Feeds SDL events to a window on the dummy driver and checks what comes out: pointer and key
 * input, the stage's size, full screen, quitting and redraws. Some tests hand a single event to
 * Translate; others push it onto SDL's queue and let Pump or RunWindowLoop pick it up. That queue
 * belongs to the whole process, so an event left unread by one test could reach the next.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "runtime/Stage.h"
#include "runtime/sdl/FontFiles.h"
#include "runtime/sdl/SdlPainter.h"
#include "runtime/sdl/SdlSpriteCatalog.h"
#include "runtime/sdl/SdlWindow.h"
#include "tests/sdl/SdlTestSupport.h"

namespace bingo {
namespace {

// Gives a test its own window, while SDL itself stays up between tests.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sdltest::StartDummySdl());
        std::string error;
        window = SdlWindow::Create({"test", 640, 360, false}, &error);
        ASSERT_NE(window, nullptr) << error;
        window->PixelSize(&width, &height);
    }

    std::unique_ptr<SdlWindow> window;
    // Drawable size in pixels, which can differ from the 640 by 360 asked for, so expected
    // positions are scaled by it.
    int32_t width = 0;
    int32_t height = 0;
};

TEST_F(WindowTest, MouseAndTouchBecomePointerEventsInPixels) {
    ASSERT_GT(width, 0);
    SDL_Event e{};
    InputEvent in;

    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    ASSERT_TRUE(window->Translate(e, &in));
    EXPECT_EQ(in.type, InputEvent::Type::PointerDown);
    // Mouse positions come in window units: if the 640 wide window had 1280 pixels, 100 would
    // become 200.
    EXPECT_FLOAT_EQ(in.x, 100.0f * static_cast<float>(width) / 640.0f);

    // The mouse copy of a touch is dropped; the finger event itself counts.
    e.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(window->Translate(e, &in));
    e = SDL_Event{};
    e.type = SDL_FINGERUP;
    // Finger positions are fractions of the window, so on 640 by 360 pixels this touch lies at
    // (320, 90).
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    ASSERT_TRUE(window->Translate(e, &in));
    EXPECT_EQ(in.type, InputEvent::Type::PointerUp);
    EXPECT_FLOAT_EQ(in.x, 0.5f * static_cast<float>(width));
    EXPECT_FLOAT_EQ(in.y, 0.25f * static_cast<float>(height));

    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_s;
    ASSERT_TRUE(window->Translate(e, &in));
    EXPECT_EQ(in.key, Key::S);
}

TEST_F(WindowTest, FocusAndSettingKeysArriveAsTheirOwnKeys) {
    // The keypad signs count as the main ones, and the equals key counts as Plus because many
    // keyboards have both on one key, so no Shift is needed.
    const std::pair<SDL_Keycode, Key> keys[] = {
        {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},  {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},      {SDLK_TAB, Key::Tab},      {SDLK_MINUS, Key::Minus},
        {SDLK_KP_MINUS, Key::Minus}, {SDLK_KP_PLUS, Key::Plus}, {SDLK_EQUALS, Key::Plus},
    };
    for (const auto& [code, key] : keys) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        InputEvent in;
        ASSERT_TRUE(window->Translate(e, &in));
        EXPECT_EQ(in.key, key) << SDL_GetKeyName(code);
    }
}

// Without a window manager a change to full screen and back may come with no size event
// that the stage could read the new size from: every pump compares the drawable area itself.
TEST_F(WindowTest, TheStageLearnsTheDrawableSizeWithoutASizeEvent) {
    // Starts with a size that is wrong on purpose, so the match below can come only from the
    // window.
    Stage stage(width + 300, height + 200);
    window->Pump(stage);
    stage.Frame(0.016f);
    EXPECT_EQ(stage.ScreenWidth(), width);
    EXPECT_EQ(stage.ScreenHeight(), height);
}

TEST_F(WindowTest, FullScreenKeysToggleAndAreNotPassedOn) {
    Stage stage;
    Key seen = Key::Other;
    stage.AddKeyListener([&seen](Key k) { seen = k; });
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
    window->Pump(stage);
    EXPECT_TRUE(window->IsFullScreen());
    // The same event is reused with other keys: F11 went into full screen, and Alt with Return
    // must leave it again, so both work on one state.
    e.key.keysym.sym = SDLK_RETURN;
    e.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&e);
    window->Pump(stage);
    EXPECT_FALSE(window->IsFullScreen());
    // The frame gives a key that had been passed on the chance to reach the listener before seen
    // is checked.
    stage.Frame(0.016f);
    EXPECT_EQ(seen, Key::Other);
}

TEST_F(WindowTest, CloseButtonEndsTheLoop) {
    Stage stage;
    int frames = 0;
    stage.Root().AddChild().text = Text{"x", 10.0f, {}, {}};
    struct Counter : ScreenObject {
        explicit Counter(int* n) : n(n) {}
        void Tick(float) override { ++*n; }
        int* n;
    };
    stage.Root().AddObject<Counter>(&frames);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The quit is queued before the loop starts, so the loop meets it on its first pass and still
    // completes that frame, which is why the counter ends at 1.
    SDL_PushEvent(&quit);
    RunWindowLoop(*window, stage);
    EXPECT_TRUE(stage.QuitRequested());
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(stage.ScreenWidth(), width);
}

TEST_F(WindowTest, AnUncoveredWindowIsDrawnAgainThoughNothingChanged) {
    SdlSpriteCatalog sprites("");
    const auto fonts = FindFontFiles("", nullptr);
    ASSERT_TRUE(fonts.has_value());
    SdlPainter painter(window->Renderer(), sprites, *fonts);
    Stage stage(width, height);
    stage.SetPainter(&painter);
    stage.Root().AddChild().text = Text{"7", 40.0f, {}, {}};
    stage.Frame(0.016f);
    stage.Frame(0.016f);
    // The second frame changed nothing, so it was not presented.
    EXPECT_EQ(painter.PresentedFrames(), 1);
    // After either event the first frame is presented again and the second is not, which takes the
    // count from 1 to 3.
    for (Uint8 what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
        window->Pump(stage);
        stage.Frame(0.016f);
        stage.Frame(0.016f);
    }
    EXPECT_EQ(painter.PresentedFrames(), 3);
    stage.SetPainter(nullptr);
}

}  // namespace
}  // namespace bingo
