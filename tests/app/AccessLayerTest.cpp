#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game/AccessLayer.h"
#include "app/game/GameScene.h"
#include "model/SlotState.h"
#include "platform/CapturedLog.h"
#include "platform/FixedLanguage.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/RecordingWebOpener.h"
#include "platform/XoshiroRandom.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

// The game as a screen reader meets it through the browser page's layer: what the layer is
// given to show, a press through it, and the news it reads out. Seed 8 deals a first hand
// that opens the extra phase at a price of 4 with 3 credits pending.
class AccessLayerTest : public ::testing::Test {
protected:
    void Build(const std::string& language = "en", GameSettings settings = {}) {
        device.Set(language);
        rt = std::make_unique<HeadlessRuntime>(1280, 720);
        scene = std::make_unique<GameScene>(rt->GetStage(), rt->Sprites(), rt->Audio(), services,
                                            &web, settings);
        rt->Step();
    }
    void TearDown() override {
        scene.reset();
        rt.reset();
    }
    nlohmann::json Snapshot(uint32_t since = 0) {
        return nlohmann::json::parse(AccessJson(*scene, rt->GetStage(), since));
    }
    /// The button of that name on the screen shown; null json when there is none.
    nlohmann::json ButtonNamed(const std::string& name) {
        const nlohmann::json snapshot = Snapshot();
        for (const nlohmann::json& b : snapshot["buttons"]) {
            if (b["name"] == name) {
                return b;
            }
        }
        return nullptr;
    }
    /// Presses the button of that name through the layer, then steps a frame.
    bool PressNamed(const std::string& name) {
        const nlohmann::json b = ButtonNamed(name);
        EXPECT_FALSE(b.is_null()) << name << " is not offered";
        const bool taken =
            !b.is_null() && PressAccessible(rt->GetStage(), b["id"].get<std::string>());
        rt->Step();
        return taken;
    }
    std::vector<std::string> News() {
        std::vector<std::string> texts;
        for (const Announcer::News& n : scene->announcer->Since(0)) {
            texts.push_back(n.text);
        }
        return texts;
    }
    bool Told(const std::string& part) {
        for (const std::string& text : News()) {
            if (text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    bool StepUntilIdle() {
        const GameCtrl& g = scene->Game();
        return rt->StepUntil(60 * 600, [&g] { return !g.ballDropping && !g.prizePaying; });
    }

    ManualClock clock{1'700'000'000};
    CapturedLog log;
    MemoryPreferenceStore store;
    XoshiroRandom random{8};
    FixedLanguage device{"en"};
    Services services{&random, &store, &clock, &log, &device};
    RecordingWebOpener web;
    std::unique_ptr<HeadlessRuntime> rt;
    std::unique_ptr<GameScene> scene;
};

// A whole hand through the layer alone: the menu's buttons with their words, the play screen's
// buttons and counters, the balls told together, the offer with its price, the buttons the
// extra phase refuses marked so, and the win when the player closes the hand.
TEST_F(AccessLayerTest, AHandIsPlayedThroughTheLayerAndItsNewsArrive) {
    Build();
    nlohmann::json menu = Snapshot();
    EXPECT_EQ(menu["screen"], "menu");
    EXPECT_EQ(menu["title"], "Main menu");
    EXPECT_EQ(menu["language"], "en");
    EXPECT_FALSE(ButtonNamed("VOLUME DOWN").is_null());
    EXPECT_FALSE(ButtonNamed("CALM MODE OFF").is_null());
    EXPECT_EQ(News(), std::vector<std::string>{"Main menu"});

    ASSERT_TRUE(PressNamed("PLAY"));
    EXPECT_TRUE(Told("Play screen"));
    const nlohmann::json play = Snapshot();
    EXPECT_EQ(play["screen"], "play");
    EXPECT_FALSE(ButtonNamed("BET")["disabled"].get<bool>());
    EXPECT_FALSE(ButtonNamed("SPEED: 10 OF 20").is_null());
    const std::vector<std::string> texts = play["texts"];
    for (const char* shown : {"CREDIT 10000", "BET 4", "JACKPOT 4,000.00", "CARD 1: BET 1 WIN"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
    }

    const uint32_t before = Snapshot()["newest"];
    ASSERT_TRUE(PressNamed("PLAY"));
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_EQ(scene->Game().slot.data.state, SlotState::EXTRA);
    // The thirty balls came in a few summaries, each with its places and numbers.
    int32_t summaries = 0;
    for (const std::string& text : News()) {
        summaries += text.rfind("Balls ", 0) == 0 ? 1 : 0;
    }
    EXPECT_GE(summaries, 2);
    EXPECT_LE(summaries, 10);
    EXPECT_TRUE(Told("Ball " + std::to_string(scene->Game().slot.data.balls[0])));  // at once
    EXPECT_TRUE(Told("Balls 2 to "));
    EXPECT_TRUE(Told("Next extra ball: 4 credits"));
    EXPECT_TRUE(Told("One ball short: "));
    EXPECT_TRUE(ButtonNamed("BET")["disabled"].get<bool>());
    const nlohmann::json later = Snapshot(before);
    EXPECT_GT(later["news"].size(), 2u);
    EXPECT_GT(later["news"][0]["n"].get<uint32_t>(), before);

    ASSERT_TRUE(PressNamed("BUY EXTRA"));
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(Told("Extra ball " + std::to_string(scene->Game().slot.data.balls[30])));
    ASSERT_TRUE(PressNamed("CANCEL"));
    ASSERT_TRUE(rt->StepUntil(60 * 60, [&] { return Told("You win "); }));
    EXPECT_EQ(scene->Game().slot.data.state, SlotState::BET);
}

// The news in the language in force; a refused hand says why; buttons under a full-screen
// advert are neither offered nor pressed.
TEST_F(AccessLayerTest, TheLayerSpeaksThePlayersLanguageAndOffersNothingUnderAnAdvert) {
    Build("es");
    EXPECT_EQ(Snapshot()["language"], "es");
    ASSERT_TRUE(PressNamed("JUGAR"));
    EXPECT_TRUE(Told("Pantalla de juego"));
    scene->Game().slot.data.credit = 0;
    ASSERT_TRUE(PressNamed("JUGAR"));
    EXPECT_TRUE(Told("Créditos insuficientes"));

    const std::string play = ButtonNamed("JUGAR")["id"];
    scene->Game().slot.data.credit = 100;
    scene->admob->handsPlayedSinceInterstitial = 28;
    ASSERT_TRUE(rt->StepUntil(600, [&] { return scene->admob->HasInterstitial(); }));
    ASSERT_TRUE(PressNamed("JUGAR"));  // the countdown to the advert
    ASSERT_TRUE(rt->StepUntil(600, [&] { return scene->AdvertCovers(); }));
    rt->Step();
    EXPECT_TRUE(ButtonNamed("JUGAR").is_null());
    EXPECT_FALSE(PressAccessible(rt->GetStage(), play));
    EXPECT_FALSE(PressAccessible(rt->GetStage(), "screens/no/such/button"));
}

}  // namespace
}  // namespace bingo
