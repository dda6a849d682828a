#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "layout/DisplayLayout.h"
#include "platform/DeviceLanguage.h"
#include "platform/FixedLanguage.h"
#include "play/BigDisplayCtrl.h"
#include "play/ResourcesCtrl.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/sdl/FontFiles.h"
#include "runtime/sdl/SdlSpriteCatalog.h"
#include "runtime/sdl/SdlSystem.h"
#include "runtime/sdl/SoftwareCanvas.h"

namespace bingo {
namespace {

bool StartSdl() {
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

// The big display drawn with the generated sprites, where it stands on the play screen and
// as a close-up.
class DisplayPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetCurrentDeviceLanguage(&english);
        ASSERT_TRUE(StartSdl());
        folder = std::filesystem::path(BINGO_PICTURE_DIR);
        std::filesystem::create_directories(folder);
        std::string error;
        auto found = FindFontFiles("", &error);
        ASSERT_TRUE(found.has_value()) << error;
        sprites = std::make_unique<SdlSpriteCatalog>(std::string(BINGO_ASSET_DIR) + "/sprites");
        canvas = SoftwareCanvas::Create(1920, 1080, *sprites, *found, &error);
        ASSERT_NE(canvas, nullptr) << error;
        canvas->Attach(runtime.GetStage());
        runtime.UseCatalog(sprites.get());
        runtime.SetFrameTime(0.0625f);

        Element& back = runtime.Root().AddChild("background");
        back.image = Image{sprites->Load("background"), Color{}};
        back.SetSize(1920.0f, 1080.0f);
        resources.LoadAll(*sprites);
        ASSERT_FALSE(resources.ballBig[3].Empty());
        ASSERT_FALSE(resources.scretch[0].Empty());
        ASSERT_FALSE(resources.extraPrice[1].Empty());
        display = &BuildBigDisplay(runtime.Root(), *sprites);
        display->Init(resources);
        display->SetBolin();
    }

    // Writes the frame on the play screen, then the display alone, doubled, in the middle.
    void Save(const std::string& name, bool alsoInPlace = false) {
        std::string error;
        Element& e = display->GetElement();
        if (alsoInPlace) {
            runtime.GetStage().Frame(0.0f);
            const auto full = folder / (name + ".png");
            ASSERT_TRUE(canvas->SavePng(full.string(), &error)) << error;
            EXPECT_GT(std::filesystem::file_size(full), 10000u);
        }
        const Vec3 position = e.position;
        e.SetPosition(0.0f, 0.0f);
        e.SetScale(2.0f, 2.0f);
        runtime.GetStage().Frame(0.0f);
        const auto close = folder / (name + "_closeup.png");
        ASSERT_TRUE(canvas->SavePng(close.string(), &error)) << error;
        EXPECT_GT(std::filesystem::file_size(close), 10000u);
        e.position = position;
        e.SetScale(1.0f, 1.0f);
    }

    void TearDown() override { SetCurrentDeviceLanguage(nullptr); }

    FixedLanguage english{"en"};
    HeadlessRuntime runtime;
    std::filesystem::path folder;
    std::unique_ptr<SdlSpriteCatalog> sprites;
    std::unique_ptr<SoftwareCanvas> canvas;
    ResourcesCtrl resources;
    BigDisplayCtrl* display = nullptr;
};

TEST_F(DisplayPictureTest, IdleAnimationWithPressPlay) {
    runtime.Step();
    Save("display_idle", true);
    runtime.SetFrameTime(0.7f);
    runtime.Step(4);  // step 5: the animation's second frame
    Save("display_idle_frame1");
}

TEST_F(DisplayPictureTest, BigBallsWithTheirNumbersAndPay) {
    display->SetDroping();
    display->SetBigBall(7, -1);
    runtime.Step();
    Save("display_ball_07");
    display->SetBigBall(28, -1);
    display->SetPay(1500);
    runtime.Step();
    Save("display_ball_28_pay");
}

TEST_F(DisplayPictureTest, ScratchCoverOverTheBall) {
    display->SetDroping();
    display->SetBigBall(64, 0);
    runtime.Step();
    Save("display_scratch_0");
    display->SetBigBall(64, 4);
    runtime.Step();
    Save("display_scratch_4");
}

TEST_F(DisplayPictureTest, PricedAndFreeExtraBall) {
    display->SetExtraPrice(25);
    runtime.Step();
    Save("display_price_25", true);
    display->SetExtraPrice(0);
    runtime.SetFrameTime(0.7f);
    runtime.Step();  // one blink step: the price turns green or white
    Save(display->ctrlPos == 0 ? "display_price_free_green" : "display_price_free_white");
    runtime.Step();
    Save(display->ctrlPos == 0 ? "display_price_free_green" : "display_price_free_white");
}

}  // namespace
}  // namespace bingo
