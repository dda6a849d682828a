#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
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
#include "runtime/ads/StandInAdNetwork.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/sdl/FontFiles.h"
#include "runtime/sdl/SdlSpriteCatalog.h"
#include "runtime/sdl/SdlSystem.h"
#include "runtime/sdl/SoftwareCanvas.h"
#include "shell/ScreenRatio.h"

namespace bingo {

inline bool StartShellPictureSdl() {
    static std::unique_ptr<SdlSystem> system = [] {
        std::string error;
        auto started = SdlSystem::Start({false, false}, &error);
        if (started == nullptr) {
            ADD_FAILURE() << error;
        }
        return started;
    }();
    return system != nullptr;
}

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
        SetCurrentDeviceLanguage(&language);
        if (!StartShellPictureSdl()) {
            return;
        }
        folder = std::filesystem::path(BINGO_PICTURE_DIR);
        std::filesystem::create_directories(folder);
        std::string error;
        auto fonts = FindFontFiles("", &error);
        if (!fonts) {
            ADD_FAILURE() << error;
            return;
        }
        sprites = std::make_unique<SdlSpriteCatalog>(std::string(BINGO_ASSET_DIR) + "/sprites");
        canvas = SoftwareCanvas::Create(width, height, *sprites, *fonts, &error);
        if (canvas == nullptr) {
            ADD_FAILURE() << error;
            return;
        }
        canvas->Attach(runtime.GetStage());
        runtime.UseCatalog(sprites.get());

        Element& holder = runtime.Root().AddChild("screens");
        holder.SetSize(1920.0f, 1080.0f);
        ScreenRatio& ratio = holder.AddObject<ScreenRatio>(log);
        ratio.scaler = &runtime.GetStage().Scaler();
        menu = BuildMenuScreen(holder, *sprites, ShellSettings{}, &web, &log);
        Element& play = AddShellScreenRoot(holder, *sprites, "screenMainGame");
        help = BuildHelpScreen(holder, *sprites, *menu.mainCtrl);
        credit = BuildCreditScreen(holder, *sprites, *menu.mainCtrl);
        StandInAdSettings adTimes;
        adTimes.loadDelay = 0.25f;
        ads = std::make_unique<StandInAdNetwork>(runtime.GetStage(), adTimes, sprites.get());
        admob = &runtime.Root().AddChild("admob").AddObject<MyAdMob>(*ads, services);
        audio = &runtime.Root().AddChild("audio").AddObject<AudioCtrl>();
        ConnectShellScreens(*menu.mainCtrl, *help.helpCtrl, play, game, *admob, *audio);
        ok = true;
    }
    ~ShellPictures() { SetCurrentDeviceLanguage(nullptr); }

    bool Ok() const { return ok; }
    MainCtrl& Main() { return *menu.mainCtrl; }
    Slot& GameSlot() { return game.GetSlot(); }

    /// Draws a frame and writes it as name.png.
    void Save(const std::string& name) {
        runtime.Step();
        std::string error;
        const auto path = folder / (name + ".png");
        ASSERT_TRUE(canvas->SavePng(path.string(), &error)) << error;
        EXPECT_GT(std::filesystem::file_size(path), 20000u);
    }

    ManualClock clock{1'700'000'000};
    CapturedLog log;
    MemoryPreferenceStore store;
    XoshiroRandom random{5};
    Services services{&random, &store, &clock, &log};
    FixedLanguage language;
    RecordingWebOpener web;
    HeadlessRuntime runtime;
    std::unique_ptr<SdlSpriteCatalog> sprites;
    std::unique_ptr<SoftwareCanvas> canvas;
    std::unique_ptr<StandInAdNetwork> ads;
    GameCtrl game;
    MyAdMob* admob = nullptr;
    AudioCtrl* audio = nullptr;
    MenuScreen menu;
    HelpScreen help;
    CreditScreen credit;
    std::filesystem::path folder;

private:
    bool ok = false;
};

}  // namespace bingo
