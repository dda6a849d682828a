#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/CapturedLog.h"
#include "runtime/ads/StandInAdNetwork.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

// Frame and advert times are powers of two apart, so frame sums are exact.
constexpr float kFrame = 0.125f;

StandInAdSettings ShortTimes(DebugLog* notes = nullptr) {
    StandInAdSettings s;
    s.loadDelay = 0.25f;   // 2 frames
    s.closeDelay = 0.5f;   // 4 frames
    s.videoLength = 1.0f;  // 8 frames
    s.log = notes;
    return s;
}

// What arrived, in order, with the frame and thread it arrived on.
struct EventLog {
    struct Entry {
        std::string what;
        Ad* sender;
        uint64_t frame;
        std::thread::id thread;
    };
    std::vector<Entry> entries;
    Stage* stage = nullptr;

    template <class Args>
    void Listen(AdEvent<Args>& event, std::string what) {
        event.Subscribe([this, what](Ad& sender, const Args&) {
            entries.push_back({what, &sender, stage->FrameCount(), std::this_thread::get_id()});
        });
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Entry& e : entries) {
            names.push_back(e.what);
        }
        return names;
    }
};

class StandInAdNetworkTest : public ::testing::Test {
protected:
    StandInAdNetworkTest() { log.stage = &rt.GetStage(); }

    void Watch(Ad& ad) {
        log.Listen(ad.OnAdLoaded, "loaded");
        log.Listen(ad.OnAdFailedToLoad, "failed");
    }
    void Watch(InterstitialAd& ad) {
        Watch(static_cast<Ad&>(ad));
        log.Listen(ad.OnAdClosed, "closed");
    }
    void Watch(RewardedAd& ad) {
        Watch(static_cast<Ad&>(ad));
        log.Listen(ad.OnUserEarnedReward, "reward");
        log.Listen(ad.OnAdClosed, "closed");
    }
    bool Step(int frames = 1) {
        rt.Step(frames);
        return true;
    }

    /// How many lines of the debug log say that the format of that unit was shown.
    size_t ShownFor(const std::string& format, const std::string& unit) const {
        return notes.WithPrefix("Stand-in " + format + " of unit " + unit + ": ").size();
    }

    HeadlessRuntime rt{1920, 1080, kFrame};
    EventLog log;
    CapturedLog notes;
    StandInAdNetwork ads{rt.GetStage(), ShortTimes(&notes)};
};

TEST_F(StandInAdNetworkTest, LoadEndsAfterTheDelayAndItsEventArrivesOnTheMainThreadNextFrame) {
    bool initialised = false;
    ads.Initialize([&] { initialised = true; });
    EXPECT_FALSE(initialised);  // never inside the call

    auto banner = ads.CreateBanner("banner-unit", AdSize::FULL_WIDTH_ADAPTIVE, AdPosition::BOTTOM);
    auto interstitial = ads.CreateInterstitial("interstitial-unit");
    auto rewarded = ads.CreateRewardedAd("rewarded-unit");
    for (Ad* ad : {static_cast<Ad*>(banner.get()), static_cast<Ad*>(interstitial.get()),
                   static_cast<Ad*>(rewarded.get())}) {
        Watch(*ad);
        ad->LoadAd(AdRequest{});
    }

    rt.Step();
    EXPECT_TRUE(initialised);
    // The load ends in frame 2 and is posted; nothing is loaded until the post is run.
    rt.Step();
    EXPECT_FALSE(interstitial->IsLoaded());
    EXPECT_TRUE(log.entries.empty());
    rt.Step();
    EXPECT_TRUE(banner->IsLoaded());
    EXPECT_TRUE(interstitial->IsLoaded());
    EXPECT_TRUE(rewarded->IsLoaded());
    ASSERT_EQ(log.Names(), (std::vector<std::string>{"loaded", "loaded", "loaded"}));
    EXPECT_EQ(log.entries[0].sender, banner.get());
    EXPECT_EQ(log.entries[1].sender, interstitial.get());
    EXPECT_EQ(log.entries[2].sender, rewarded.get());
    for (const auto& e : log.entries) {
        EXPECT_EQ(e.frame, 3u);
        EXPECT_EQ(e.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(interstitial->UnitId(), "interstitial-unit");

    rt.Step(20);
    EXPECT_EQ(log.entries.size(), 3u);  // one load, one event
}

TEST_F(StandInAdNetworkTest, FailLoadsFailsEveryFormatUntilTurnedOff) {
    ads.Settings().failLoads = true;
    auto banner = ads.CreateBanner("b", AdSize::FULL_WIDTH_ADAPTIVE, AdPosition::BOTTOM);
    auto interstitial = ads.CreateInterstitial("i");
    auto rewarded = ads.CreateRewardedAd("r");
    std::vector<Ad*> all{banner.get(), interstitial.get(), rewarded.get()};
    for (Ad* ad : all) {
        Watch(*ad);
        ad->LoadAd(AdRequest{});
    }
    banner->Show();
    rt.Step(10);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"failed", "failed", "failed"}));
    for (Ad* ad : all) {
        EXPECT_FALSE(ad->IsLoaded());
    }
    // Nothing to show: no banner strip, no overlays.
    interstitial->Show();
    rewarded->Show();
    EXPECT_FALSE(rt.Visible(*ads.Banner().root));
    EXPECT_FALSE(rt.Visible(*ads.Interstitial().root));
    EXPECT_FALSE(rt.Visible(*ads.Rewarded().root));

    // The setting is read when a load ends, so a load already under way fails too.
    log.entries.clear();
    interstitial->LoadAd(AdRequest{});
    rt.Step();
    ads.Settings().failLoads = false;
    rt.Step(3);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"loaded"}));
    ads.Settings().failLoads = true;
    banner->LoadAd(AdRequest{});
    rt.Step();
    ads.Settings().failLoads = false;
    rt.Step(3);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"loaded", "loaded"}));
    EXPECT_TRUE(rt.Visible(*ads.Banner().root));  // shown before, appears once loaded
}

