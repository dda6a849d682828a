#include <gtest/gtest.h>

#include <array>
#include <string>

#include "layout/PanelLayout.h"
#include "model/Slot.h"
#include "play/MiniCtrl.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "tests/pictures/PictureCanvas.h"

namespace bingo {
namespace {

// The pattern panel drawn with the generated sprites, where it stands on the play screen
// and as a close-up.
class PanelPictureTest : public ::testing::Test {
protected:
    PanelPictureTest() : slot(Services{}) {}

    void SetUp() override {
        ASSERT_TRUE(picture.Open(runtime));

        picture.AddBackground(runtime.Root());
        mini = &BuildPatternPanel(runtime.Root(), picture.Sprites());
        ASSERT_FALSE(mini->goodsHolder->Child(0)->image->sprite.Empty());
        slot.data.bet = 10;
        mini->Init(slot);
        mini->UpdateBet();
    }

    // Writes the frame on the play screen, then the panel alone, enlarged, in the middle.
    void Save(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(picture.Save(name));
        picture.SaveEnlarged(name + "_closeup", {&mini->GetElement()}, 0.0f, 0.0f, 2.5f);
    }

    HeadlessRuntime runtime;
    Slot slot;
    PictureCanvas picture;
    MiniCtrl* mini = nullptr;
};

TEST_F(PanelPictureTest, PatternsAndValuesAtRest) {
    runtime.Step();
    // The lines thumbnail (its first pattern, the bottom line): its cells stand apart.
    constexpr int32_t kLine = SlotConf::KindCount - 1;
    const auto cell = [&](int32_t i) {
        return picture.ColourAt(*mini->cellImageList[kLine * MiniCtrl::kCellsPerMini + i]);
    };
    EXPECT_GT(cell(10).DistanceTo(cell(0)), 60);
    EXPECT_TRUE(picture.Shows(*mini->valueList[0]));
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
    // The full card's missing middle cell is lit red.
    const PictureCanvas::Rgb lit = picture.ColourAt(*mini->cellImageList[7]);
    EXPECT_GT(lit.r, lit.g + 100);
    EXPECT_GT(lit.r, lit.b + 100);
    Save("panel_lit");
}

}  // namespace
}  // namespace bingo
