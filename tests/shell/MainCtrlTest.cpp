/*
 * Presses the menu controller's handlers and checks which screen root is shown, what happens to
 * the banner, the click sound and automatic play, and when leaving a screen brings up an
 * interstitial. The controllers and the advert manager share state: a move can depend on the
 * show's phase, the hand count or the last interstitial time, and showing an advert resets the
 * last two. Tests therefore set the phase or the hand count after the move that reaches the
 * starting screen and just before the press being checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/shell/ShellFixture.h"
#include "tests/support/HandShowProbe.h"

namespace bingo {
namespace {

class MainCtrlTest : public ShellFixture {
protected:
    // A null root counts as not on screen, so the check also works when there is no overlay.
    bool InterstitialOnScreen() const {
        return ads.Interstitial().root != nullptr && ads.Interstitial().root->IsShown();
    }
    int32_t ShowLines() const { return static_cast<int32_t>(log.WithPrefix("Show").size()); }
};

TEST_F(MainCtrlTest, OpensOnTheMenuWithTheBannerAndNoClick) {
    rt.Step();
    EXPECT_EQ(Shown(), "menu");
    EXPECT_TRUE(admob.bannerShow);
    EXPECT_EQ(ShowLines(), 1);
    EXPECT_EQ(Clicks(), 0);
}

// Every move leads to one screen, shows or hides the banner, clicks once and stops
// automatic play, whichever screen it starts from.
TEST_F(MainCtrlTest, EachHandlerLeadsToOneScreenWithItsBannerRule) {
    struct Step {
        const char* what;
        std::function<void(MainCtrl&)> press;
        const char* screen;
        bool banner;
    };
    // The rows form one path, so their order matters: each starts on the screen where the row
    // before it ended. The flag given to OnClickHelp decides where OnClickHelpNextPage returns:
    // false leads back to play, true to the menu.
    const std::vector<Step> steps{
        {"menu -> play", [](MainCtrl& m) { m.OnClickMainGame(); }, "game", false},
        {"play -> help", [](MainCtrl& m) { m.OnClickHelp(false); }, "help", true},
        {"help -> back to play", [](MainCtrl& m) { m.OnClickHelpNextPage(); }, "game", false},
        {"play -> menu", [](MainCtrl& m) { m.OnClickMainMenuFromGame(); }, "menu", true},
        {"menu -> help", [](MainCtrl& m) { m.OnClickHelp(true); }, "help", true},
        {"help -> back to menu", [](MainCtrl& m) { m.OnClickHelpNextPage(); }, "menu", true},
        {"menu -> credit", [](MainCtrl& m) { m.OnClickMoreCredit(); }, "credit", true},
        {"credit -> menu", [](MainCtrl& m) { m.OnClickMainMenuFromCredit(); }, "menu", true},
        {"menu -> credit", [](MainCtrl& m) { m.OnClickMoreCredit(); }, "credit", true},
        {"credit -> play", [](MainCtrl& m) { m.OnClickMainGame(); }, "game", false},
        {"play -> credit", [](MainCtrl& m) { m.OnClickMoreCredit(); }, "credit", true},
        {"credit -> help", [](MainCtrl& m) { m.OnClickHelp(true); }, "help", true},
        {"help -> menu", [](MainCtrl& m) { m.OnClickMainMenu(true); }, "menu", true},
    };
    rt.Step();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Set again for each row, because the press before it cleared the flag; the check below
        // then proves that this press stops automatic play.
        game.autoGame = true;
        const int32_t clicks = Clicks();
        s.press(main);
        rt.Step();
        EXPECT_EQ(Shown(), s.screen);
        EXPECT_EQ(admob.bannerShow, s.banner);
        EXPECT_EQ(Clicks(), clicks + 1);
        EXPECT_FALSE(game.autoGame);
    }
}

TEST_F(MainCtrlTest, PlayScreenExitsAreRefusedWhileItIsBusy) {
    struct Case {
        const char* what;
        ShowPhase phase;
        bool refused;
    };
    const Case cases[] = {
        {"advert countdown", ShowPhase::COUNTDOWN, true},
        {"balls dropping", ShowPhase::DROP, true},
        {"an extra ball dropping", ShowPhase::DROP_EXTRA, true},
        {"prize count-up", ShowPhase::PAYING, true},
        {"jackpot count-up", ShowPhase::JACKPOT, false},
    };
    rt.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool toHelp : {false, true}) {
            // Entering the play screen clicks and clears automatic play, so it has to come before
            // the flag, the phase and the click count are set up.
            main.OnClickMainGame();
            game.autoGame = true;
            // The probe puts the show into the phase directly, without a hand being played.
            HandShowProbe::SetPhase(game.show, c.phase);
            const int32_t clicks = Clicks();
            if (toHelp) {
                main.OnClickHelp(false);
            } else {
                main.OnClickMainMenuFromGame();
            }
            // A refused exit leaves no trace: the play screen stays, nothing clicks and automatic
            // play goes on. The jackpot count-up is the one phase in the table that lets the
            // player leave.
            EXPECT_EQ(Shown(), c.refused ? "game" : (toHelp ? "help" : "menu"));
            EXPECT_EQ(Clicks(), clicks + (c.refused ? 0 : 1));
            EXPECT_EQ(game.autoGame, c.refused);
            // The menu's own help button works whatever the play screen is doing.
            main.OnClickHelp(true);
            EXPECT_EQ(Shown(), "help");
            HandShowProbe::SetPhase(game.show, ShowPhase::IDLE);
        }
    }
}

TEST_F(MainCtrlTest, LeavingThePlayScreenOffersAnInterstitialFromFourHands) {
    struct Case {
        int32_t hands;
        bool loaded;
        bool shown;
    };
    // Three hands are one too few and four are enough. The last row has enough hands but no loaded
    // advert, so nothing is shown and its count stays at 4.
    const Case cases[] = {{3, true, false}, {4, true, true}, {27, true, true}, {4, false, false}};
    StartAndLoad();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hands << " hands, loaded " << c.loaded);
        // The order matters: the load outcome is chosen first, then the old advert is dropped,
        // since a request keeps one that is already loaded. The frames that follow let the new
        // load finish or fail.
        ads.Settings().failLoads = !c.loaded;
        admob.interstitial.reset();
        admob.RequestInterstitial();
        rt.Step(kShellLoadFrames);
        ASSERT_EQ(admob.HasInterstitial(), c.loaded);
        main.OnClickMainGame();
        admob.handsPlayedSinceInterstitial = c.hands;
        main.OnClickMainMenuFromGame();
        rt.Step();
        EXPECT_EQ(Shown(), "menu");
        EXPECT_EQ(InterstitialOnScreen(), c.shown);
        EXPECT_EQ(admob.handsPlayedSinceInterstitial, c.shown ? 0 : c.hands);
        if (c.shown) {
            EXPECT_EQ(admob.lastInterstitiaTime, clock.SteadySeconds());
            // Six frames of 0.125 s make 0.75 s, past the 0.5 s close delay. Closing the overlay
            // and stepping on keeps it from still being on screen in the next case.
            rt.Step(6);  // the close button waits
            ASSERT_TRUE(rt.Press(*ads.Interstitial().close));
            rt.Step(2);
        }
    }
}

TEST_F(MainCtrlTest, LeavingTheCreditScreenOffersAnInterstitialAfterEighteenSeconds) {
    StartAndLoad();
    ASSERT_TRUE(admob.HasInterstitial());
    const double shown = admob.lastInterstitiaTime;
    for (double seconds : {0.0, 18.0}) {
        SCOPED_TRACE(seconds);
        // Advancing by the target minus the current time makes the elapsed time exactly 0 s and
        // then 18 s, however far the clock has already moved. At exactly 18 s there is still no
        // advert, so the limit is strict.
        clock.AdvanceSeconds(shown + seconds - clock.SteadySeconds());
        main.OnClickMoreCredit();
        main.OnClickMainMenuFromCredit();
        rt.Step();
        EXPECT_EQ(Shown(), "menu");
        EXPECT_FALSE(InterstitialOnScreen());
    }
    // Half a second more is more than 18 seconds.
    clock.AdvanceSeconds(0.5);
    main.OnClickMoreCredit();
    // Two hands would be too few when leaving the play screen; the advert still appears, so this
    // exit goes by time alone. Showing it resets the count all the same.
    admob.handsPlayedSinceInterstitial = 2;
    main.OnClickMainMenuFromCredit();
    rt.Step();
    EXPECT_EQ(Shown(), "menu");
    EXPECT_TRUE(InterstitialOnScreen());
    EXPECT_EQ(admob.handsPlayedSinceInterstitial, 0);
}

TEST_F(MainCtrlTest, TheTwoAddressesGoToThePlatformAndTheScreenStays) {
    rt.Step();
    const int32_t clicks = Clicks();
    main.OnClickMoreGames();
    main.OnClickFacebook();
    EXPECT_EQ(web.opened, (std::vector<std::string>{"https://store.example/developer/bingo-maker",
                                                    "https://social.example/bingo-maker"}));
    EXPECT_EQ(Clicks(), clicks + 2);
    EXPECT_EQ(Shown(), "menu");
    // A refusing platform changes nothing either.
    web.accept = false;
    main.OnClickFacebook();
    // The opener records the address even when it refuses, so the third entry proves that the
    // controller did ask.
    EXPECT_EQ(web.opened.size(), 3u);
    EXPECT_EQ(Shown(), "menu");
}

TEST_F(MainCtrlTest, SwitchingScreensLeavesAnOpenHandAlone) {
    rt.Step();
    Slot& slot = GameSlot();
    // The open hand is written straight into the slot's data. The show's phase is left alone, so
    // the exit from the play screen is not refused.
    slot.data.state = SlotState::EXTRA;
    slot.data.ballCount = 33;
    const int32_t credit = slot.data.credit;
    main.OnClickMainGame();
    main.OnClickMainMenuFromGame();
    main.OnClickMoreCredit();
    main.OnClickMainGame();
    EXPECT_EQ(slot.data.state, SlotState::EXTRA);
    EXPECT_EQ(slot.data.ballCount, 33);
    EXPECT_EQ(slot.data.credit, credit);
}

}  // namespace
}  // namespace bingo
