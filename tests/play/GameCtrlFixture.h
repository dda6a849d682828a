#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "assets/AssetNames.h"
#include "layout/PlayScreenLayout.h"
#include "platform/CapturedLog.h"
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

/// The play screen as the game builds it (the layout's own builder), on scripted-free
/// services of its own, with a counting advert manager, and the controller set up on its
/// first frame. Frames are 0.01 s, so a wait of w seconds takes 100 w frames.
class GameScreen {
public:
    static constexpr float kFrame = 0.01f;

    /// languageCode is the device's language, read when the screen sets itself up.
    explicit GameScreen(uint64_t seed, const std::string& languageCode = "en")
        : rt(1920, 1080, kFrame), random(seed), language(languageCode) {
        services = Services{&random, &store, &clock, &log, &language};
        screen = BuildPlayScreen(rt.Root(), rt.Catalog(), rt.Audio(), services);
        game = screen.gameCtrl;
        audio = screen.audioCtrl;
        game->admob = &adverts;
        game->extraAuto = &extraAuto;
        simulatorText = game->simulator->Child(1);
        rt.Step();  // the creation hooks
    }

    HeadlessRuntime rt;
    XoshiroRandom random;
    MemoryPreferenceStore store;
    ManualClock clock;
    CapturedLog log;
    FixedLanguage language;
    Services services;
    FakeAdverts adverts;
    int32_t extraAuto = 30;

    PlayScreen screen;
    AudioCtrl* audio = nullptr;
    GameCtrl* game = nullptr;
    Element* simulatorText = nullptr;

    HeadlessAudio& Sound() { return rt.Audio(); }
    Slot& Model() { return game->slot; }
    Element& Button(PlayButton which) {
        return *screen.buttons[static_cast<size_t>(IndexOf(which))];
    }
    std::string Caption(PlayButton which) {
        return HeadlessRuntime::TextOf(*game->buttonText[static_cast<size_t>(IndexOf(which))]);
    }
    std::string Counter(Element* counter) { return HeadlessRuntime::TextOf(*counter); }
    bool Pressable(PlayButton which) { return Button(which).button->pressable; }

    /// Steps until the drop and the count-ups are over.
    bool StepUntilIdle(int32_t maxFrames = 200000) {
        return rt.StepUntil(maxFrames, [this] {
            return !game->ballDropping && !game->prizePaying && !game->jackpotPaying &&
                   !game->soundPlaying;
        });
    }
    /// Sets every pattern clip's length.
    void SetPatternLengths(float seconds) {
        for (int32_t p = 0; p < SlotConf::PatternCount; ++p) {
            Sound().SetLength(PatternClip(p), seconds);
        }
    }
    static std::string PatternClip(int32_t p) {
        return std::string(assets::kSndPrizeMask[static_cast<size_t>(p)]);
    }
    /// How often the clip of that name played.
    int32_t Played(std::string_view clip) { return Sound().CountOf(std::string(clip)); }
};

/// The buttons of the bet phase, and those whose captions the controller writes.
inline constexpr std::array<PlayButton, 3> kSetupButtons{PlayButton::Bet, PlayButton::Cards,
                                                         PlayButton::CardNumbers};
inline constexpr std::array<PlayButton, 5> kCaptionedButtons{PlayButton::Bet, PlayButton::Cards,
                                                             PlayButton::CardNumbers,
                                                             PlayButton::Extra, PlayButton::Play};

}  // namespace bingo::testing
