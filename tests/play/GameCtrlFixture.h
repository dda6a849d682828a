#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "layout/BallLayout.h"
#include "layout/CardLayout.h"
#include "layout/DisplayLayout.h"
#include "layout/PanelLayout.h"
#include "platform/CapturedLog.h"
#include "platform/DeviceLanguage.h"
#include "platform/FixedLanguage.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/XoshiroRandom.h"
#include "play/AdvertGate.h"
#include "play/GameCtrl.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo::testing {

// Seeds of the generator whose first hand (four cards, bet 1, from a fresh store) is:
/// closed at once with a prize of 6 credits.
inline constexpr uint64_t kSeedPaid = 1;
/// closed at once with a prize of 10 credits.
inline constexpr uint64_t kSeedPaidTen = 7;
/// an extra phase at price 4 with a pending prize of 3, ten balls on offer, no scratch.
inline constexpr uint64_t kSeedExtra = 8;
/// an extra phase at price 2 with nothing won yet, ten balls on offer, no scratch.
inline constexpr uint64_t kSeedExtraCheap = 11;
/// an extra phase with a full-card near-win: the heart beats.
inline constexpr uint64_t kSeedTopNearWin = 104;
/// an extra phase whose first extra ball leaves a full-card near-win: a scratch.
inline constexpr uint64_t kSeedScratch = 1034;
/// with one open card: no near-win of the eight largest prizes and no pattern of index 0 to
/// 8 among the thirty balls, so nothing slows or holds the drop.
inline constexpr uint64_t kSeedPlainOneCard = 2;

/// An advert manager that counts and shows on demand.
class FakeAdverts final : public AdvertGate {
public:
    int32_t handsPlayed = 0;
    int32_t handsNeed = 28;
    bool loaded = true;
    int32_t requests = 0;
    int32_t shows = 0;

    int32_t GetHandsPlayedSinceInterstitial() const override { return handsPlayed; }
    void AddHandPlayedSinceInterstitial() override { ++handsPlayed; }
    int32_t GetHandsNeedToInterstitial() const override { return handsNeed; }
    void RequestInterstitial() override { ++requests; }
    bool HasInterstitial() const override { return loaded; }
    bool ShowInterstitial() override {
        if (!loaded) {
            return false;
        }
        ++shows;
        handsPlayed = 0;
        loaded = false;
        return true;
    }
};

/// The play screen's elements that the controller needs, built with the view layouts plus
/// plain counters, buttons and markers, and the controller set up on its first frame.
/// Frames are 0.01 s, so a wait of w seconds takes 100 w frames.
class GameScreen {
public:
    static constexpr float kFrame = 0.01f;

    explicit GameScreen(uint64_t seed) : rt(1920, 1080, kFrame), random(seed) {
        services = Services{&random, &store, &clock, &log};
        Build();
    }

    HeadlessRuntime rt;
    XoshiroRandom random;
    MemoryPreferenceStore store;
    ManualClock clock;
    CapturedLog log;
    Services services;
    FakeAdverts adverts;
    int32_t extraAuto = 30;

    AudioCtrl* audio = nullptr;
    GameCtrl* game = nullptr;
    Element* simulatorText = nullptr;

    HeadlessAudio& Sound() { return rt.Audio(); }
    Slot& Model() { return game->slot; }
    Element& Button(int32_t i) { return *game->buttonList[static_cast<size_t>(i)]; }
    std::string Caption(int32_t i) {
        return HeadlessRuntime::TextOf(*game->buttonText[static_cast<size_t>(i)]);
    }
    std::string Counter(Element* counter) { return HeadlessRuntime::TextOf(*counter); }
    bool Pressable(int32_t i) { return Button(i).button->pressable; }

    /// Steps until the drop and the count-ups are over.
    bool StepUntilIdle(int32_t maxFrames = 200000) {
        return rt.StepUntil(maxFrames, [this] {
            return !game->ballDropping && !game->prizePaying && !game->jackpotPaying &&
                   !game->soundPlaying;
        });
    }
    /// Sets every pattern clip's length.
    void SetPatternLengths(float seconds) {
        for (int32_t p = 0; p < 19; ++p) {
            Sound().SetLength(PatternClip(p), seconds);
        }
    }
    static std::string PatternClip(int32_t p) { return "pattern" + std::to_string(p); }

private:
    Element& Counter(Element& holder, const char* name) {
        Element& e = holder.AddChild(name);
        e.text = Text{"", 40.0f, Color{}, TextAlign{}};
        return e;
    }