TEST_F(StandInAdNetworkTest, InterstitialClosesOnlyAfterTheDelayAndReportsClosedNextFrame) {
    auto interstitial = ads.CreateInterstitial("ca-interstitial-42");
    Watch(*interstitial);
    interstitial->Show();  // not loaded: nothing
    EXPECT_FALSE(rt.Visible(*ads.Interstitial().root));

    interstitial->LoadAd(AdRequest{});
    rt.Step(3);
    ASSERT_TRUE(interstitial->IsLoaded());
    interstitial->Show();
    const StandInAdOverlay& o = ads.Interstitial();
    EXPECT_TRUE(rt.Visible(*o.root));
    EXPECT_FALSE(interstitial->IsLoaded());  // spent once shown
    EXPECT_EQ(rt.TextOf(*o.label), "ADVERT");
    EXPECT_EQ(ShownFor("interstitial", "ca-interstitial-42"), 1u);
    EXPECT_FALSE(rt.TextOf(*o.product).empty());

    // 0.5 s: the close button counts down and cannot be pressed for three frames.
    EXPECT_EQ(rt.TextOf(*o.close), "1");
    for (int frame = 1; frame <= 3; ++frame) {
        rt.Step();
        EXPECT_FALSE(rt.Press(*o.close)) << "frame " << frame;
    }
    rt.Step();
    EXPECT_EQ(rt.TextOf(*o.close), "X");
    EXPECT_TRUE(rt.Press(*o.close));
    EXPECT_FALSE(rt.Visible(*o.root));
    EXPECT_TRUE(log.Names() == (std::vector<std::string>{"loaded"}));  // closed comes later
    rt.Step();
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"loaded", "closed"}));
    EXPECT_EQ(log.entries.back().sender, interstitial.get());
    interstitial->Show();  // spent: stays down
    EXPECT_FALSE(rt.Visible(*o.root));
}

TEST_F(StandInAdNetworkTest, ClosedHandlerMayReplaceTheAdvertThatRaisedIt) {
    // As the advert manager does: a closed advert is dropped for a fresh one, in the handler.
    std::unique_ptr<InterstitialAd> interstitial;
    int closed = 0;
    std::function<void()> request = [&] {
        interstitial = ads.CreateInterstitial("i");
        interstitial->OnAdClosed.Subscribe([&](Ad&, const AdEventArgs&) {
            ++closed;
            request();
        });
        interstitial->OnAdClosed.Subscribe([&](Ad&, const AdEventArgs&) { ++closed; });
        interstitial->LoadAd(AdRequest{});
    };
    request();
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(rt.StepUntil(10, [&] { return interstitial->IsLoaded(); }));
        interstitial->Show();
        rt.Step(4);
        ASSERT_TRUE(rt.Press(*ads.Interstitial().close));
        rt.Step();
        // The second handler belonged to the dropped advert and is not called.
        EXPECT_EQ(closed, round);
    }
}

