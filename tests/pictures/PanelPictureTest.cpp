#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "layout/PanelLayout.h"
#include "model/Slot.h"
#include "play/MiniCtrl.h"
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

// The pattern panel drawn with the generated sprites, where it stands on the play screen
// and as a close-up.
class PanelPictureTest : public ::testing::Test {
protected:
    PanelPictureTest() : slot(Services{}) {}

    void SetUp() override {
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

        Element& back = runtime.Root().AddChild("background");
        back.image = Image{sprites->Load("background"), Color{}};
        back.SetSize(1920.0f, 1080.0f);
        mini = &BuildPatternPanel(runtime.Root(), *sprites);
        ASSERT_FALSE(mini->goodsHolder->Child(0)->image->sprite.Empty());
        slot.data.bet = 10;
        mini->Init(slot);
        mini->UpdateBet();
    }

    // Writes the frame on the play screen, then the panel alone, enlarged, in the middle.
    void Save(const std::string& name) {
        std::string error;
        const auto full = folder / (name + ".png");
        ASSERT_TRUE(canvas->SavePng(full.string(), &error)) << error;
        EXPECT_GT(std::filesystem::file_size(full), 10000u);

        Element& e = mini->GetElement();
        const Vec3 position = e.position;
        e.SetPosition(0.0f, 0.0f);
        e.SetScale(2.5f, 2.5f);
        runtime.GetStage().Frame(0.0f);
        const auto close = folder / (name + "_closeup.png");
        ASSERT_TRUE(canvas->SavePng(close.string(), &error)) << error;
        EXPECT_GT(std::filesystem::file_size(close), 10000u);
        e.position = position;
        e.SetScale(1.0f, 1.0f);
    }

    HeadlessRuntime runtime;
    Slot slot;
    std::filesystem::path folder;
    std::unique_ptr<SdlSpriteCatalog> sprites;
    std::unique_ptr<SoftwareCanvas> canvas;
    MiniCtrl* mini = nullptr;
};

TEST_F(PanelPictureTest, PatternsAndValuesAtRest) {
    runtime.Step();
    Save("panel_rest");
}

TEST_F(PanelPictureTest, CellsOneBallShortLitRed) {
    std::array<uint32_t, MiniCtrl::kPrizeCount> good{};
    good[0] = 1u << 7;                 // the full card lacks the middle cell
    good[3] = (1u << 2) | (1u << 12);  // MW, two ways
    good[8] = 1u << 6;                 // tri
    good[11] = (1u << 5) | (1u << 9);  // lines: cells of other rows than the one shown
    mini->SetGood(good);
    mini->SetStayOn(true);
    runtime.SetFrameTime(0.5f);
    runtime.Step();
    Save("panel_lit");
}

}  // namespace
}  // namespace bingo
