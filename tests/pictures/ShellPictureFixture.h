#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "layout/CreditLayout.h"
#include "layout/HelpLayout.h"
#include "layout/MenuLayout.h"
#include "platform/CapturedLog.h"
#include "platform/DeviceLanguage.h"
#include "platform/FixedLanguage.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/RecordingWebOpener.h"
#include "platform/XoshiroRandom.h"
#include "play/AudioCtrl.h"
#include "play/GameCtrl.h"
#include "play/TextLang.h"
#include "runtime/ads/StandInAdNetwork.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "shell/ScreenRatio.h"
#include "tests/pictures/PictureCanvas.h"

namespace bingo {

/// The three shell screens and a stand-in play screen built by the layout with the
/// generated sprites, on a canvas of a chosen size in a chosen device language, with the
/// screen-ratio stretch on the screens' holder and the stand-in adverts drawn on top.
class ShellPictures {
public:
    /// Builds everything; Ok() tells whether it worked.
    ShellPictures(const std::string& languageCode, int32_t width = 1920, int32_t height = 1080)
        : language(languageCode),
          runtime(width, height, 0.125f),
          game(services, runtime.Sprites()) {
        if (!picture.Open(runtime, width, height)) {
            return;
        }
        SdlSpriteCatalog& sprites = picture.Sprites();

        Element& holder = runtime.Root().AddChild("screens");
        holder.SetSize(1920.0f, 1080.0f);
        ScreenRatio& ratio = holder.AddObject<ScreenRatio>(log);
        ratio.scaler = &runtime.GetStage().Scaler();
        menu = BuildMenuScreen(holder, sprites, ShellSettings{}, &web, &log);
        Element& play = AddShellScreenRoot(holder, sprites, "screenMainGame");
        help = BuildHelpScreen(holder, sprites, *menu.mainCtrl);
        credit = BuildCreditScreen(holder, sprites, *menu.mainCtrl);
        StandInAdSettings adTimes;
        adTimes.loadDelay = 0.25f;
        ads = std::make_unique<StandInAdNetwork>(runtime.GetStage(), adTimes, &sprites);
        admob = &runtime.Root().AddChild("admob").AddObject<MyAdMob>(*ads, services);
        audio = &runtime.Root().AddChild("audio").AddObject<AudioCtrl>();
        ConnectShellScreens(*menu.mainCtrl, *help.helpCtrl, play, game, *admob, *audio);
        TextLang::UseLanguage(holder, Language(&language));
        ok = true;
    }

    bool Ok() const { return ok; }
    MainCtrl& Main() { return *menu.mainCtrl; }
    Slot& GameSlot() { return game.GetSlot(); }

    /// Draws a frame and writes it as name.png.
    void Save(const std::string& name) {
        runtime.Step();
        picture.Save(name, 20000u);
    }

    ManualClock clock{1'700'000'000};
    CapturedLog log;
    MemoryPreferenceStore store;
    XoshiroRandom random{5};
    FixedLanguage language;
    Services services{&random, &store, &clock, &log, &language};
    RecordingWebOpener web;
    HeadlessRuntime runtime;
    PictureCanvas picture;
    std::unique_ptr<StandInAdNetwork> ads;
    GameCtrl game;
    MyAdMob* admob = nullptr;
    AudioCtrl* audio = nullptr;
    MenuScreen menu;
    HelpScreen help;
    CreditScreen credit;

    /// Checks that each button and its caption are drawn where they stand.
    void ExpectDrawn(std::initializer_list<Element*> buttons) {
        for (Element* button : buttons) {
            EXPECT_TRUE(picture.Shows(*button)) << button->name;
            EXPECT_TRUE(picture.Shows(*button->Child(0))) << button->name << " caption";
        }
    }

private:
    bool ok = false;
};

/// A device language and window shape to draw the shell in, and the picture's name.
struct ShellPictureCase {
    const char* language;
    int32_t width;
    int32_t height;
    const char* name;
};

/// For each case: builds the shell, lets the menu open and its banner load, lets show bring up
/// and check the screen wanted, and saves the picture.
inline void SaveEachShellPicture(std::span<const ShellPictureCase> cases,
                                 const std::function<void(ShellPictures&)>& show) {
    for (const ShellPictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellPictures pictures(c.language, c.width, c.height);
        ASSERT_TRUE(pictures.Ok());
        pictures.runtime.Step(6);
        ASSERT_NO_FATAL_FAILURE(show(pictures));
        pictures.Save(c.name);
    }
}

}  // namespace bingo
