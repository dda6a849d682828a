/*
 * Tests the shell's credit screen: its captions in three languages, the rules for free credits and
 * rewarded videos, the refresh about once a second, and the package buttons. A test sets the
 * slot's balance and waiting time, acts through a direct call, a button press or stepped frames,
 * and then reads captions, slot data and the store. Time is under the test's control: the clock is
 * the fixture's, and eight steps make one second. Changing the balance does not touch the
 * captions, which follow at a refresh or on entering the screen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "model/SlotConf.h"
#include "tests/shell/ShellFixture.h"

namespace bingo {
namespace {

class CreditScreenTest : public ShellFixture {
protected:
    // Credit and wait for the next free top-up, in seconds from now.
    void SetBalance(int32_t credit, int64_t wait) {
        // The wait is turned into a point in time on the test clock: 0 means the top-up is due
        // now, 30 that it comes due in 30 seconds. Captions stay as they were until
        // UpdateCreditButtons runs.
        Slot& slot = GameSlot();
        slot.data.credit = credit;
        slot.data.lastFreeCreditCan = static_cast<uint32_t>(clock.Now() + wait);
    }
    // The element must carry a button, as it is read without a check.
    static bool Pressable(const Element* e) { return e->button->pressable; }
    bool VideoOnScreen() const {
        return ads.Rewarded().root != nullptr && ads.Rewarded().root->IsShown();
    }
};

// Hours appear from 3600 seconds on and are not padded: 3661 is one hour, one minute and one
// second, so "1h01m01s", while 3599 stays "59m59s".
TEST(CountdownTextTest, MinutesAndSecondsWithTwoDigitsAndHoursInFront) {
    const std::pair<int64_t, const char*> cases[] = {
        {1, "00m01s"},      {5, "00m05s"},      {65, "01m05s"},       {3599, "59m59s"},
        {3600, "1h00m00s"}, {3661, "1h01m01s"}, {43200, "12h00m00s"}, {43199, "11h59m59s"}};
    for (const auto& [w, text] : cases) {
        EXPECT_EQ(MainCtrl::CountdownText(w), text) << w;
    }
}

TEST_F(CreditScreenTest, OfferCaptionsAndButtonsInTheThreeLanguages) {
    // The first four fields set the scene; the rest are the captions and button states expected
    // from it.
    struct Case {
        const char* language;
        int32_t credit;
        int64_t wait;
        bool video;
        const char* freeText;
        bool freeOn;
        const char* videoText;
        bool videoOn;
    };
    // The lowest possible balance must still count as below the threshold. Taking 5000 from it
    // would overflow int32_t.
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // The threshold comes first: at 5000 both buttons are off even with no wait and a video ready.
    // Below it they are independent, so 4999 with 5 seconds to wait blocks the free credits but
    // not the video. "pt-BR" gets the Portuguese texts, and "fr" falls back to English.
    const Case cases[] = {
        {"en", 5000, 0, true, "ONLY WHEN LESS\nTHAN 5000", false, "ONLY WHEN LESS\nTHAN 5000",
         false},
        {"en", 4999, 0, true, "TAKE 5000\nFREE CREDITS", true,
         "WATCH A VIDEO FOR\n5000 FREE CREDITS", true},
        {"en", 4999, 5, true, "PLEASE, WAIT\n00m05s", false, "WATCH A VIDEO FOR\n5000 FREE CREDITS",
         true},
        {"en", -1, 65, false, "PLEASE, WAIT\n01m05s", false, "NO VIDEO\nAVAILABLE", false},
        {"en", kMin, 0, false, "TAKE 5000\nFREE CREDITS", true, "NO VIDEO\nAVAILABLE", false},
        {"pt", 5000, 0, true, "SOMENTE QUANDO\nMENOR QUE 5000", false,
         "SOMENTE QUANDO\nMENOR QUE 5000", false},
        {"pt-BR", 4999, 0, true, "PEGUE 5000\nCRÉDITOS GRÁTIS", true,
         "ASSISTA UM VÍDEO PARA\n5000 CRÉDITOS GRÁTIS", true},
        {"pt", 100, 3600, false, "POR FAVOR, AGUARDE\n1h00m00s", false, "NENHUM VÍDEO\nDISPONÍVEL",
         false},
        {"es", 6000, 0, true, "SOLO CUANDO\nMENOS QUE 5000", false, "SOLO CUANDO\nMENOS QUE 5000",
         false},
        {"es", 4999, 0, true, "TOMAR 5000\nCRÉDITOS GRATIS", true,
         "VER UN VIDEO PARA\n5000 CRÉDITOS GRATIS", true},
        {"es", 0, 43200, false, "POR FAVOR, ESPERE\n12h00m00s", false, "NO HAY VÍDEO\nDISPONIBLE",
         false},
        {"fr", 3599, 3599, true, "PLEASE, WAIT\n59m59s", false,
         "WATCH A VIDEO FOR\n5000 FREE CREDITS", true},
    };
    StartAndLoad();
    ASSERT_TRUE(admob.HasVideoReward());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.credit << " wait " << c.wait);
        language.Set(c.language);
        // The load result has to be chosen before the request, and the steps after it let the
        // request finish; the assertion then confirms that the video is there or gone before the
        // captions are judged.
        ads.Settings().failLoads = !c.video;
        admob.RequestReward();
        rt.Step(kShellLoadFrames);
        ASSERT_EQ(admob.HasVideoReward(), c.video);
        SetBalance(c.credit, c.wait);
        main.UpdateCreditButtons(false);
        EXPECT_EQ(TextOf(main.txtCred), std::to_string(c.credit));
        EXPECT_EQ(TextOf(main.btFreeText), c.freeText);
        EXPECT_EQ(Pressable(main.btFreeObj), c.freeOn);
        EXPECT_EQ(TextOf(main.btVideoText), c.videoText);
        EXPECT_EQ(Pressable(main.btVideoObj), c.videoOn);
    }
}

TEST_F(CreditScreenTest, PackageCaptionsAreWrittenOnEntryOnly) {
    rt.Step();
    language.Set("es");
    main.OnClickMoreCredit();
    EXPECT_EQ(TextOf(main.btBuyText[0]), "COMPRAR 50000\nCRÉDITOS");
    EXPECT_EQ(TextOf(main.btBuyText[4]), "COMPRAR 500000\nCRÉDITOS");
    language.Set("pt");
    // Twelve steps are 1.5 seconds, so one refresh runs with Portuguese set.
    rt.Step(12);  // past a once-a-second refresh
    // Searching backwards from position 0 can match at the start alone, so this checks the
    // beginning of the caption and shows that the refresh took the new language.
    EXPECT_EQ(TextOf(main.btFreeText).rfind("SOMENTE QUANDO", 0), 0u);
    EXPECT_EQ(TextOf(main.btBuyText[1]), "COMPRAR 100000\nCRÉDITOS");
    // The English captions differ from the earlier ones, so finding them after leaving and coming
    // back shows that entry wrote all five.
    language.Set("en");
    main.OnClickMainMenuFromCredit();
    main.OnClickMoreCredit();
    const char* expected[] = {"BUY 50000\nCREDITS", "BUY 100000\nCREDITS", "BUY 150000\nCREDITS",
                              "BUY 300000\nCREDITS", "BUY 500000\nCREDITS"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(TextOf(main.btBuyText[i]), expected[i]);
    }
}

TEST_F(CreditScreenTest, CaptionsRefreshAboutOnceASecondOnlyWhileTheScreenIsShown) {
    rt.Step();
    main.OnClickMoreCredit();
    EXPECT_EQ(main.lastUpdateTime, 0.0f);
    GameSlot().data.credit = 1234;
    rt.Step(8);  // exactly one second: not yet past it
    EXPECT_EQ(TextOf(main.txtCred), std::to_string(SlotConf::initialCredit));
    // The ninth step brings the timer to 1.125 seconds, past the limit. It restarts from 0 and
    // does not keep the extra 0.125.
    rt.Step();
    EXPECT_EQ(TextOf(main.txtCred), "1234");
    EXPECT_EQ(main.lastUpdateTime, 0.0f);

    // Three steps leave the timer between refreshes, at a value other than 0. Leaving the screen
    // must freeze it there: 40 steps, or five seconds, change neither the timer nor the caption.
    rt.Step(3);
    main.OnClickMainMenuFromCredit();
    const float kept = main.lastUpdateTime;
    GameSlot().data.credit = 99;
    rt.Step(40);
    EXPECT_EQ(main.lastUpdateTime, kept);
    EXPECT_EQ(TextOf(main.txtCred), "1234");
    // Entering refreshes at once.
    main.OnClickMoreCredit();
    EXPECT_EQ(TextOf(main.txtCred), "99");
}

TEST_F(CreditScreenTest, FreeCreditsAreTakenOnlyBelowTheThresholdAndWhenTheWaitIsOver) {
    struct Case {
        int32_t credit;
        int64_t wait;
        int32_t after;
    };
    // A grant adds 5000: 4999 becomes 9999, and a debt of 20 becomes 4980. One second of waiting,
    // or a balance of exactly 5000, leaves the credit as it was.
    const Case cases[] = {{4999, 0, 9999}, {-20, 0, 4980}, {4999, 1, 4999}, {5000, 0, 5000}};
    rt.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.credit << " wait " << c.wait);
        SetBalance(c.credit, c.wait);
        // Kept to show that a refused press does not move the time of the next top-up.
        const uint32_t next = GameSlot().data.lastFreeCreditCan;
        const int32_t clicks = Clicks();
        main.OnFreeCredits();
        // The click is counted for refused presses too.
        EXPECT_EQ(Clicks(), clicks + 1);
        EXPECT_EQ(GameSlot().data.credit, c.after);
        const bool taken = c.after != c.credit;
        // A grant starts a new wait of 43200 seconds, 12 hours from now, and the new balance is in
        // the store straight after the call.
        EXPECT_EQ(GameSlot().data.lastFreeCreditCan, taken ? clock.Now() + 43200 : next);
        if (taken) {
            EXPECT_EQ(store.GetInt("PCREDIT", 0), c.after);
        }
    }
}

TEST_F(CreditScreenTest, AWatchedVideoReachesTheBalance) {
    StartAndLoad();
    main.OnClickMoreCredit();
    // The free top-up is still 30 seconds away, which must not hold back the video.
    SetBalance(100, 30);
    main.UpdateCreditButtons(false);
    ASSERT_TRUE(rt.Press(*main.btVideoObj));
    // The press hands over the slot that the reward will be paid into.
    EXPECT_EQ(admob.slot, &GameSlot());
    rt.Step();
    EXPECT_TRUE(VideoOnScreen());
    rt.Step(12);  // the video runs and pays
    EXPECT_EQ(GameSlot().data.credit, 100 + static_cast<int32_t>(SlotConf::rewardCreditToAdd));
    EXPECT_EQ(store.GetInt("PCREDIT", 0), GameSlot().data.credit);
    // These steps give the once-a-second refresh time to run. The balance of 100 plus 5000 is now
    // above the threshold, so the video button goes off.
    rt.Step(8);
    EXPECT_EQ(TextOf(main.txtCred), "5100");
    EXPECT_EQ(TextOf(main.btVideoText), "ONLY WHEN LESS\nTHAN 5000");
    EXPECT_FALSE(Pressable(main.btVideoObj));
}

TEST_F(CreditScreenTest, VideoPressAtTheThresholdOrWithoutAVideo) {
    StartAndLoad();
    main.OnClickMoreCredit();
    // At the threshold the game object is handed over but nothing is shown.
    SetBalance(5000, 0);
    // Called directly, since at this balance the button could not be pressed; the handler has to
    // check the threshold itself.
    main.OnVideoReward();
    EXPECT_EQ(admob.slot, &GameSlot());
    rt.Step();
    EXPECT_FALSE(VideoOnScreen());
    // The video has gone since the last refresh: the press only asks for a new one.
    SetBalance(10, 0);
    ads.Settings().failLoads = true;
    admob.RequestReward();
    rt.Step(kShellLoadFrames);
    ASSERT_FALSE(admob.HasVideoReward());
    // The old ad may be gone after the call, so its address is only compared and never read
    // through.
    const RewardedAd* before = admob.rewardedAd.get();
    main.OnVideoReward();
    EXPECT_NE(admob.rewardedAd.get(), before);
    rt.Step();
    EXPECT_FALSE(VideoOnScreen());
    EXPECT_EQ(GameSlot().data.credit, 10);
}

TEST_F(CreditScreenTest, PackageButtonsOnlyLogTheirIndex) {
    rt.Step();
    main.OnClickMoreCredit();
    const int32_t credit = GameSlot().data.credit;
    // The number of store writes would give away a save even if the balance stayed the same.
    const int32_t writes = store.WriteCount();
    for (int32_t i = 0; i < MainCtrl::kPackages; ++i) {
        const int32_t clicks = Clicks();
        // The caption is a child of the button, so the press goes to its parent.
        ASSERT_TRUE(rt.Press(*main.btBuyText[static_cast<size_t>(i)]->Parent()));
        EXPECT_EQ(Clicks(), clicks + 1);
    }
    // One line per button in the order pressed, with the index counted from 0.
    EXPECT_EQ(log.WithPrefix("Buy "),
              (std::vector<std::string>{"Buy 0", "Buy 1", "Buy 2", "Buy 3", "Buy 4"}));
    EXPECT_EQ(GameSlot().data.credit, credit);
    EXPECT_EQ(store.WriteCount(), writes);
    EXPECT_EQ(Shown(), "credit");
}

}  // namespace
}  // namespace bingo
