/*
 * Builds the whole play screen in a headless runtime and checks what the game controller needs
 * from it. One group of tests looks at the bare result of the builder: references, child order and
 * sounds. The others step the runtime first, because the controller sets itself up there, and then
 * measure the layout, compare the look of the buttons with the state of the game, and play hands
 * through the keyboard. The button order is shared by the holder's children, the screen's button
 * array and the PlayButton indices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/AssetNames.h"
#include "layout/ButtonLook.h"
#include "layout/PlayScreenLayout.h"
#include "platform/CapturedLog.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/XoshiroRandom.h"
#include "play/TextLang.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "tests/support/HandShowProbe.h"

namespace bingo {
namespace {

// Edges in canvas units with y pointing up, so bottom is less than top. Overlap and the canvas
// check rely on that order.
struct Rect {
    float left, bottom, right, top;
};

// The element's rectangle in canvas units (the stage is 1920 x 1080 pixels, one per unit).
Rect CanvasRect(const Stage& stage, const Element& e) {
    // The map includes the offsets and scales of the parents, so elements from different branches
    // of the tree can be compared.
    const Affine2D map = stage.ToPixels(e);
    // Two opposite corners are enough as long as the element is not rotated. Which of them is the
    // upper one depends on the map, hence the min and max below. Pixel (960, 540) becomes (0, 0),
    // and a pixel y of 100 becomes 440.
    const Vec2 a = map.Apply({-e.size.x / 2.0f, -e.size.y / 2.0f});
    const Vec2 b = map.Apply({e.size.x / 2.0f, e.size.y / 2.0f});
    // Pixels run y down: turn them back into y up around the canvas centre.
    return {std::min(a.x, b.x) - 960.0f, 540.0f - std::max(a.y, b.y), std::max(a.x, b.x) - 960.0f,
            540.0f - std::min(a.y, b.y)};
}

bool Overlap(const Rect& p, const Rect& q) {
    // Both axes must overlap, and the comparisons are strict: a rectangle that ends at x 100 does
    // not overlap one that starts there.
    return p.left < q.right && q.left < p.right && p.bottom < q.top && q.bottom < p.top;
}

class PlayScreenLayoutTest : public ::testing::Test {
protected:
    // The fixed seed makes the drawn numbers and balls the same on each run.
    PlayScreenLayoutTest() : random(7) {
        rt.Sprites().SetEveryNameExists(true);
        // The services are pointers to the fixture's own members, so the screen under test shares
        // them with the test.
        services = {&random, &store, &clock, &log};
    }

    // Returns the screen as the builder leaves it; the caller has to step the runtime before the
    // controller is set up. It is meant to be called once in a test, since each call builds below
    // the same root.
    PlayScreen Build(PlayScreenOptions options = {}) {
        return BuildPlayScreen(rt.Root(), rt.Catalog(), rt.Audio(), services, options);
    }

    HeadlessRuntime rt;
    XoshiroRandom random;
    MemoryPreferenceStore store;
    ManualClock clock{1700000000};
    CapturedLog log;
    Services services;
};

TEST_F(PlayScreenLayoutTest, AssignsEveryReferenceInTheChildOrderTheControllerFinds) {
    // There is no step after this, so the checks see the builder's work before the controller has
    // changed anything.
    const PlayScreen screen = Build();
    const GameCtrl& ctrl = *screen.gameCtrl;
    EXPECT_EQ(&ctrl.GetElement(), screen.root);
    EXPECT_EQ(screen.root->Parent(), &rt.Root());

    ASSERT_NE(ctrl.ballHolder, nullptr);
    EXPECT_NE(ctrl.ballHolder->Child(0)->FindObject<BingoBall>(), nullptr);
    ASSERT_NE(ctrl.cardHolder, nullptr);
    ASSERT_EQ(ctrl.cardHolder->ChildCount(), 4);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_NE(ctrl.cardHolder->Child(i)->FindObject<BingoCard>(), nullptr) << i;
    }
    ASSERT_NE(ctrl.displayHolder, nullptr);
    ASSERT_EQ(ctrl.displayHolder->ChildCount(), GameCtrl::kCounters);
    for (int32_t i = 0; i < GameCtrl::kCounters; ++i) {
        const Element& counter = *ctrl.displayHolder->Child(i);
        EXPECT_TRUE(counter.text) << i;
        ASSERT_EQ(counter.ChildCount(), 1) << i;  // its label
        EXPECT_NE(counter.Child(0)->FindObject<TextLang>(), nullptr) << i;
    }
    ASSERT_NE(ctrl.buttonsHolder, nullptr);
    ASSERT_EQ(ctrl.buttonsHolder->ChildCount(), GameCtrl::kButtons);
    for (int32_t i = 0; i < GameCtrl::kButtons; ++i) {
        const Element& button = *ctrl.buttonsHolder->Child(i);
        // The array and the holder's children must agree index by index, because the controller
        // goes by child order while the keys and tests go by the array.
        EXPECT_EQ(&button, screen.buttons[static_cast<size_t>(i)]);
        ASSERT_TRUE(button.button) << i;
        EXPECT_TRUE(button.button->onClick) << i;
        ASSERT_NE(button.Child(0), nullptr) << i;
        EXPECT_TRUE(button.Child(0)->text) << i;
        // The controller writes captions 0 to 4; those of 5 and 6 translate themselves.
        EXPECT_EQ(button.Child(0)->FindObject<TextLang>() != nullptr, i >= GameCtrl::kCaptions)
            << i;
    }

    EXPECT_NE(ctrl.bigDisplay, nullptr);
    EXPECT_NE(ctrl.miniCtrl, nullptr);
    ASSERT_NE(ctrl.speed, nullptr);
    // The speed marker sits three levels below its button, so a change in the nesting of the
    // slider shows up here.
    EXPECT_EQ(ctrl.speed->Parent()->Parent()->Parent(), screen.buttons[IndexOf(PlayButton::Speed)]);
    ASSERT_NE(ctrl.txtAutoGame, nullptr);
    EXPECT_EQ(ctrl.txtAutoGame->Parent(), screen.buttons[IndexOf(PlayButton::Auto)]);
    for (const Element* marker : {ctrl.freeExtra, ctrl.extraBlue, ctrl.objHeart}) {
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(marker->image);
    }
    ASSERT_NE(ctrl.jackpotWin, nullptr);
    EXPECT_FALSE(ctrl.jackpotWin->IsShown());  // the controller only hides it after a jackpot
    ASSERT_NE(ctrl.adCounter, nullptr);
    EXPECT_TRUE(ctrl.adCounter->text);
    EXPECT_EQ(ctrl.adCounter->Parent()->Parent()->name, "adPanel");
    ASSERT_NE(ctrl.simulator, nullptr);
    ASSERT_NE(ctrl.simulator->Child(1), nullptr);
    EXPECT_TRUE(ctrl.simulator->Child(1)->text);  // the run writes its statistics there
    EXPECT_FALSE(ctrl.simulator->IsShown());
    EXPECT_EQ(ctrl.admob, nullptr);  // the shell's advert manager is wired by the shell

    ASSERT_EQ(ctrl.audioCtrl, screen.audioCtrl);
    const AudioCtrl& audio = *ctrl.audioCtrl;
    EXPECT_EQ(audio.audioSource, &rt.Audio());
    // Pairs each clip with the asset name it must come from. Comparing names catches two clips
    // that were swapped, which a mere check for a loaded clip would let pass.
    const std::vector<std::pair<AudioClip, std::string_view>> clips{
        {audio.sndMenuButton, assets::kSndMenuButton},
        {audio.sndBtnBet, assets::kSndBtnBet},
        {audio.sndOpenCard, assets::kSndOpenCard},
        {audio.sndCardNum, assets::kSndCardNum},
        {audio.sndNoCredit, assets::kSndNoCredit},
        {audio.sndHeart, assets::kSndHeart},
        {audio.sndBall, assets::kSndBall},
        {audio.sndBallExtra, assets::kSndBallExtra},
        {audio.sndExtraOpen, assets::kSndExtraOpen},
        {audio.sndPay, assets::kSndPay},
        {audio.sndJackpotWin, assets::kSndJackpotWin},
    };
    for (const auto& [clip, name] : clips) {
        EXPECT_EQ(rt.Audio().NameOf(clip), name);
    }
    // The prize sounds are matched by position, so their order in the asset table matters too.
    for (size_t j = 0; j < audio.sndPrizeMask.size(); ++j) {
        EXPECT_EQ(rt.Audio().NameOf(audio.sndPrizeMask[j]), assets::kSndPrizeMask[j]);
    }
}

TEST_F(PlayScreenLayoutTest, SimulatorPanelShowsOnlyWhenAsked) {
    // The panel is hidden by default, as the wiring test checks; the option must make it visible
    // once the screen runs.
    const PlayScreen screen = Build({.simulator = true});
    rt.Step();
    EXPECT_TRUE(HeadlessRuntime::Visible(*screen.gameCtrl->simulator));
}

TEST_F(PlayScreenLayoutTest, AfterSetUpTheScreenFitsTheCanvasWithoutOverlaps) {
    const PlayScreen screen = Build();
    rt.Step();
    const GameCtrl& ctrl = *screen.gameCtrl;
    ASSERT_TRUE(ctrl.IsCreated());
    // The builder made one template ball; the controller fills up the rest during its set-up.
    EXPECT_EQ(ctrl.ballHolder->ChildCount(), GameCtrl::kBallViews);
    EXPECT_EQ(HeadlessRuntime::TextOf(*ctrl.ballCount), "0");
    EXPECT_EQ(HeadlessRuntime::TextOf(*ctrl.credit), std::to_string(ctrl.slot.data.credit));
    // The advert panel is hidden at this point, so it is not among the parts that must keep clear
    // of each other.
    EXPECT_FALSE(HeadlessRuntime::Visible(*ctrl.adCounter->Parent()->Parent()));

    const Stage& stage = rt.GetStage();
    std::vector<std::pair<std::string, Rect>> parts;
    for (int32_t i = 0; i < GameCtrl::kCounters; ++i) {
        parts.emplace_back("counter " + std::to_string(i),
                           CanvasRect(stage, *ctrl.displayHolder->Child(i)));
        // A label is a child of its counter, yet it is listed as a part of its own: it must not
        // cover the number either.
        parts.emplace_back("label " + std::to_string(i),
                           CanvasRect(stage, *ctrl.displayHolder->Child(i)->Child(0)));
    }
    for (int32_t i = 0; i < 4; ++i) {
        parts.emplace_back("card " + std::to_string(i),
                           CanvasRect(stage, *ctrl.cardHolder->Child(i)));
    }
    for (int32_t i = 0; i < GameCtrl::kButtons; ++i) {
        parts.emplace_back("button " + std::to_string(i), CanvasRect(stage, *screen.buttons[i]));
    }
    parts.emplace_back("pattern panel", CanvasRect(stage, ctrl.miniCtrl->GetElement()));
    parts.emplace_back("big display", CanvasRect(stage, ctrl.bigDisplay->GetElement()));
    for (const Element* marker : {ctrl.freeExtra, ctrl.extraBlue, ctrl.objHeart}) {
        parts.emplace_back(marker->name, CanvasRect(stage, *marker));
    }
    // The lowest and the highest ball places of the rack.
    const float ballHalf = 40.0f;
    // Balls rest as low as 134 units above the holder's origin, so the lower edge of the rack is
    // 94 above it. The holder's position is used directly as a canvas height.
    const float rackBottom = ctrl.ballHolder->position.y + 134.0f - ballHalf;
    // The rack is given as a fixed rectangle up to the top of the canvas, since the balls move and
    // no single element covers the area they use.
    parts.push_back({"rack", {-507.0f, rackBottom, 383.0f, 540.0f}});

    for (size_t i = 0; i < parts.size(); ++i) {
        const Rect& r = parts[i].second;
        EXPECT_TRUE(r.left >= -960.0f && r.right <= 960.0f && r.bottom >= -540.0f &&
                    r.top <= 540.0f)
            << parts[i].first << " leaves the canvas";
        // Starting at i + 1 compares each pair once and no part with itself.
        for (size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(Overlap(r, parts[j].second)) << parts[i].first << " / " << parts[j].first;
        }
    }
}

// A button that would refuse a press at the moment is drawn as disabled, also one that the
// controller keeps pressable (during the advert countdown, while pattern sounds play), and
// so are MENU and HELP while the screen is busy.
TEST_F(PlayScreenLayoutTest, ButtonsThatWouldRefuseAPressLookDisabled) {
    const PlayScreen screen = Build();
    rt.Step();
    GameCtrl& ctrl = *screen.gameCtrl;
    // The order must match the letters below: the seven play buttons first, then MENU and HELP.
    std::vector<Element*> buttons(screen.buttons.begin(), screen.buttons.end());
    buttons.push_back(screen.menuButton);
    buttons.push_back(screen.helpButton);
    // One letter a button, in the order above: B(et) C(ards) N(umbers) X(extra) P(lay)
    // S(peed) A(uto) M(enu) H(elp); upper case looks enabled, lower case disabled.
    struct Case {
        const char* what;
        ShowPhase phase;
        SlotState state;
        bool sounds;
        const char* looks;
    };
    // The two DROP rows differ in the sounds flag alone, and the only change is P to p: the
    // playing sounds are what turns PLAY off there. In the same way the two idle rows show that
    // the extra phase closes bet, cards and numbers but leaves EXTRA enabled.
    const Case cases[] = {
        {"idle, bet phase", ShowPhase::IDLE, SlotState::BET, false, "BCNXPSAMH"},
        {"idle, extra phase", ShowPhase::IDLE, SlotState::EXTRA, false, "bcnXPSAMH"},
        {"advert countdown", ShowPhase::COUNTDOWN, SlotState::BET, false, "bcnxpSamh"},
        {"thirty-ball drop", ShowPhase::DROP, SlotState::BET, false, "bcnxPSAmh"},
        {"pattern sounds", ShowPhase::DROP, SlotState::BET, true, "bcnxpSAmh"},
        {"extra ball dropping", ShowPhase::DROP_EXTRA, SlotState::EXTRA, false, "bcnxpSAmh"},
        {"prize count-up", ShowPhase::PAYING, SlotState::BET, false, "BCNXPSAmh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets the phase directly instead of playing a hand up to it. Phase, state and sounds are
        // all written in each case, so none of them is left over from the case before.
        HandShowProbe::SetPhase(ctrl.show, c.phase);
        ctrl.slot.data.state = c.state;
        ctrl.soundPlaying = c.sounds;
        // The fields were changed from outside, so the controller has to work out the buttons
        // again before their look is read.
        ctrl.UpdateButtons();
        rt.Step();
        std::string looks;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const char letter = "BCNXPSAMH"[i];
            const bool off = buttons[i]->button->LooksDisabled();
            // Moves the letter to the same place in the lower-case alphabet: B becomes b when the
            // button looks disabled.
            looks += off ? static_cast<char>(letter - 'A' + 'a') : letter;
            // The caption greys with its button.
            EXPECT_EQ(buttons[i]->Child(0)->text->color == ButtonLook::kCaptionOff, off) << letter;
        }
        EXPECT_EQ(looks, c.looks);
    }
}

TEST_F(PlayScreenLayoutTest, KeysPressTheirButtons) {
    const PlayScreen screen = Build();
    BindPlayKeys(rt.GetStage(), screen);
    rt.Step();
    GameCtrl& ctrl = *screen.gameCtrl;
    // A reference to the live slot data, so the checks after a key press read the new values
    // without fetching them again.
    const SlotData& data = ctrl.slot.data;

    // The step after feeding the key lets the screen handle it before the test looks at the
    // result.
    auto press = [this](Key key) {
        rt.GetStage().Feed(InputEvent::KeyDown(key));
        rt.Step();
    };
    const int32_t bet = data.bet;
    press(Key::B);
    // The bet runs from 1 to 10 and wraps: 3 becomes 4, and 10 becomes 1.
    EXPECT_EQ(data.bet, bet % 10 + 1);
    const int32_t open = data.cardOpen;
    press(Key::C);
    // The same wrap with four cards: 4 open cards become 1.
    EXPECT_EQ(data.cardOpen, open % 4 + 1);
    // Copied by value, since data is live and the next key changes the numbers in place.
    const auto numbers = data.card[0].numbers;
    press(Key::N);
    EXPECT_NE(data.card[0].numbers, numbers);
    press(Key::S);
    EXPECT_EQ(ctrl.speedValue, GameCtrl::kSpeedStart + 1);
    EXPECT_GT(ctrl.speed->position.x, -66.0f);
    press(Key::A);
    EXPECT_TRUE(ctrl.autoGame);
    EXPECT_EQ(HeadlessRuntime::TextOf(*ctrl.txtAutoGame), "AUTO");
    press(Key::A);
    EXPECT_FALSE(ctrl.autoGame);

    // Both keys must start a hand. Each round has to end in the bet phase, or the second key would
    // not find the screen ready for a new drop.
    for (const Key play : {Key::Space, Key::Enter}) {
        press(play);
        EXPECT_TRUE(ctrl.ballDropping);
        // A drop refuses the bet-phase buttons, and their captions grey out.
        EXPECT_FALSE(screen.buttons[IndexOf(PlayButton::Bet)]->button->pressable);
        EXPECT_NE(screen.buttons[IndexOf(PlayButton::Bet)]->Child(0)->text->color,
                  (Color{1, 1, 1, 1}));
        // The bet is read again here because the earlier B press changed it; a refused press must
        // leave it as it is.
        const int32_t before = data.bet;
        press(Key::B);
        EXPECT_EQ(data.bet, before);
        // The hand is over when no ball drops and neither a prize nor a jackpot is being paid. The
        // limit of 3600 steps turns a hand that gets stuck into a failure.
        ASSERT_TRUE(rt.StepUntil(60 * 60, [&] {
            return !ctrl.ballDropping && !ctrl.prizePaying && !ctrl.jackpotPaying;
        }));
        // Whether the hand offers extra balls depends on the draw, so both ways are handled.
        // Declining them can start a prize count-up, which has to finish before the state is
        // checked.
        if (data.state == SlotState::EXTRA) {
            press(Key::Enter);  // decline the extra balls
            ASSERT_TRUE(rt.StepUntil(60 * 300, [&] { return !ctrl.prizePaying; }));
        }
        EXPECT_EQ(data.state, SlotState::BET);
        // After the count-up the shown credit must have caught up with the slot's own value.
        EXPECT_EQ(HeadlessRuntime::TextOf(*ctrl.credit), std::to_string(data.credit));
        EXPECT_EQ(screen.buttons[IndexOf(PlayButton::Bet)]->Child(0)->text->color,
                  (Color{1, 1, 1, 1}));
    }
}

TEST_F(PlayScreenLayoutTest, CommandWordsNameTheButtons) {
    EXPECT_EQ(PlayButtonNamed("play"), IndexOf(PlayButton::Play));
    EXPECT_EQ(PlayButtonNamed("extra"), IndexOf(PlayButton::Extra));
    EXPECT_EQ(PlayButtonNamed("auto"), IndexOf(PlayButton::Auto));
    // Names are matched with their case, and a word that fits no button gives -1, so a caller has
    // to check the result before using it as an index.
    EXPECT_EQ(PlayButtonNamed("Play"), -1);
    EXPECT_EQ(PlayButtonNamed(""), -1);
}

}  // namespace
}  // namespace bingo
