#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Slot.h"
#include "model/SlotConf.h"
#include "platform/CapturedLog.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/XoshiroRandom.h"
#include "runtime/Element.h"
#include "runtime/ads/StandInAdNetwork.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "shell/MyAdMob.h"

namespace bingo {
namespace {

// Frame and advert times are powers of two apart, so frame sums are exact.
constexpr float kFrame = 0.125f;
// With frames of 0.125 s, 4 frames make 0.5 s against a load delay of 0.25 s, 6 make 0.75 s
// against a close delay of 0.5 s, and 10 make 1.25 s against a video of 1 s. Changing a time in
// ShortTimes means checking these counts again.
constexpr int kLoadFrames = 4;    // past the load delay and the posted event
constexpr int kCloseFrames = 6;   // past the interstitial's close countdown
constexpr int kVideoFrames = 10;  // past the video and its posted reward

StandInAdSettings ShortTimes() {
    StandInAdSettings s;
    s.loadDelay = 0.25f;
    s.closeDelay = 0.5f;
    s.videoLength = 1.0f;
    s.rewardAmount = 7.0;  // the game pays its own amount whatever this says
    return s;
}

// Each format gets its own id, so a unit passed to the wrong format shows up in the creation test.
MyAdMob::Settings Units() {
    return {"unit-banner", "unit-interstitial", "unit-rewarded"};
}

class MyAdMobTest : public ::testing::Test {
protected:
    // The manager belongs to an element under the root, and the fixture keeps only a reference.
    // Adding it does not initialise it, which lets tests act before the first frame.
    MyAdMobTest() : admob(rt.Root().AddChild("admob").AddObject<MyAdMob>(ads, services, Units())) {}

    std::vector<std::string> Lines(std::string_view line) const {
        std::vector<std::string> found;
        for (const std::string& l : log.Lines()) {
            if (l == line) {
                found.push_back(l);
            }
        }
        return found;
    }
    // Creates the manager (its first frame) and lets the three first loads end.
    void StartAndLoad() { rt.Step(1 + kLoadFrames); }
    // A failed ASSERT here returns from this helper only; the calling test runs on.
    void PressClose(const StandInAdOverlay& overlay) {
        ASSERT_NE(overlay.close, nullptr);
        ASSERT_TRUE(rt.Press(*overlay.close));
    }