TEST_F(StandInAdNetworkTest, RewardedVideoFillsItsBarPaysAtTheEndThenCloses) {
    auto rewarded = ads.CreateRewardedAd("r-unit");
    Watch(*rewarded);
    Reward paid;
    rewarded->OnUserEarnedReward.Subscribe([&](Ad&, const Reward& r) { paid = r; });
    rewarded->LoadAd(AdRequest{});
    rt.Step(3);
    rewarded->Show();
    EXPECT_FALSE(rewarded->IsLoaded());
    const StandInAdOverlay& o = ads.Rewarded();
    ASSERT_TRUE(rt.Visible(*o.root));
    EXPECT_EQ(ShownFor("rewarded video", "r-unit"), 1u);
    EXPECT_EQ(rt.TextOf(*o.label), "ADVERT");
    const float track = o.progressTrack->size.x;
    EXPECT_EQ(o.progressFill->size.x, 0.0f);

    rt.Step(4);  // half of 1 s
    EXPECT_FLOAT_EQ(o.progressFill->size.x, track * 0.5f);
    // Left-anchored: its left edge stays on the track's.
    EXPECT_FLOAT_EQ(o.progressFill->position.x - o.progressFill->size.x * 0.5f, -track * 0.5f);
    EXPECT_FALSE(rt.Press(*o.close));
    rt.Step(3);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"loaded"}));
    EXPECT_FALSE(rt.Press(*o.close));

    rt.Step();  // the video has run
    EXPECT_FLOAT_EQ(o.progressFill->size.x, track);
    EXPECT_TRUE(rt.Press(*o.close));  // before the posted reward is delivered
    EXPECT_FALSE(rt.Visible(*o.root));
    rt.Step();
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"loaded", "reward", "closed"}));
    EXPECT_EQ(paid.type, ShortTimes().rewardType);
    EXPECT_EQ(paid.amount, ShortTimes().rewardAmount);
}

TEST_F(StandInAdNetworkTest, BannerSitsAtTheBottomOnceLoadedAndHides) {
    auto banner = ads.CreateBanner("b-unit", AdSize::FULL_WIDTH_ADAPTIVE, AdPosition::BOTTOM);
    const StandInAdOverlay& o = ads.Banner();
    banner->Show();  // before the load: appears when it ends
    EXPECT_TRUE(banner->IsShowRequested());
    EXPECT_FALSE(rt.Visible(*o.root));
    banner->LoadAd(AdRequest{});
    rt.Step(3);
    ASSERT_TRUE(rt.Visible(*o.root));
    EXPECT_EQ(rt.TextOf(*o.label), "ADVERT");
    EXPECT_EQ(ShownFor("banner", "b-unit"), 1u);

    // Full width and on the bottom edge, also after the window changes shape.
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 1024}, std::pair{2400, 1080}}) {
        rt.GetStage().SetScreenSize(w, h);
        rt.Step();
        const Stage& stage = rt.GetStage();
        const float scale = stage.Scale();
        EXPECT_NEAR(o.root->size.x * scale, static_cast<float>(w), 0.5f) << w << "x" << h;
        const float bottom = stage.PixelPosition(*o.root).y + o.root->size.y * 0.5f * scale;
        EXPECT_NEAR(bottom, static_cast<float>(h), 0.5f) << w << "x" << h;
    }

    banner->Hide();
    EXPECT_FALSE(rt.Visible(*o.root));
    EXPECT_TRUE(banner->IsLoaded());  // a banner stays loaded across show and hide
    banner->Show();
    EXPECT_TRUE(rt.Visible(*o.root));
    banner.reset();  // a dropped banner leaves the screen
    EXPECT_FALSE(rt.Visible(*o.root));
}

// The products speak the player's language, also after it changes with an advert on screen,
// and no text on screen names the advert unit: that goes to the debug log only.
TEST_F(StandInAdNetworkTest, AdvertsSpeakThePlayersLanguageAndKeepTheirUnitOffTheScreen) {
    ads.SetLanguage(1, "PUBLICIDADE");
    auto banner =
        ads.CreateBanner("videobingo-banner", AdSize::FULL_WIDTH_ADAPTIVE, AdPosition::BOTTOM);
    banner->LoadAd(AdRequest{});
    banner->Show();
    rt.Step(3);
    const StandInAdOverlay& o = ads.Banner();
    ASSERT_TRUE(rt.Visible(*o.root));
    EXPECT_EQ(rt.TextOf(*o.label), "PUBLICIDADE");
    EXPECT_EQ(rt.TextOf(*o.product), "Cereal Sunny Crunch");
    ads.SetLanguage(2, "PUBLICIDAD");
    EXPECT_EQ(rt.TextOf(*o.label), "PUBLICIDAD");
    EXPECT_EQ(rt.TextOf(*o.product), "Cereal Sunny Crunch");

    auto interstitial = ads.CreateInterstitial("videobingo-interstitial");
    interstitial->LoadAd(AdRequest{});
    rt.Step(3);
    interstitial->Show();
    EXPECT_EQ(rt.TextOf(*ads.Interstitial().product), "Pasta de Dientes Glimmer\nSonríe de verdad");
    ads.SetLanguage(0, "ADVERT");
    EXPECT_EQ(rt.TextOf(*ads.Interstitial().product), "Glimmer Toothpaste\nSmile like you mean it");

    const std::function<void(const Element&)> noUnit = [&](const Element& e) {
        if (e.IsShownInTree() && e.text) {
            EXPECT_EQ(e.text->text.find("videobingo-"), std::string::npos) << e.text->text;
        }
        for (int32_t i = 0; i < e.ChildCount(); ++i) {
            noUnit(*e.Child(i));
        }
    };
    noUnit(rt.GetStage().Root());
    EXPECT_EQ(ShownFor("banner", "videobingo-banner"), 1u);
    EXPECT_EQ(ShownFor("interstitial", "videobingo-interstitial"), 1u);
}

