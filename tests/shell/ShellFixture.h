#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "model/Slot.h"
#include "platform/CapturedLog.h"
#include "platform/DeviceLanguage.h"
#include "platform/FixedLanguage.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/RecordingWebOpener.h"
#include "platform/XoshiroRandom.h"
#include "play/AudioCtrl.h"
#include "play/GameCtrl.h"
#include "runtime/Element.h"
#include "runtime/ads/StandInAdNetwork.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "shell/HelpCtrl.h"
#include "shell/MainCtrl.h"
#include "shell/MyAdMob.h"
#include "shell/ShellSettings.h"

namespace bingo {

// Frame and advert times are powers of two apart, so frame sums are exact.
inline constexpr float kShellFrame = 0.125f;
inline constexpr int kShellLoadFrames = 4;  // past the load delay and the posted event

inline StandInAdSettings ShellAdTimes() {
    StandInAdSettings s;
    s.loadDelay = 0.25f;
    s.closeDelay = 0.5f;
    s.videoLength = 1.0f;
    return s;
}

inline ShellSettings ShellTestSettings() {
    ShellSettings s;
    s.moreGamesUrl = "https://store.example/developer/bingo-maker";
    s.facebookUrl = "https://social.example/bingo-maker";
    return s;
}

/// The four screens as bare roots under one shown holder carrying the menu controller,
/// with the real play controller (not on the stage: only its game object and flags are
/// used), the real advert manager on the stand-in network, a recording sound output and
/// web opener, and the credit screen's elements. The device language is settable.
class ShellFixture : public ::testing::Test {
protected:
    ShellFixture()
        : game(services, rt.Sprites()),
          admob(rt.Root().AddChild("admob").AddObject<MyAdMob>(ads, services)),
          holder(rt.Root().AddChild("screens")),
          main(holder.AddObject<MainCtrl>(ShellTestSettings(), &web, &log)),
          help(AddRoot("help").AddObject<HelpCtrl>()) {
        Element& sound = rt.Root().AddChild("audio");
        audio = &sound.AddObject<AudioCtrl>();
        audio->audioSource = &rt.Audio();
        audio->sndMenuButton = rt.Audio().LoadClip("menu_button");

        main.screenMenu = &AddRoot("menu");
        main.screenMainGame = &AddRoot("game");
        main.screenHelp = &help.GetElement();
        main.screenMoreCredit = &AddRoot("credit");
        // The roots in the order the holder got them does not matter to the controller.
        main.audioCtrl = audio;
        main.help = &help;
        main.admob = &admob;
        main.gameCtrl = &game;
        main.slot = &game.slot;
        main.language = game.language;
        admob.SetSlot(&game.slot);
        help.audioCtrl = audio;
        help.txtExtraAuto = &AddText(help.GetElement(), "txtExtraAuto");

        Element& credit = *main.screenMoreCredit;
        main.txtCred = &AddText(credit, "txtCred");
        main.btFreeObj = &AddButton(credit, "btFree", [this] { main.OnFreeCredits(); });
        main.btFreeText = &AddText(*main.btFreeObj, "caption");
        main.btVideoObj = &AddButton(credit, "btVideo", [this] { main.OnVideoReward(); });
        main.btVideoText = &AddText(*main.btVideoObj, "caption");
        for (int32_t i = 0; i < MainCtrl::kPackages; ++i) {
            Element& buy = AddButton(credit, "btBuy", [this, i] { main.OnBuyCredit(i); });
            main.btBuyText[static_cast<size_t>(i)] = &AddText(buy, "caption");
        }
    }

    Element& AddRoot(const char* name) { return holder.AddChild(name); }
    static Element& AddText(Element& parent, const char* name) {
        Element& e = parent.AddChild(name);
        e.text = Text{};
        return e;
    }
    static Element& AddButton(Element& parent, const char* name, std::function<void()> onClick) {
        Element& e = parent.AddChild(name);
        e.image = Image{};
        e.button = Button{true, std::move(onClick)};
        return e;
    }

    /// Which roots are shown: "menu", "game", "help", "credit", joined by '+' when several.
    std::string Shown() const {
        std::string shown;
        const std::array<std::pair<const Element*, const char*>, 4> roots{{
            {main.screenMenu, "menu"},
            {main.screenMainGame, "game"},
            {main.screenHelp, "help"},
            {main.screenMoreCredit, "credit"},
        }};
        for (const auto& [root, name] : roots) {
            if (root->IsShown()) {
                shown += shown.empty() ? name : std::string("+") + name;
            }
        }
        return shown;
    }
    int32_t Clicks() { return rt.Audio().CountOf("menu_button"); }
    /// Creates everything (the menu opens) and lets the first adverts load.
    void StartAndLoad() { rt.Step(1 + kShellLoadFrames); }
    Slot& GameSlot() { return game.GetSlot(); }
    static std::string TextOf(const Element* e) { return HeadlessRuntime::TextOf(*e); }

    ManualClock clock{1'700'000'000};
    CapturedLog log;
    MemoryPreferenceStore store;
    XoshiroRandom random{11};
    FixedLanguage language{"en"};
    Services services{&random, &store, &clock, &log, &language};
    RecordingWebOpener web;
    HeadlessRuntime rt{1920, 1080, kShellFrame};
    StandInAdNetwork ads{rt.GetStage(), ShellAdTimes()};
    GameCtrl game;
    MyAdMob& admob;
    Element& holder;
    MainCtrl& main;
    HelpCtrl& help;
    AudioCtrl* audio = nullptr;
};

}  // namespace bingo
