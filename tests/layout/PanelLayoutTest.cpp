/*
 * Builds the pattern panel in a headless runtime and checks it in two states. Straight after
 * building, the holders contain one template each and the controller has no slot; after Init and
 * UpdateBet the full lists of cells and prize values exist and are measured against the panel
 * frame and against each other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "layout/PanelLayout.h"
#include "model/Slot.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

class PanelLayoutTest : public ::testing::Test {
protected:
    PanelLayoutTest() : slot(Services{}) {
        rt.Sprites().SetEveryNameExists(true);
        // The bet is fixed so that the prize texts are known: at 10 the first value must read
        // 15000.
        slot.data.bet = 10;
    }

    HeadlessRuntime rt;
    Slot slot;
};

TEST_F(PanelLayoutTest, AssignsTheHoldersWithTheirTemplates) {
    MiniCtrl& mini = BuildPatternPanel(rt.Root(), rt.Catalog());
    const Element& panel = mini.GetElement();
    EXPECT_EQ(panel.Parent(), &rt.Root());
    EXPECT_EQ(rt.Sprites().NameOf(panel.image->sprite), "panel_bg");
    EXPECT_EQ(mini.goodsHolder, panel.Child(1));
    EXPECT_EQ(mini.valuesHolder, panel.Child(2));
    EXPECT_EQ(panel.Child(0)->ChildCount(), MiniCtrl::kPrizeCount);  // a plate a thumbnail
    ASSERT_EQ(mini.goodsHolder->ChildCount(), 1);
    ASSERT_EQ(mini.valuesHolder->ChildCount(), 1);
    const Element& cell = *mini.goodsHolder->Child(0);
    ASSERT_TRUE(cell.image);
    EXPECT_EQ(rt.Sprites().NameOf(cell.image->sprite), "mini_cell");
    EXPECT_TRUE(mini.valuesHolder->Child(0)->text);
    EXPECT_EQ(mini.slot, nullptr);  // the play controller initialises it
}

TEST_F(PanelLayoutTest, ThumbnailsAndValuesFitInsideTheFrameWithoutOverlapping) {
    MiniCtrl& mini = BuildPatternPanel(rt.Root(), rt.Catalog());
    // The builder leaves a single template cell and value, so the lists measured below need Init
    // and UpdateBet to have run.
    mini.Init(slot);
    mini.UpdateBet();
    const Element& panel = mini.GetElement();
    EXPECT_LE(std::abs(panel.position.x) + panel.size.x / 2.0f, 960.0f);
    EXPECT_LE(std::abs(panel.position.y) + panel.size.y / 2.0f, 540.0f);

    // Extents in panel units, taking the holders' offset and scale.
    const auto inside = [&](const Element& e) {
        const Element& holder = *e.Parent();
        // With a holder at x 100 and scale 2, a cell at 10 that is 14 wide has its centre at 120
        // and its right edge at 134. This works for elements whose holder is a direct child of the
        // panel.
        const float x = holder.position.x + holder.scale.x * e.position.x;
        const float y = holder.position.y + holder.scale.y * e.position.y;
        return std::abs(x) + holder.scale.x * e.size.x / 2.0f <= panel.size.x / 2.0f &&
               std::abs(y) + holder.scale.y * e.size.y / 2.0f <= panel.size.y / 2.0f;
    };
    for (int32_t p = 0; p < MiniCtrl::kPrizeCount; ++p) {
        EXPECT_TRUE(inside(*panel.Child(0)->Child(p))) << "plate " << p;
    }
    for (const Element* cell : mini.cellImageList) {
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(inside(*cell)) << cell->position.x << ", " << cell->position.y;
        // Cells stand on a 15-unit pitch: they must not touch.
        EXPECT_LT(cell->size.x, 15.0f);
    }
    for (int32_t p = 0; p < MiniCtrl::kPrizeCount; ++p) {
        const Element& value = *mini.valueList[p];
        EXPECT_TRUE(inside(value)) << p;
        EXPECT_LE(value.size.x, 88.0f);  // the column pitch
        // The value stands below its thumbnail's bottom row.
        const Element& bottomCell = *mini.cellImageList[p * 15 + 12];
        EXPECT_LT(value.position.y + value.size.y / 2.0f,
                  bottomCell.position.y - bottomCell.size.y / 2.0f);
    }
    EXPECT_EQ(HeadlessRuntime::TextOf(*mini.valueList[0]), "15000");
}

}  // namespace
}  // namespace bingo
