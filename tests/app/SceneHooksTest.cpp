/*
 * Drives a GameScene on a headless runtime through the hooks that SceneHooks builds for it. One
 * hook turns a button's word into a stage position, another gives a one-line report of the game.
 * The test feeds located positions back as pointer events, steps the runtime and reads the outcome
 * from the scene and the report.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game/GameScene.h"
#include "app/game/SceneHooks.h"
#include "platform/CapturedLog.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/RecordingWebOpener.h"
#include "platform/XoshiroRandom.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

// What a browser page asks of the game through the frame loop's hooks.
class SceneHooksTest : public ::testing::Test {
protected:
    SceneHooksTest() {
        rt = std::make_unique<HeadlessRuntime>(1688, 780);
        scene = std::make_unique<GameScene>(rt->GetStage(), rt->Sprites(), rt->Audio(), services,
                                            &web, GameSettings{}, GameSceneOptions{});
        // The hooks are built on the scene and the stage, so both must exist first; the step then
        // runs one frame before a test asks for positions.
        hooks = SceneHooks(*scene, rt->GetStage());
        rt->Step();
    }
    ~SceneHooksTest() override {
        // The scene was given the runtime's stage, sprites and audio, so it must go before the
        // runtime.
        scene.reset();
        rt.reset();
    }

    // Presses where the hook says the button is, as a finger would.
    void TapAt(Vec2 at) {
        // Down and up are both queued before the single step, so one frame takes the whole tap.
        rt->GetStage().Feed(InputEvent::PointerDown(at.x, at.y));
        rt->GetStage().Feed(InputEvent::PointerUp(at.x, at.y));
        rt->Step();
    }

    ManualClock clock{1'700'000'000};
    CapturedLog log;
    MemoryPreferenceStore store;
    XoshiroRandom random{8};
    // Holds the addresses of the four members above, which therefore have to outlive the scene.
    Services services{&random, &store, &clock, &log};
    RecordingWebOpener web;
    std::unique_ptr<HeadlessRuntime> rt;
    std::unique_ptr<GameScene> scene;
    FrameLoopHooks hooks;
};

TEST_F(SceneHooksTest, LocatesShownButtonsWhereTheirTapsLand) {
    // A known word whose button is hidden and an unknown word both give an empty result.
    EXPECT_FALSE(hooks.locate("play").has_value()) << "the play screen is not shown yet";
    EXPECT_FALSE(hooks.locate("no.such.button").has_value());
    const std::optional<Vec2> menuPlay = hooks.locate("menu.play");
    ASSERT_TRUE(menuPlay.has_value());
    TapAt(*menuPlay);
    // One more frame after the tap's own, before the shown screen is checked.
    rt->Step();
    ASSERT_EQ(scene->ShownScreen(), "play");
    EXPECT_FALSE(hooks.locate("menu.play").has_value()) << "the menu is hidden";
    for (const char* word :
         {"play", "extra", "bet", "cards", "numbers", "speed", "auto", "play.menu", "play.help"}) {
        EXPECT_TRUE(hooks.locate(word).has_value()) << word;
    }
    // Kept from before the tap on play, so the checks below read a report with the play screen up
    // and that tap not yet made.
    const std::string before = hooks.report();
    const std::optional<Vec2> play = hooks.locate("play");
    ASSERT_TRUE(play.has_value());
    TapAt(*play);
    EXPECT_NE(hooks.report().find("hands 1,"), std::string::npos) << hooks.report();
    EXPECT_NE(before.find("screen play"), std::string::npos) << before;
    EXPECT_EQ(before.find('\n'), std::string::npos) << "one line, without its line break";
    EXPECT_TRUE(before.ends_with(", layout wide")) << before;
}

}  // namespace
}  // namespace bingo