    void Build() {
        Element& screen = rt.Root().AddChild("play");
        SpriteCatalog& sprites = rt.Catalog();

        Element& audioElement = screen.AddChild("audio");
        audio = &audioElement.AddObject<AudioCtrl>();
        audio->audioSource = &rt.Audio();
        HeadlessAudio& a = rt.Audio();
        audio->sndMenuButton = a.LoadClip("menu");
        audio->sndBtnBet = a.LoadClip("bet");
        audio->sndOpenCard = a.LoadClip("openCard");
        audio->sndCardNum = a.LoadClip("cardNum");
        audio->sndNoCredit = a.LoadClip("noCredit");
        audio->sndHeart = a.LoadClip("heart");
        audio->sndBall = a.LoadClip("ball");
        audio->sndBallExtra = a.LoadClip("ballExtra");
        for (int32_t p = 0; p < 19; ++p) {
            audio->sndPrizeMask[static_cast<size_t>(p)] = a.LoadClip(PatternClip(p));
        }
        audio->sndExtraOpen = a.LoadClip("extraOpen");
        audio->sndPay = a.LoadClip("pay");
        audio->sndJackpotWin = a.LoadClip("jackpotWin");

        Element& ballHolder = BuildBallHolder(screen, sprites);
        Element& cardHolder = BuildCardHolder(screen, sprites);
        BigDisplayCtrl& bigDisplay = BuildBigDisplay(screen, sprites);
        MiniCtrl& mini = BuildPatternPanel(screen, sprites);

        Element& displayHolder = screen.AddChild("counters");
        for (const char* name : {"credit", "bet", "prize", "jackpot", "ballCount", "goodTotal"}) {
            Counter(displayHolder, name);
        }

        Element& buttonsHolder = screen.AddChild("buttons");
        for (int32_t i = 0; i < 7; ++i) {
            Element& b = buttonsHolder.AddChild("button" + std::to_string(i));
            b.button = bingo::Button{};
            Counter(b, "caption");
        }

        Element& jackpotWin = screen.AddChild("jackpotWin");
        Element& speedBar = screen.AddChild("speedBar");
        Element& speed = speedBar.AddChild("speed");
        Element& simulator = screen.AddChild("simulator");
        Counter(simulator, "title");
        simulatorText = &Counter(simulator, "text");
        simulator.Hide();
        Element& txtAutoGame = Counter(screen, "txtAutoGame");
        Element& freeExtra = screen.AddChild("freeExtra");
        Element& extraBlue = screen.AddChild("extraBlue");
        Element& objHeart = screen.AddChild("objHeart");
        Element& adPanel = screen.AddChild("adPanel");
        Element& adCounter = Counter(adPanel.AddChild("adFrame"), "adCounter");

        Element& gameElement = screen.AddChild("game");
        game = &gameElement.AddObject<GameCtrl>(services, sprites);
        game->audioCtrl = audio;
        game->ballHolder = &ballHolder;
        game->cardHolder = &cardHolder;
        game->displayHolder = &displayHolder;
        game->buttonsHolder = &buttonsHolder;
        game->jackpotWin = &jackpotWin;
        game->speed = &speed;
        game->bigDisplay = &bigDisplay;
        game->extraAuto = &extraAuto;
        game->miniCtrl = &mini;
        game->admob = &adverts;
        game->simulator = &simulator;
        game->txtAutoGame = &txtAutoGame;
        game->freeExtra = &freeExtra;
        game->extraBlue = &extraBlue;
        game->objHeart = &objHeart;
        game->adCounter = &adCounter;
        jackpotWin.Hide();

        GameCtrl* g = game;
        buttonsHolder.Child(0)->button->onClick = [g] { g->OnClickBet(); };
        buttonsHolder.Child(1)->button->onClick = [g] { g->OnClickCards(); };
        buttonsHolder.Child(2)->button->onClick = [g] { g->OnClickCardNumber(); };
        buttonsHolder.Child(3)->button->onClick = [g] { g->OnClickExtra(true); };
        buttonsHolder.Child(4)->button->onClick = [g] { g->OnClickPlay(true); };
        buttonsHolder.Child(5)->button->onClick = [g] { g->OnClickSpeed(); };
        buttonsHolder.Child(6)->button->onClick = [g] { g->OnClickAuto(); };

        rt.Step();  // the creation hooks
    }
};

/// Installs a device language for one test and restores the environment's afterwards.
class ScopedLanguage {
public:
    explicit ScopedLanguage(const std::string& code) : language_(code) {
        SetCurrentDeviceLanguage(&language_);
    }
    ~ScopedLanguage() { SetCurrentDeviceLanguage(nullptr); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    FixedLanguage language_;
};

}  // namespace bingo::testing