TEST_F(StandInAdNetworkTest, AdvertsBlockClicksToTheButtonsUnderThem) {
    // A tall window shows more than the canvas; the overlay must cover that too.
    rt.GetStage().SetScreenSize(1920, 1440);
    int pressed = 0;
    Element& centre = rt.Root().AddChild("centre");
    Element& outside = rt.Root().AddChild("outside-canvas");
    Element& low = rt.Root().AddChild("low");
    outside.SetPosition(0, 650);
    low.SetPosition(0, -690);
    for (Element* e : {&centre, &outside, &low}) {
        e->button = Button{true, [&] { ++pressed; }};
    }
    auto banner = ads.CreateBanner("b", AdSize::FULL_WIDTH_ADAPTIVE, AdPosition::BOTTOM);
    auto interstitial = ads.CreateInterstitial("i");
    auto rewarded = ads.CreateRewardedAd("r");
    banner->LoadAd(AdRequest{});
    interstitial->LoadAd(AdRequest{});
    rewarded->LoadAd(AdRequest{});
    rt.Step(3);

    banner->Show();
    rt.Step();
    EXPECT_EQ(rt.TapOn(low), nullptr);  // under the banner strip
    EXPECT_EQ(rt.TapOn(centre), &centre);

    const StandInAdOverlay* overlays[] = {&ads.Interstitial(), &ads.Rewarded()};
    Ad* adverts[] = {interstitial.get(), rewarded.get()};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "interstitial" : "rewarded");
        pressed = 0;
        if (i == 0) {
            interstitial->Show();
        } else {
            rewarded->Show();
        }
        rt.Step(10);  // long enough to close
        EXPECT_FALSE(adverts[i]->IsLoaded());
        EXPECT_EQ(rt.TapOn(centre), nullptr);
        EXPECT_EQ(rt.TapOn(outside), nullptr);
        EXPECT_EQ(pressed, 0);
        // The close button is on screen and takes the tap.
        EXPECT_EQ(rt.TapOn(*overlays[i]->close), overlays[i]->close);
        EXPECT_EQ(rt.TapOn(centre), &centre);
        EXPECT_EQ(pressed, 1);
    }
}

TEST_F(StandInAdNetworkTest, DroppedAdvertsAndNetworkDeliverNothingAndLeaveNoOverlay) {
    auto pending = ads.CreateInterstitial("dropped while loading");
    Watch(*pending);
    pending->LoadAd(AdRequest{});
    rt.Step(2);  // the load has ended and its event is queued
    pending.reset();
    rt.Step(3);
    EXPECT_TRUE(log.entries.empty());

    // The player still closes a full-screen advert whose object was dropped meanwhile.
    auto shown = ads.CreateRewardedAd("r");
    Watch(*shown);
    shown->LoadAd(AdRequest{});
    rt.Step(3);
    shown->Show();
    shown.reset();
    rt.Step(10);
    EXPECT_TRUE(rt.Visible(*ads.Rewarded().root));
    EXPECT_TRUE(rt.Press(*ads.Rewarded().close));
    rt.Step();
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"loaded"}));

    // A network going away takes its overlay with it, with loads and a video under way.
    auto network = std::make_unique<StandInAdNetwork>(rt.GetStage(), ShortTimes());
    auto video = network->CreateRewardedAd("r");
    auto loading = network->CreateInterstitial("i");
    video->LoadAd(AdRequest{});
    rt.Step(3);
    video->Show();
    loading->LoadAd(AdRequest{});
    Element* layer = ads.Rewarded().root->Parent();
    Element& otherLayer = network->BuildLayer();
    ASSERT_NE(layer, &otherLayer);
    network.reset();
    rt.Step(20);
    EXPECT_FALSE(rt.Visible(otherLayer));
    EXPECT_FALSE(loading->IsLoaded());
    video->Show();
    video.reset();
    loading.reset();
    rt.Step();
}

}  // namespace
}  // namespace bingo