    // Members are built in the order they are declared: services points at the four objects above
    // it, ads needs the runtime's stage, and admob needs them all, so it stays last.
    ManualClock clock{1'700'000'000};
    CapturedLog log;
    MemoryPreferenceStore store;
    XoshiroRandom random{7};
    Services services{&random, &store, &clock, &log};
    HeadlessRuntime rt{1920, 1080, kFrame};
    StandInAdNetwork ads{rt.GetStage(), ShortTimes()};
    MyAdMob& admob;
};

TEST_F(MyAdMobTest, CreationInitialisesOnceAndLoadsAllThreeFormatsFromTheSettings) {
    EXPECT_FALSE(admob.initied);
    rt.Step();
    ASSERT_TRUE(admob.initied);
    ASSERT_TRUE(admob.bannerView && admob.interstitial && admob.rewardedAd);
    EXPECT_EQ(admob.bannerView->UnitId(), "unit-banner");
    EXPECT_EQ(admob.interstitial->UnitId(), "unit-interstitial");
    EXPECT_EQ(admob.rewardedAd->UnitId(), "unit-rewarded");
    EXPECT_EQ(admob.lastInterstitiaTime, clock.SteadySeconds());
    EXPECT_FALSE(admob.HasInterstitial());  // still loading
    EXPECT_FALSE(admob.HasVideoReward());

    // A second Init must change nothing; the same banner object afterwards shows that it did not
    // create the adverts again.
    const Ad* banner = admob.bannerView.get();
    admob.Init();
    EXPECT_EQ(admob.bannerView.get(), banner);

    rt.Step(kLoadFrames);
    EXPECT_TRUE(admob.HasInterstitial());
    EXPECT_TRUE(admob.HasVideoReward());
    EXPECT_EQ(admob.handsPlayedSinceInterstitial, 0);
    EXPECT_EQ(admob.GetHandsNeedToInterstitial(), 28);
}

TEST_F(MyAdMobTest, ShowBannerShowsOnceAndHideBannerHidesEveryTimeABannerExists) {
    admob.HideBanner();  // no banner yet: nothing
    EXPECT_TRUE(log.Lines().empty());

    // Showing before creation initialises the manager first.
    admob.ShowBanner();
    // The second call is absorbed while the banner is already shown, hence one "Show" line.
    // HideBanner has no such check, so two calls below log "Hide" twice.
    admob.ShowBanner();
    ASSERT_TRUE(admob.initied);
    EXPECT_EQ(Lines("Show").size(), 1u);
    EXPECT_TRUE(admob.bannerShow);
    EXPECT_TRUE(admob.bannerView->IsShowRequested());
    rt.Step(1 + kLoadFrames);
    EXPECT_TRUE(HeadlessRuntime::Visible(*ads.Banner().root));

    admob.HideBanner();
    admob.HideBanner();
    EXPECT_EQ(Lines("Hide").size(), 2u);
    EXPECT_FALSE(admob.bannerShow);
    EXPECT_FALSE(admob.bannerView->IsShowRequested());
    rt.Step();
    EXPECT_FALSE(HeadlessRuntime::Visible(*ads.Banner().root));

    admob.ShowBanner();
    EXPECT_EQ(Lines("Show").size(), 2u);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Show", "Hide", "Hide", "Show"}));
}

TEST_F(MyAdMobTest, ShownInterstitialResetsTheCountAndItsClosingLoadsTheNextOne) {
    StartAndLoad();
    AdvertGate& gate = admob;
    for (int i = 0; i < 28; ++i) {
        gate.AddHandPlayedSinceInterstitial();
    }
    EXPECT_EQ(gate.GetHandsPlayedSinceInterstitial(), 28);
    // Kept only to compare addresses; the manager owns the advert and replaces it later, so the
    // pointer must not be dereferenced after that.
    const Ad* loaded = admob.interstitial.get();
    gate.RequestInterstitial();  // loaded already: kept
    EXPECT_EQ(admob.interstitial.get(), loaded);

    // LastInterstitialTime gives the seconds since the last showing, not a time stamp: 40 after
    // this advance and 0 again once an advert is shown.
    clock.Advance(40);
    EXPECT_FLOAT_EQ(admob.LastInterstitialTime(), 40.0f);
    ASSERT_TRUE(gate.ShowInterstitial());
    EXPECT_EQ(admob.handsPlayedSinceInterstitial, 0);
    EXPECT_FLOAT_EQ(admob.LastInterstitialTime(), 0.0f);
    EXPECT_FALSE(gate.HasInterstitial());  // spent once shown
    EXPECT_TRUE(HeadlessRuntime::Visible(*ads.Interstitial().root));

    rt.Step(kCloseFrames);
    PressClose(ads.Interstitial());
    EXPECT_TRUE(Lines("reload").empty());  // the closed event arrives next frame
    rt.Step();
    EXPECT_EQ(Lines("reload").size(), 1u);
    EXPECT_NE(admob.interstitial.get(), loaded);
    EXPECT_EQ(admob.interstitial->UnitId(), "unit-interstitial");
    rt.Step(kLoadFrames);
    EXPECT_TRUE(gate.HasInterstitial());
}

TEST_F(MyAdMobTest, ShowInterstitialWithNothingLoadedRequestsOneAndKeepsTheCount) {
    rt.Step();  // created; the interstitial is still loading
    // Thirty hands are above the 28 needed, so only the missing advert stops the showing, and the
    // count is kept for a later try.
    admob.handsPlayedSinceInterstitial = 30;
    clock.Advance(25);
    const Ad* loading = admob.interstitial.get();

    EXPECT_FALSE(admob.ShowInterstitial());
    EXPECT_EQ(admob.handsPlayedSinceInterstitial, 30);
    EXPECT_FLOAT_EQ(admob.LastInterstitialTime(), 25.0f);
    EXPECT_NE(admob.interstitial.get(), loading);  // a fresh request replaces it
    EXPECT_FALSE(HeadlessRuntime::Visible(*ads.Interstitial().root));

    rt.Step(kLoadFrames);
    EXPECT_TRUE(admob.ShowInterstitial());
    EXPECT_EQ(admob.handsPlayedSinceInterstitial, 0);
}

TEST_F(MyAdMobTest, FailedLoadsLeaveEveryAdvertUnavailable) {
    // Must be set before the first frame, because creation starts the loads.
    ads.Settings().failLoads = true;
    StartAndLoad();
    admob.handsPlayedSinceInterstitial = 28;

    EXPECT_FALSE(admob.HasInterstitial());
    EXPECT_FALSE(admob.HasVideoReward());
    EXPECT_FALSE(admob.ShowInterstitial());
    EXPECT_EQ(admob.handsPlayedSinceInterstitial, 28);
    EXPECT_EQ(admob.ShowVideoReward(), 0);
    rt.Step(kLoadFrames);
    EXPECT_FALSE(admob.HasInterstitial());  // the retry from ShowInterstitial failed too
    EXPECT_FALSE(HeadlessRuntime::Visible(*ads.Interstitial().root));
    EXPECT_FALSE(HeadlessRuntime::Visible(*ads.Rewarded().root));

    admob.ShowBanner();  // shown on request; the network draws nothing without a load
    EXPECT_FALSE(HeadlessRuntime::Visible(*ads.Banner().root));
}

TEST_F(MyAdMobTest, NoInterstitialObjectAnswersFalse) {
    // No frame has been stepped, so the manager is not initialised and holds no adverts; the
    // queries must cope with that.
    EXPECT_FALSE(admob.HasInterstitial());
    EXPECT_FALSE(admob.HasVideoReward());
    EXPECT_EQ(admob.ShowVideoReward(), 0);
}

TEST_F(MyAdMobTest, WatchedVideoPaysTheGameAmountAndItsClosingRequestsTheNextVideo) {
    Slot slot(services);
    slot.Init();
    const int32_t before = slot.data.credit;
    StartAndLoad();
    // The slot may be given after the video has loaded, as long as it is there when the reward
    // arrives.
    admob.SetSlot(&slot);
    const Ad* first = admob.rewardedAd.get();

    // The result is 0 although the video does open, just as it is when none is loaded, so it
    // cannot be used to tell whether a video was shown.
    EXPECT_EQ(admob.ShowVideoReward(), 0);
    EXPECT_TRUE(HeadlessRuntime::Visible(*ads.Rewarded().root));
    EXPECT_FALSE(admob.HasVideoReward());
    rt.Step(kVideoFrames);
    // The credit grows by the game's own amount, not by the 7 the network reports, and it does so
    // before the video is closed.
    EXPECT_EQ(slot.data.credit, before + static_cast<int32_t>(SlotConf::rewardCreditToAdd));
    EXPECT_EQ(store.GetInt("PCREDIT", 0), slot.data.credit);  // saved at once

    PressClose(ads.Rewarded());
    rt.Step();
    EXPECT_NE(admob.rewardedAd.get(), first);
    rt.Step(kLoadFrames);
    EXPECT_TRUE(admob.HasVideoReward());
    EXPECT_EQ(slot.data.credit, before + 5000);  // closing pays nothing more
}

TEST_F(MyAdMobTest, RewardWithoutASlotIsDroppedAndTheNextVideoStillLoads) {
    StartAndLoad();
    const int32_t writes = store.WriteCount();
    const Ad* first = admob.rewardedAd.get();

    admob.ShowVideoReward();
    rt.Step(kVideoFrames);
    // With no slot set the reward is dropped, and an unchanged write count shows that nothing was
    // saved either.
    EXPECT_EQ(store.WriteCount(), writes);
    PressClose(ads.Rewarded());
    // One frame delivers the closed event, which requests the next video, and the others let it
    // load.
    rt.Step(1 + kLoadFrames);
    EXPECT_NE(admob.rewardedAd.get(), first);
    EXPECT_TRUE(admob.HasVideoReward());
}

}  // namespace
}  // namespace bingo
