#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game/GameScene.h"
#include "platform/CapturedLog.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/RecordingWebOpener.h"
#include "platform/XoshiroRandom.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

// The whole game on the headless runtime, for calm mode, the captions and the keys.
class AccessTest : public ::testing::Test {
protected:
    void Build(GameSettings settings = {}, GameSceneOptions options = {}) {
        scene.reset();
        rt = std::make_unique<HeadlessRuntime>(1920, 1080);
        settings.noAds = true;
        scene = std::make_unique<GameScene>(rt->GetStage(), rt->Sprites(), rt->Audio(), services,
                                            &web, settings, std::move(options));
        rt->Step();
    }
    void TearDown() override {
        scene.reset();
        rt.reset();
    }
    bool Press(int32_t target) {
        PressStep step;
        step.target = target;
        const bool taken = scene->Do(step);
        rt->Step();
        return taken;
    }
    void PressKey(Key key) {
        rt->GetStage().Feed(InputEvent::KeyDown(key));
        rt->Step();
    }
    std::string Caption(Element* button) { return HeadlessRuntime::TextOf(*button->Child(0)); }
    bool CaptionsOn() { return scene->play.captions->On(); }

    ManualClock clock{1'700'000'000};
    CapturedLog log;
    MemoryPreferenceStore store;
    XoshiroRandom random{8};
    Services services{&random, &store, &clock, &log};
    RecordingWebOpener web;
    std::unique_ptr<HeadlessRuntime> rt;
    std::unique_ptr<GameScene> scene;
};

// Calm mode follows the system's wish for reduced motion unless the setting says otherwise,
// and the player's switch on the menu beats both and is remembered.
TEST_F(AccessTest, CalmFollowsTheSystemThenTheSettingThenThePlayersSwitch) {
    struct Case {
        bool system;
        std::optional<bool> setting;
        bool calm;
    };
    const std::vector<Case> cases = {
        {false, std::nullopt, false},
        {true, std::nullopt, true},
        {true, false, false},
        {false, true, true},
    };
    for (const Case& c : cases) {
        GameSettings settings;
        settings.calm = c.setting;
        GameSceneOptions options;
        options.systemCalm = c.system;
        Build(settings, options);
        EXPECT_EQ(scene->Access().Calm(), c.calm) << c.system;
        ASSERT_TRUE(Press(kPressMenuPlay));
        EXPECT_EQ(scene->Game().Calm(), c.calm);
        EXPECT_EQ(scene->Game().bingoCards[3]->calm, c.calm);
        EXPECT_EQ(scene->Game().miniCtrl->calm, c.calm);
        EXPECT_FALSE(store.Has("CHOICECALM"));
    }

    GameSceneOptions system;
    system.systemCalm = true;
    Build({}, system);
    EXPECT_EQ(Caption(scene->menu.btCalm), "CALM MODE ON");
    ASSERT_TRUE(Press(kPressMenuCalm));
    EXPECT_FALSE(scene->Access().Calm());
    EXPECT_EQ(Caption(scene->menu.btCalm), "CALM MODE OFF");
    EXPECT_EQ(store.GetInt("CHOICECALM", -1), 0);
    Build({}, system);  // the next start keeps the player's switch over the system's wish
    EXPECT_FALSE(scene->Access().Calm());
    ASSERT_TRUE(Press(kPressMenuPlay));
    EXPECT_FALSE(scene->Game().bingoCards[0]->calm);
}

// The captions show while the sound is off (muted, at volume 0, or a run without sound) until
// the player switches them, which then holds whatever the sound does.
TEST_F(AccessTest, CaptionsFollowTheSoundUntilThePlayerSwitchesThem) {
    Build();
    EXPECT_FALSE(CaptionsOn());
    EXPECT_EQ(Caption(scene->menu.btCaptions), "CAPTIONS OFF");
    ASSERT_TRUE(Press(kPressMenuSound));
    EXPECT_TRUE(CaptionsOn());
    EXPECT_EQ(Caption(scene->menu.btCaptions), "CAPTIONS ON");
    ASSERT_TRUE(Press(kPressMenuSound));
    EXPECT_FALSE(CaptionsOn());
    for (int32_t step = 0; step < 10; ++step) {
        ASSERT_TRUE(Press(kPressMenuVolumeDown));
    }
    EXPECT_TRUE(CaptionsOn());
    ASSERT_TRUE(Press(kPressMenuVolumeUp));
    EXPECT_FALSE(CaptionsOn());

    ASSERT_TRUE(Press(kPressMenuCaptions));
    EXPECT_TRUE(CaptionsOn());
    ASSERT_TRUE(Press(kPressMenuSound));
    ASSERT_TRUE(Press(kPressMenuSound));
    EXPECT_TRUE(CaptionsOn());  // the player's switch holds
    EXPECT_EQ(store.GetInt("CHOICECAPTIONS", -1), 1);

    // Played with them: the refused hand says why.
    ASSERT_TRUE(Press(kPressMenuPlay));
    scene->Game().slot.data.credit = 0;
    ASSERT_TRUE(Press(IndexOf(PlayButton::Play)));
    EXPECT_EQ(scene->play.captions->Shown(), "Not enough credits");

    store.SetInt("CHOICECAPTIONS", 0);
    GameSceneOptions silent;
    silent.silent = true;
    Build({}, silent);
    EXPECT_FALSE(CaptionsOn());  // the pick beats the silence
    scene.reset();
    store = MemoryPreferenceStore();  // a player who never switched them
    Build({}, silent);
    EXPECT_TRUE(CaptionsOn());
    GameSettings never;
    never.captions = false;
    Build(never, silent);
    EXPECT_FALSE(CaptionsOn());
}

// Keys from the settings press the play screen's buttons; the defaults they replace do not.
TEST_F(AccessTest, TheKeysTheSettingsGivePressThePlayButtons) {
    GameSettings settings;
    std::string error;
    ASSERT_TRUE(ApplyGameSetting(settings, "key.play", "P", &error)) << error;
    ASSERT_TRUE(ApplyGameSetting(settings, "key.bet", "Return, 7", &error)) << error;
    Build(settings);
    ASSERT_TRUE(Press(kPressMenuPlay));
    const Slot& slot = scene->Game().slot;
    PressKey(Key::Enter);
    PressKey(Key::Digit7);
    EXPECT_EQ(slot.data.bet, 3);
    PressKey(Key::Space);
    EXPECT_FALSE(scene->Game().ballDropping);
    PressKey(Key::P);
    EXPECT_TRUE(scene->Game().ballDropping);
}

}  // namespace
}  // namespace bingo
