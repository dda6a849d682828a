#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <string>

#include "app/game/PressScript.h"
#include "runtime/ElementRecords.h"
#include "tests/pictures/GamePictures.h"
#include "tests/pictures/SeenColours.h"

namespace bingo {
namespace {

constexpr int32_t kWidth = 960;
constexpr int32_t kHeight = 540;
constexpr int32_t kBlinkWindow = 16;  // pixels: a sixtieth of the width

/// Flashes measured over seconds of play from every frame drawn: as the rules judge them (by
/// the area that flashes together), and every blink of what the game makes blink, found in
/// small windows, with what moves or counts on as the hand goes (the rolling balls, the number
/// drawn, the counters, the amount still to pay) left out.
struct Flashes {
    double general = 0.0;
    std::string generalWhere;
    double blink = 0.0;
    std::string blinkWhere;
};

/// Pictures are taken every `every` frames of 1/60 s: 30 a second see every blink the game
/// makes; the fast drops are seen at 60.
Flashes Measure(GamePictures& p, double seconds, int32_t every = 2) {
    FlashMeter general = FlashMeter::GeneralFlash(kWidth, kHeight);
    FlashMeter blinks(kWidth, kHeight, kBlinkWindow, kBlinkWindow);
    constexpr float kBall = 30.0f;  // pixels: how far a rolling ball reaches past its rails
    for (const ElementRecord& r : VisibleElements(p.picture.GetStage())) {
        for (const char* counting :
             {"/ballRails", "/ballChute", "/ballHolder/", "/bigDisplay/bigBall",
              "/bigDisplay/msgPay", "/displayHolder/"}) {
            if (r.path.find(counting) != std::string::npos) {
                blinks.Exclude(r.x - kBall, r.y - kBall, r.x + r.width + kBall,
                               r.y + r.height + kBall);
            }
        }
    }
    const auto pictures = static_cast<int32_t>(seconds * 60.0 / every);
    for (int32_t k = 0; k < pictures; ++k) {
        p.Step(every);
        p.picture.Draw();
        const double at = k * every / 60.0;
        general.Add(p.picture, at);
        blinks.Add(p.picture, at);
    }
    return {general.MostFlashesInASecond(), general.Where(), blinks.MostFlashesInASecond(),
            blinks.Where()};
}

/// A game on the play screen, calm or not, with a hand at its start.
struct Session {
    explicit Session(bool calm, uint64_t seed) : p("en", kWidth, kHeight, seed) {
        if (!p.Ok()) {
            return;
        }
        p.Scene().Access().Restore(calm, std::nullopt, false, false);
        EXPECT_TRUE(p.Press(kPressMenuPlay));
        p.Step(30);
    }
    GamePictures p;
};

// Outside calm mode nothing flashes more than three times a second; in calm mode nothing more
// than once: in each part of a hand (the thirty balls, the extra balls on offer, a win counted,
// the jackpot's celebration) and between hands.
TEST(FlashPictureTest, NothingFlashesThriceASecondAndInCalmModeNotOnce) {
    for (const bool calm : {false, true}) {
        const double limit = calm ? 1.0 : 3.0;
        const std::string mode = calm ? "calm" : "lively";
        const auto report = [&](const char* part, const Flashes& f) {
            std::cout << "flashes " << mode << " " << part << ": " << f.general
                      << " a second by area (" << f.generalWhere << "), blinks " << f.blink
                      << " a second (" << f.blinkWhere << ")\n";
            EXPECT_LE(f.general, limit) << mode << " " << part << " at " << f.generalWhere;
            EXPECT_LE(f.blink, limit) << mode << " " << part << " at " << f.blinkWhere;
        };
        {
            Session s(calm, 8);  // a first hand that opens the extra phase
            ASSERT_TRUE(s.p.Ok());
            report("idle", Measure(s.p, 2.5));
            ASSERT_TRUE(s.p.Press(IndexOf(PlayButton::Play)));
            report("drop", Measure(s.p, 4.0));
            ASSERT_TRUE(s.p.StepUntilIdle());
            ASSERT_EQ(s.p.Model().data.state, SlotState::EXTRA);
            report("extra", Measure(s.p, 3.0));
            GameCtrl& g = s.p.Game();
            g.objHeart->Show();  // the heart beats over any near-win
            report("heart", Measure(s.p, 3.5));
            ASSERT_TRUE(s.p.Press(IndexOf(PlayButton::Play)));  // collect
            ASSERT_TRUE(s.p.StepUntilIdle());
            g.SetSpeed(20);
            ASSERT_TRUE(s.p.Press(IndexOf(PlayButton::Play)));
            report("fastest drop", Measure(s.p, 2.0, 1));
            ASSERT_TRUE(s.p.StepUntilIdle());
            if (s.p.Model().data.state == SlotState::EXTRA) {
                ASSERT_TRUE(s.p.Press(IndexOf(PlayButton::Play)));
                ASSERT_TRUE(s.p.StepUntilIdle());
            }
            ASSERT_TRUE(s.p.Press(IndexOf(PlayButton::Extra)));
            report("turbo drop", Measure(s.p, 1.2, 1));
        }
        {
            Session s(calm, 1);  // a first hand that pays at once
            ASSERT_TRUE(s.p.Ok());
            ASSERT_TRUE(s.p.Press(IndexOf(PlayButton::Play)));
            // A win of 75 stakes, long in its count-up: banner, coins, glow, shake, flashes.
            Slot& model = s.p.Model();
            model.data.credit += 300 - static_cast<int32_t>(model.change.prizePaid);
            model.result.prizeTotal = 300;
            model.change.prizePaid = 300;
            ASSERT_TRUE(s.p.StepUntil(60 * 60, [&] { return s.p.Game().prizePaying; }));
            s.p.Step(6);  // the amount to pay is on the display, as a counter left out
            report("win", Measure(s.p, 3.0));
        }
        {
            Session s(calm, 8);
            ASSERT_TRUE(s.p.Ok());
            GameCtrl& g = s.p.Game();
            g.jackpotWin->Show();
            report("jackpot", Measure(s.p, 2.5));
        }
    }
}

}  // namespace
}  // namespace bingo
