#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/GameScene.h"
#include "app/game/QuitSignalWatch.h"
#include "layout/ButtonColours.h"
#include "model/SlotState.h"
#include "platform/CapturedLog.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/QuitSignals.h"
#include "platform/RecordingWebOpener.h"
#include "platform/XoshiroRandom.h"
#include "play/Lamp.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

// The whole game as the program assembles it, on the headless runtime.
class GameSceneTest : public ::testing::Test {
protected:
    void Build(GameSettings settings = {}, int32_t width = 1920, int32_t height = 1080) {
        rt = std::make_unique<HeadlessRuntime>(width, height);
        scene = std::make_unique<GameScene>(rt->GetStage(), rt->Sprites(), rt->Audio(), services,
                                            &web, settings, GameSceneOptions{});
        rt->Step();
    }
    void TearDown() override {
        scene.reset();  // before the stage, as the program does
        rt.reset();
    }

    void PressKey(Key key) {
        rt->GetStage().Feed(InputEvent::KeyDown(key));
        rt->Step();
    }
    bool Press(int32_t target) {
        PressStep step;
        step.target = target;
        const bool taken = scene->Do(step);
        rt->Step();
        return taken;
    }
    Slot& GameSlot() { return scene->Game().slot; }
    bool Idle() { return scene->Game().CanButtonExit(); }

