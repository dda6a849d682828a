#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/game/PressScript.h"
#include "tests/pictures/GamePictures.h"

namespace bingo {
namespace {

// Phones in the hand (upright, sideways, the smallest common one) and a small window, in CSS
// px: at a pixel ratio of 1 the picture is as many pixels.
struct Phone {
    int32_t width;
    int32_t height;
    const char* name;
    const char* family;
};
constexpr Phone kPhones[] = {{390, 844, "portrait", "portrait"},
                             {844, 390, "landscape", "compact"},
                             {360, 640, "small", "portrait"},
                             {800, 480, "window", "compact"}};
constexpr const char* kLanguages[] = {"en", "pt", "es"};

// Every state of the play screen on each phone in the three languages: nothing cut by the
// window, every text inside its box, and every text and button large enough for a finger.
TEST(PhonePictureTest, ThePlayScreenReadsAndPressesOnEveryPhone) {
    for (const char* language : kLanguages) {
        for (const Phone& phone : kPhones) {
            const std::string name = std::string("phone_") + language + "_" + phone.name;
            SCOPED_TRACE(name);
            GamePictures p(language, phone.width, phone.height);
            ASSERT_TRUE(p.Ok());
            const auto look = [&](const std::string& what) {
                p.ExpectReadable(what);
                p.ExpectPhoneSizes(what);
                p.Save(name + "_" + what);
            };
            ASSERT_TRUE(p.Press(kPressMenuPlay));
            p.Step();
            ASSERT_STREQ(FamilyName(p.Scene().families->Family()), phone.family);
            look("play");
            GameCtrl& g = p.Game();
            ASSERT_TRUE(p.Press(IndexOf(PlayButton::Play)));
            p.Step(60);
            ASSERT_TRUE(p.Press(IndexOf(PlayButton::Play)));  // pause
            look("paused");
            ASSERT_TRUE(p.Press(IndexOf(PlayButton::Play)));
            ASSERT_TRUE(p.StepUntilIdle());
            ASSERT_EQ(p.Model().data.state, SlotState::EXTRA);
            g.freeExtra->Show();
            g.objHeart->Show();
            p.Step(20);
            look("extra");
            ASSERT_TRUE(p.Press(kPressPlayPrizes));
            ASSERT_TRUE(g.miniCtrl->GetElement().IsShown());
            look("prizes");
            ASSERT_TRUE(p.Press(kPressPlayPrizes));
            ASSERT_FALSE(g.miniCtrl->GetElement().IsShown());

            // An extra ball waiting under its cover.
            g.scratchPrompt->Show();
            look("scratch");
            g.scratchPrompt->Hide();

            ASSERT_TRUE(p.Press(IndexOf(PlayButton::Play)));  // cancel, and collect
            ASSERT_TRUE(p.StepUntilIdle());
            ASSERT_TRUE(g.winShow->GetElement().IsShown());
            look("paid");
            // The longest name and the largest amount, on the smallest banner and the largest.
            for (const uint32_t prize : {8u, 2147483647u}) {
                g.winShow->Begin(1u << 2, prize, prize == 8u ? 4u : 1u);
                p.Step(20);
                look(prize == 8u ? "win_small" : "win_mega");
            }
            p.Model().data.credit = 1;
            ASSERT_TRUE(p.Press(IndexOf(PlayButton::Play)));
            ASSERT_TRUE(g.noCredit->Shown());
            look("not_enough_credits");

            g.jackpotWin->Show();
            g.jackpotAmount->text->text = "2147483647";
            p.Step(30);
            look("jackpot");
            g.jackpotWin->Hide();

            g.UpdateDisplay(2147483647, 999999);
            g.jackpot->text->text = "99,999.99";
            g.goodTotal->text->text = "999999";
            g.ballCount->text->text = "41";
            look("counters_at_their_largest");

            p.Model().data.credit = 100;
            p.Scene().admob->handsPlayedSinceInterstitial = 28;
            ASSERT_TRUE(p.Press(IndexOf(PlayButton::Play)));
            ASSERT_TRUE(g.adWaitOn);
            look("advert_countdown");
        }
    }
}

}  // namespace
}  // namespace bingo