    ManualClock clock{1'700'000'000};
    CapturedLog log;
    MemoryPreferenceStore store;
    XoshiroRandom random{8};
    Services services{&random, &store, &clock, &log};
    RecordingWebOpener web;
    std::unique_ptr<HeadlessRuntime> rt;
    std::unique_ptr<GameScene> scene;
};

TEST_F(GameSceneTest, OpensOnTheMenuAndEscapeTakesEachScreensWayBack) {
    Build();
    EXPECT_EQ(scene->ShownScreen(), "menu");
    EXPECT_TRUE(scene->admob->bannerShow);

    struct Case {
        int32_t enter;           // the button that leads there
        std::string_view there;  // the screen it shows
        std::string_view after;  // the screen after Escape
    };
    const std::vector<Case> cases = {
        {kPressMenuCredit, "credit", "menu"},
        {kPressMenuHelp, "help", "menu"},
        {kPressMenuPlay, "play", "menu"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Press(c.enter)) << c.there;
        EXPECT_EQ(scene->ShownScreen(), c.there);
        PressKey(Key::Escape);
        EXPECT_EQ(scene->ShownScreen(), c.after) << c.there;
        EXPECT_FALSE(rt->GetStage().QuitRequested()) << c.there;
    }
    // Help opened from the play screen goes back there, with the banner hidden again; the
    // phone's back key does what Escape does.
    ASSERT_TRUE(Press(kPressMenuPlay));
    ASSERT_TRUE(Press(kPressPlayHelp));
    EXPECT_EQ(scene->ShownScreen(), "help");
    PressKey(Key::Back);
    EXPECT_EQ(scene->ShownScreen(), "play");
    EXPECT_FALSE(scene->admob->bannerShow);
    PressKey(Key::Escape);
    EXPECT_EQ(scene->ShownScreen(), "menu");
    PressKey(Key::Escape);
    EXPECT_TRUE(rt->GetStage().QuitRequested());
}

TEST_F(GameSceneTest, PlayKeysWorkOnlyOnThePlayScreenAndEscapeWaitsForTheDrop) {
    Build();
    PressKey(Key::X);      // no turbo hand from the menu
    PressKey(Key::Space);  // presses the menu's focused button, PLAY
    EXPECT_EQ(scene->ShownScreen(), "play");
    EXPECT_EQ(GameSlot().data.hands, 0u);
    PressKey(Key::Space);
    EXPECT_EQ(GameSlot().data.hands, 1u);
    ASSERT_TRUE(scene->Game().ballDropping);
    PressKey(Key::Escape);  // refused while the balls drop
    EXPECT_EQ(scene->ShownScreen(), "play");
    ASSERT_TRUE(rt->StepUntil(60 * 60, [&] { return Idle(); }));
    PressKey(Key::Escape);
    EXPECT_EQ(scene->ShownScreen(), "menu");
}

TEST_F(GameSceneTest, AFullScreenAdvertTakesNoKeysOrPressesButItsOwnClose) {
    Build();
    rt->Step(120);  // the interstitial loads
    ASSERT_TRUE(Press(kPressMenuCredit));
    clock.Advance(19);  // long enough since the manager started to leave with an advert
    ASSERT_TRUE(Press(kPressCreditBack));
    ASSERT_TRUE(scene->AdvertCovers());
    EXPECT_EQ(scene->ShownScreen(), "menu");
    PressKey(Key::Escape);
    EXPECT_FALSE(rt->GetStage().QuitRequested());
    EXPECT_FALSE(Press(kPressMenuPlay));
    EXPECT_EQ(scene->ShownScreen(), "menu");
    rt->Step(6 * 60);  // the close button waits a few seconds
    EXPECT_TRUE(Press(kPressAdvertClose));
    EXPECT_FALSE(scene->AdvertCovers());
    PressKey(Key::Escape);
    EXPECT_TRUE(rt->GetStage().QuitRequested());
}

// Escape closes an advert as its close button does, once that shows.
TEST_F(GameSceneTest, EscapeClosesAnAdvertOnceItsCloseButtonShows) {
    Build();
    rt->Step(120);
    ASSERT_TRUE(Press(kPressMenuCredit));
    clock.Advance(19);
    ASSERT_TRUE(Press(kPressCreditBack));
    ASSERT_TRUE(scene->AdvertCovers());
    PressKey(Key::Escape);
    PressKey(Key::Enter);
    EXPECT_TRUE(scene->AdvertCovers());  // the close button still counts down
    rt->Step(6 * 60);
    PressKey(Key::Escape);
    EXPECT_FALSE(scene->AdvertCovers());
    EXPECT_EQ(scene->ShownScreen(), "menu");
    EXPECT_FALSE(rt->GetStage().QuitRequested());
}

// On the menu, help and credit screens the arrows and Tab move a focus over the buttons that
// take a press, Enter and Space press the focused one, and on the help screen minus and plus,
// or Left and Right, step the automatic extra-ball limit.
TEST_F(GameSceneTest, TheKeyboardReachesEveryButtonOfTheShellScreens) {
    Build();
    KeyFocus& menuFocus = *scene->menu.focus;
    EXPECT_EQ(menuFocus.Focused(), scene->menu.btPlay);
    EXPECT_FALSE(menuFocus.FrameShown());
    struct Step {
        Key key;
        Element* MenuScreen::*lands;
    };
    const Step walk[] = {
        {Key::Down, &MenuScreen::btHelp},     {Key::Right, &MenuScreen::btMoreCredit},
        {Key::Down, &MenuScreen::btFacebook}, {Key::Left, &MenuScreen::btMoreGames},
        {Key::Up, &MenuScreen::btHelp},       {Key::Up, &MenuScreen::btPlay},
        {Key::Up, &MenuScreen::btCalm},  // the switches in the corners above
        {Key::Up, &MenuScreen::btCalm},  // nothing above: the focus stays
        {Key::Tab, &MenuScreen::btCaptions},  {Key::Tab, &MenuScreen::btPlay},
        {Key::Tab, &MenuScreen::btHelp},      {Key::Tab, &MenuScreen::btMoreCredit},
    };
    for (const Step& step : walk) {
        PressKey(step.key);
        EXPECT_EQ(menuFocus.Focused(), scene->menu.*step.lands);
    }
    EXPECT_TRUE(menuFocus.FrameShown());
    EXPECT_TRUE(scene->menu.root->Child(scene->menu.root->ChildCount() - 1)->IsShownInTree());
    PressKey(Key::Enter);
    EXPECT_EQ(scene->ShownScreen(), "credit");

    // Buttons that cannot be pressed or do nothing are passed by: above the threshold only the
    // way back takes a press (the packages sell nothing).
    KeyFocus& creditFocus = *scene->credit.focus;
    EXPECT_EQ(creditFocus.Focused(), scene->credit.btBack);
    PressKey(Key::Space);
    EXPECT_EQ(scene->ShownScreen(), "menu");

    ASSERT_TRUE(Press(kPressMenuHelp));
    const int32_t& limit = scene->help.helpCtrl->extraAuto;
    for (Key key : {Key::Plus, Key::Right, Key::Right, Key::Minus}) {
        PressKey(key);
    }
    EXPECT_EQ(limit, 32);
    PressKey(Key::Left);
    EXPECT_EQ(limit, 31);
    PressKey(Key::Tab);
    EXPECT_EQ(scene->help.focus->Focused(), scene->help.btExtraDown);
    PressKey(Key::Enter);
    EXPECT_EQ(limit, 30);
    PressKey(Key::Tab);
    PressKey(Key::Tab);
    EXPECT_EQ(scene->help.focus->Focused(), scene->help.btAutoStops);
    PressKey(Key::Tab);
    EXPECT_EQ(scene->help.focus->Focused(), scene->help.btContinue);
    PressKey(Key::Enter);
    EXPECT_EQ(scene->ShownScreen(), "menu");
}

// Every button of every screen wears the one colour of what it does: back, the main action,
// a setting, the way to another screen, another way to play or get credits, destroying data.
TEST_F(GameSceneTest, EveryButtonWearsTheColourOfWhatItDoes) {
    Build();
    const GameScene& g = *scene;
    const PlayScreen& p = g.play;
    auto at = [&p](PlayButton b) { return p.buttons[static_cast<size_t>(IndexOf(b))]; };
    struct Role {
        const char* face;
        std::vector<const Element*> buttons;
    };
    const Role roles[] = {
        {kButtonBack,
         {p.menuButton, g.credit.btBack, g.figures.btBack, g.figures.btNo, g.recall.btBack,
          g.help.btContinue, g.autoStops.btBack}},
        {kButtonMain, {g.menu.btPlay, at(PlayButton::Play), g.credit.btFree}},
        {kButtonSetting,
         {g.menu.btSound, p.soundButton, g.menu.btEnglish, g.menu.btPortuguese, g.menu.btSpanish,
          at(PlayButton::Bet), at(PlayButton::Cards), at(PlayButton::CardNumbers),
          at(PlayButton::Speed), at(PlayButton::Auto)}},
        {kButtonSettingStep,
         {g.menu.btVolumeDown, g.menu.btVolumeUp, g.help.btExtraDown, g.help.btExtraUp,
          g.autoStops.btDown[0], g.autoStops.btUp[4]}},
        {kButtonGo,
         {p.helpButton, p.prizesButton, g.menu.btHelp, g.menu.btFigures, g.menu.btRecall,
          g.menu.btAutoStops, g.menu.btMoreGames, g.menu.btFacebook, g.help.btAutoStops,
          g.recall.btOlder, g.recall.btNewer}},
        {kButtonOffer,
         {at(PlayButton::Extra), g.menu.btMoreCredit, p.moreCreditsButton, g.credit.btVideo,
          g.credit.btBuy[0], g.credit.btBuy[4]}},
        {kButtonDestroy, {g.figures.btReset, g.figures.btYes}},
    };
    for (const Role& role : roles) {
        const Sprite face = rt->Sprites().Load(role.face);
        for (const Element* button : role.buttons) {
            ASSERT_NE(button, nullptr) << role.face;
            EXPECT_TRUE(button->image->sprite == face) << button->name << " is not " << role.face;
        }
    }
    // The packages sell nothing: they look it, though a press is still noted.
    for (const Element* package : g.credit.btBuy) {
        EXPECT_TRUE(package->button->LooksDisabled());
    }
}

// A − or + at the end of its steps would change nothing: it looks so, and it takes a press
// again as soon as it would change something.
TEST_F(GameSceneTest, AStepThatWouldChangeNothingLooksIt) {
    Build();
    auto dim = [](const Element* button) { return button->button->LooksDisabled(); };
    EXPECT_TRUE(dim(scene->menu.btVolumeUp));  // at 100
    EXPECT_FALSE(dim(scene->menu.btVolumeDown));
    ASSERT_TRUE(Press(kPressMenuVolumeDown));
    EXPECT_FALSE(dim(scene->menu.btVolumeUp));

    ASSERT_TRUE(Press(kPressMenuHelp));
    EXPECT_TRUE(dim(scene->help.btExtraDown));  // at 30
    EXPECT_FALSE(dim(scene->help.btExtraUp));
    ASSERT_TRUE(Press(kPressHelpUp));
    EXPECT_FALSE(dim(scene->help.btExtraDown));
    ASSERT_TRUE(Press(kPressHelpAuto));
    const auto jackpot = static_cast<size_t>(AutoStopCtrl::Row::Jackpot);
    EXPECT_TRUE(dim(scene->autoStops.btDown[jackpot]));  // off
    EXPECT_FALSE(dim(scene->autoStops.btUp[jackpot]));
    ASSERT_TRUE(Press(kPressAutoStep + 2 * static_cast<int32_t>(jackpot) + 1));
    EXPECT_FALSE(dim(scene->autoStops.btDown[jackpot]));
    EXPECT_TRUE(dim(scene->autoStops.btUp[jackpot]));
}

// The sound state and the language in force are lit on their buttons.
TEST_F(GameSceneTest, TheSoundAndTheLanguageInForceAreLit) {
    Build();
    const std::array<Element*, 3> languages = scene->Main().languageLamps;
    auto lit = [](const Element* lamp) { return lamp->image->color == Lamp::kLit; };
    EXPECT_TRUE(lit(languages[0]));  // the device's language, English, before any pick
    EXPECT_FALSE(lit(languages[1]) || lit(languages[2]));
    EXPECT_TRUE(lit(scene->menu.soundLamp) && lit(scene->play.soundLamp));
    ASSERT_TRUE(Press(kPressMenuSpanish));
    ASSERT_TRUE(Press(kPressMenuSound));
    EXPECT_TRUE(lit(languages[2]));
    EXPECT_FALSE(lit(languages[0]) || lit(languages[1]));
    EXPECT_FALSE(lit(scene->menu.soundLamp) || lit(scene->play.soundLamp));
    PressKey(Key::M);
    EXPECT_TRUE(lit(scene->menu.soundLamp) && lit(scene->play.soundLamp));
}

// The play screen takes the keyboard and the mouse as a desktop program does: the arrows and
// Tab move the focus over its buttons (from PLAY), Enter presses the framed one once it shows
// while Space stays PLAY, H opens the help, a click moves the focus, and the button under a
// resting mouse is the hovered one.
TEST_F(GameSceneTest, ThePlayScreenTakesTheKeyboardAndTheMouseAsADesktopProgramDoes) {
    Build();
    ASSERT_TRUE(Press(kPressMenuPlay));
    const PlayScreen& p = scene->play;
    auto at = [&p](PlayButton b) { return p.buttons[static_cast<size_t>(IndexOf(b))]; };
    KeyFocus& focus = *p.focus;
    EXPECT_EQ(focus.Focused(), at(PlayButton::Play));
    PressKey(Key::Enter);  // PLAY, before the focus was moved
    EXPECT_EQ(GameSlot().data.hands, 1u);
    ASSERT_TRUE(rt->StepUntil(60 * 60, [&] { return Idle(); }));
    if (GameSlot().data.state == SlotState::EXTRA) {
        PressKey(Key::Space);  // closes the hand
        ASSERT_TRUE(rt->StepUntil(60 * 60, [&] { return Idle(); }));
    }

    PressKey(Key::Left);
    EXPECT_EQ(focus.Focused(), at(PlayButton::Extra));
    PressKey(Key::Left);
    EXPECT_EQ(focus.Focused(), at(PlayButton::CardNumbers));
    EXPECT_TRUE(focus.FrameShown());
    const auto numbers = GameSlot().data.card[0].numbers;
    PressKey(Key::Enter);
    EXPECT_NE(GameSlot().data.card[0].numbers, numbers);
    PressKey(Key::Up);
    EXPECT_TRUE(focus.Focused() == p.menuButton || focus.Focused() == p.helpButton ||
                focus.Focused() == p.soundButton);
    PressKey(Key::Space);  // still PLAY
    EXPECT_EQ(GameSlot().data.hands, 2u);
    ASSERT_TRUE(rt->StepUntil(60 * 60, [&] { return Idle(); }));

    // A click moves the focus to the clicked button.
    Stage& stage = rt->GetStage();
    const Vec2 bet = stage.PixelPosition(*at(PlayButton::Bet));
    if (GameSlot().data.state == SlotState::EXTRA) {
        PressKey(Key::Space);
        ASSERT_TRUE(rt->StepUntil(60 * 60, [&] { return Idle(); }));
    }
    stage.Feed(InputEvent::PointerDown(bet.x, bet.y));
    stage.Feed(InputEvent::PointerUp(bet.x, bet.y));
    rt->Step();
    EXPECT_EQ(focus.Focused(), at(PlayButton::Bet));
    EXPECT_EQ(GameSlot().data.bet, 2);

    // The mouse resting on a button, then leaving the window.
    stage.Feed(InputEvent::Hover(bet.x, bet.y));
    rt->Step();
    EXPECT_EQ(stage.HoveredButton(), at(PlayButton::Bet));
    stage.Feed(InputEvent::HoverGone());
    rt->Step();
    EXPECT_EQ(stage.HoveredButton(), nullptr);

    PressKey(Key::H);
    EXPECT_EQ(scene->ShownScreen(), "help");
    PressKey(Key::Escape);
    EXPECT_EQ(scene->ShownScreen(), "play");
    ASSERT_TRUE(Press(kPressPlayMenu));
    PressKey(Key::H);
    EXPECT_EQ(scene->ShownScreen(), "help");
}

TEST_F(GameSceneTest, ClosingAnOpenHandPaysThePendingPrizeIntoTheStore) {
    Build();
    // Quitting from the menu before any hand touches nothing.
    EXPECT_FALSE(scene->CloseOpenHand());
    EXPECT_FALSE(store.Has("PCREDIT"));

    ASSERT_TRUE(Press(kPressMenuPlay));
    ASSERT_TRUE(Press(IndexOf(PlayButton::Play)));
    // With this seed the first hand opens an extra phase with a prize waiting.
    ASSERT_EQ(GameSlot().data.state, SlotState::EXTRA);
    const uint32_t prize = GameSlot().data.prize;
    ASSERT_GT(prize, 0u);
    const int32_t before = GameSlot().data.credit;
    ASSERT_EQ(store.GetInt("PCREDIT", 0), before);

    // Mid-drop, as a window closed at that moment would find it.
    EXPECT_EQ(scene->CloseOpenHand(), prize);
    EXPECT_EQ(GameSlot().data.state, SlotState::BET);
    EXPECT_EQ(store.GetInt("PCREDIT", 0), before + static_cast<int32_t>(prize));
    EXPECT_FALSE(scene->CloseOpenHand());
}

TEST_F(GameSceneTest, SettingsReachTheScreenRatioTheMenuAndTheAdverts) {
    GameSettings settings;
    settings.scaleMax = 1.2f;
    settings.moreGamesUrl = "https://store.example/dev";
    settings.socialUrl = "https://social.example/page";
    settings.bannerUnitId = "unit-banner";
    Build(settings, 2048, 1536);
    EXPECT_FLOAT_EQ(rt->GetStage().Scaler().matchWeight, 0.0f);
    EXPECT_FLOAT_EQ(scene->screens->scale.y, 1.2f);
    EXPECT_EQ(log.WithPrefix("RATIO: "),
              (std::vector<std::string>{"RATIO: 1.333333", "RATIO: SQUARE"}));

    ASSERT_TRUE(Press(kPressMenuGames));
    ASSERT_TRUE(Press(kPressMenuSocial));
    EXPECT_EQ(web.opened, (std::vector<std::string>{"https://store.example/dev",
                                                    "https://social.example/page"}));
    rt->Step(120);
    EXPECT_TRUE(scene->Ads().Banner().root->IsShownInTree());
    EXPECT_EQ(log.WithPrefix("Stand-in banner of unit unit-banner: ").size(), 1u);
}

TEST_F(GameSceneTest, WithoutAdvertsNoneLoadsAndHandsGoOnUncounted) {
    GameSettings settings;
    settings.noAds = true;
    Build(settings);
    rt->Step(120);
    EXPECT_FALSE(scene->Ads().Banner().root->IsShownInTree());
    EXPECT_FALSE(scene->admob->HasInterstitial());
    EXPECT_FALSE(scene->admob->HasVideoReward());

    ASSERT_TRUE(Press(kPressMenuPlay));
    scene->admob->handsPlayedSinceInterstitial = 28;
    ASSERT_TRUE(Press(IndexOf(PlayButton::Play)));
    EXPECT_EQ(GameSlot().data.hands, 1u);
    EXPECT_FALSE(scene->Game().adWaitOn);
    EXPECT_EQ(scene->admob->handsPlayedSinceInterstitial, 28);
}

// A hand played twice from the same seed, once in a window that stays wide and once in one
// turned from landscape to portrait in the middle of the drop, to a phone held sideways in the
// extra phase and upright again while an extra ball rolls: frame for frame the balls stand in
// the same places of their rack, the counters count the same and the balance ends the same.
TEST_F(GameSceneTest, TurningTheScreenMidHandMovesTheLayoutAndNothingElse) {
    const auto play = [](const std::vector<std::pair<int32_t, std::pair<int32_t, int32_t>>>& turns,
                         std::vector<std::string>* families) {
        ManualClock clock{1'700'000'000};
        CapturedLog log;
        MemoryPreferenceStore store;
        XoshiroRandom random{8};
        Services services{&random, &store, &clock, &log};
        RecordingWebOpener web;
        HeadlessRuntime rt(1280, 720);
        GameScene scene(rt.GetStage(), rt.Sprites(), rt.Audio(), services, &web, GameSettings{});
        const GameCtrl& game = scene.Game();
        std::vector<std::string> trace;
        const auto press = [&](int32_t target) {
            PressStep step;
            step.target = target;
            EXPECT_TRUE(scene.Do(step)) << target;
        };
        for (int32_t frame = 0; frame < 1500; ++frame) {
            for (const auto& [at, size] : turns) {
                if (at == frame) {
                    rt.GetStage().Feed(InputEvent::Resize(size.first, size.second));
                }
            }
            if (frame == 2) {
                press(kPressMenuPlay);
            } else if (frame == 4) {
                press(IndexOf(PlayButton::Play));
            } else if (frame == 700 || frame == 1000) {
                press(IndexOf(PlayButton::Extra));  // in the extra phase
            } else if (frame == 1300) {
                press(IndexOf(PlayButton::Play));  // closes it and collects
            }
            rt.Step();
            if (!game.IsCreated()) {
                continue;
            }
            std::string line = game.credit->text->text + " " + game.ballCount->text->text + " " +
                               game.prize->text->text + (game.ballDropping ? " d" : "") +
                               (game.prizePaying ? " p" : "");
            for (const BingoBall* ball : game.ball) {
                const Vec3 at = ball->GetElement().position;
                line += " " + std::to_string(at.x) + "," + std::to_string(at.y);
            }
            trace.push_back(std::move(line));
            if (families != nullptr) {
                const char* name = FamilyName(scene.families->Family());
                if (families->empty() || families->back() != name) {
                    families->push_back(name);
                }
            }
        }
        EXPECT_EQ(game.slot.data.state, SlotState::BET);
        return trace;
    };
    std::vector<std::string> families;
    const std::vector<std::string> turned =
        play({{60, {390, 844}}, {800, {844, 390}}, {1010, {390, 844}}}, &families);
    EXPECT_EQ(families, (std::vector<std::string>{"wide", "portrait", "compact", "portrait"}));
    const std::vector<std::string> kept = play({}, nullptr);
    ASSERT_EQ(turned.size(), kept.size());
    for (size_t frame = 0; frame < kept.size(); ++frame) {
        ASSERT_EQ(turned[frame], kept[frame]) << "frame " << frame;
    }
}

// A game that starts on a phone has only ever shown the phone's layout; a window of a desktop's
// shape then gets every value the builders made back, the adverts' and the pages' included.
TEST_F(GameSceneTest, AGameStartedOnAPhoneShowsTheWideLayoutInALargerWindow) {
    Build({}, 390, 844);
    rt->Step(120);  // the banner loads
    ASSERT_EQ(scene->families->Family(), LayoutFamily::Portrait);
    const StandInAdOverlay& banner = scene->Ads().Banner();
    EXPECT_TRUE(scene->help.btNext->IsShown());
    const float phoneFont = banner.label->text->fontSize;

    rt->GetStage().Feed(InputEvent::Resize(1920, 1080));
    rt->Step();
    ASSERT_EQ(scene->families->Family(), LayoutFamily::Wide);
    EXPECT_LT(banner.label->text->fontSize, phoneFont);
    EXPECT_FALSE(scene->help.btNext->IsShown());
    EXPECT_FALSE(scene->play.prizesButton->IsShown());
    EXPECT_EQ(scene->play.menuButton->size.y, 66.0f);
    EXPECT_EQ(scene->play.buttons[IndexOf(PlayButton::Play)]->size.x, 330.0f);
}

TEST(QuitSignalsTest, ASignalBecomesTheStagesQuitInTheNextFrame) {
    ClearQuitSignal();
    InstallQuitSignals();
    HeadlessRuntime rt;
    rt.Root().AddChild("watch").AddObject<QuitSignalWatch>();
    rt.Step();
    EXPECT_FALSE(rt.GetStage().QuitRequested());
    std::raise(SIGTERM);
    EXPECT_TRUE(QuitSignalled());
    rt.Step();
    EXPECT_TRUE(rt.GetStage().QuitRequested());
    ClearQuitSignal();
    std::signal(SIGINT, SIG_DFL);
}

// What lets the window's loop sleep through frames: quiet on the menu until input comes,
// quiet on the play screen until the next step of its idle animation, never while balls drop.
TEST_F(GameSceneTest, TheLoopMaySleepOnTheMenuAndBetweenTheIdleStepsButNotInADrop) {
    GameSettings settings;
    settings.noAds = true;
    Build(settings);
    rt->Step(120);  // the failed advert loads are over
    EXPECT_GT(rt->GetStage().QuietFor(), 10.0) << "menu";
    ASSERT_TRUE(Press(kPressMenuPlay));
    rt->Step(5);
    const double quiet = rt->GetStage().QuietFor();
    EXPECT_GT(quiet, 0.0) << "play screen";
    EXPECT_LE(quiet, 1.0) << "play screen";
    ASSERT_TRUE(Press(IndexOf(PlayButton::Play)));
    rt->Step(30);
    ASSERT_TRUE(scene->Game().ballDropping);
    EXPECT_EQ(rt->GetStage().QuietFor(), 0.0) << "drop";
}

// The screens read a page at a time on an upright phone are as quiet as the menu, and a page
// turned stays turned through the quiet.
TEST_F(GameSceneTest, ThePagedScreensOfAPhoneLetTheLoopSleep) {
    GameSettings settings;
    settings.noAds = true;
    Build(settings, 390, 844);
    rt->Step(120);
    ASSERT_EQ(scene->families->Family(), LayoutFamily::Portrait);
    const std::pair<int32_t, Element*> screens[] = {{kPressMenuHelp, scene->help.btPrevious},
                                                    {kPressMenuRecall, scene->recall.btPrevious}};
    for (const auto& [screen, previous] : screens) {
        ASSERT_TRUE(Press(screen));
        rt->Step(5);
        ASSERT_TRUE(Press(kPressPageNext));
        rt->Step(5);
        EXPECT_GT(rt->GetStage().QuietFor(), 10.0) << screen;
        rt->Step(600);
        EXPECT_TRUE(previous->button->pressable) << screen << ": back on the first page";
        PressKey(Key::Back);
        rt->Step(30);
    }
}

}  // namespace
}  // namespace bingo
