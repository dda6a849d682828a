/*
 * Checks a panel of small prize diagrams with their values: twelve prizes of fifteen cells, filled
 * from one template cell and one template value. Init builds the elements and must come before the
 * other calls; SetGood turns one bit mask per prize into a list of lit entries, and the runtime's
 * frame steps then recolour the listed cells. A cell's entry is its prize times 15 plus its bit,
 * the numbering used in the expected values throughout.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "model/Slot.h"
#include "play/MiniCtrl.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

using Masks = std::array<uint32_t, MiniCtrl::kPrizeCount>;

// A panel with the two holders and their templates; the model only supplies the bet.
class MiniCtrlTest : public ::testing::Test {
protected:
    MiniCtrlTest() : slot(Services{}) {
        slot.data.bet = 1;
        panel = &rt.Root().AddChild("panel");
        goods = &panel->AddChild("goods");
        // Init takes the first child of each holder as its template, so the cell and the value
        // must be there before it runs.
        goods->AddChild("cell").image = Image{};
        values = &panel->AddChild("values");
        values->AddChild("value").text = Text{};
        mini = &panel->AddObject<MiniCtrl>();
        mini->goodsHolder = goods;
        mini->valuesHolder = values;
    }

    Color ColorOf(int32_t entry) const { return mini->cellImageList[entry]->image->color; }

    // With 0.2 s frames a blink step takes three frames: 0.2 + 0.2 is 0.4, not past it.
    void StepToNextBlink() {
        rt.SetFrameTime(0.2f);
        rt.Step(3);
    }

    // Owns the element tree; the raw pointers below lead into it and own nothing.
    HeadlessRuntime rt;
    Slot slot;
    Element* panel = nullptr;
    Element* goods = nullptr;
    Element* values = nullptr;
    MiniCtrl* mini = nullptr;
};

TEST_F(MiniCtrlTest, ThumbnailsShowTheFirstPatternOfEachPrizeKindInBlueOnWhite) {
    // Remembered before Init to show that the template itself becomes entry 0 and is not left over
    // beside 180 copies.
    const Element* templateCell = goods->Child(0);
    mini->Init(slot);
    ASSERT_EQ(goods->ChildCount(), 180);
    ASSERT_EQ(values->ChildCount(), 12);
    EXPECT_EQ(mini->cellImageList[0], templateCell);
    EXPECT_EQ(mini->valueList[0], values->Child(0));

    // Bit i is cell i, five to a row from the top: 0x7C00 has bits 10 to 14, the bottom row.
    const Masks shown = {0x7FFF, 0x7E3F, 0x7D5F, 0x5775, 0x7FE0, 0x4775,
                         0x394E, 0x5555, 0x115F, 0x13E4, 0x1151, 0x7C00};
    const float cellX[] = {-126.0f, -38.0f, 50.0f};
    const float cellY[] = {125.0f, 46.0f, -33.0f, -112.0f};
    const float valueX[] = {-95.0f, -7.0f, 81.0f};
    const float valueY[] = {76.0f, -3.0f, -82.0f, -161.0f};
    std::set<const Element*> cells;
    for (int32_t p = 0; p < 12; ++p) {
        SCOPED_TRACE(p);
        for (int32_t i = 0; i < 15; ++i) {
            const int32_t entry = p * 15 + i;
            const bool inPattern = ((shown[p] >> i) & 1u) != 0;
            const Element* cell = mini->cellImageList[entry];
            ASSERT_NE(cell, nullptr);
            cells.insert(cell);
            EXPECT_EQ(cell->Parent(), goods);
            EXPECT_EQ(mini->cellColorList[entry], inPattern) << "cell " << i;
            EXPECT_EQ(ColorOf(entry), inPattern ? kBlue : kWhite) << "cell " << i;
            // For entry 172, prize 11 and bit 7, the diagram is in column 2, row 3 and the cell in
            // column 2, row 1: x = 50 + 30 = 80, y = -112 - 15 = -127.
            const Vec3 at{cellX[p % 3] + 15.0f * static_cast<float>(i % 5),
                          cellY[p / 3] - 15.0f * static_cast<float>(i / 5), 0.0f};
            EXPECT_EQ(cell->position, at) << "cell " << i;
        }
        const Vec3 valueAt{valueX[p % 3], valueY[p / 3], 0.0f};
        EXPECT_EQ(mini->valueList[p]->position, valueAt);
    }
    // A set drops duplicates, so 180 means that no two entries share an element.
    EXPECT_EQ(cells.size(), 180u);
}

TEST_F(MiniCtrlTest, ValuesArePayTableTimesTheBet) {
    struct Case {
        uint8_t bet;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {1, {"1500", "750", "500", "200", "100", "100", "40", "40", "10", "8", "3", "3"}},
        {10,
         {"15000", "7500", "5000", "2000", "1000", "1000", "400", "400", "100", "80", "30", "30"}},
    };
    mini->Init(slot);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bet));
        slot.data.bet = c.bet;
        // Init ran once before the loop, so the new bet must reach the texts through this call:
        // 1500 at bet 1 becomes 15000 at bet 10.
        mini->UpdateBet();
        std::vector<std::string> shown;
        for (const Element* value : mini->valueList) {
            shown.push_back(value->text->text);
        }
        EXPECT_EQ(shown, c.values);
    }
}

TEST_F(MiniCtrlTest, ListsLitCellsByPrizeKindThenBit) {
    mini->Init(slot);
    Masks masks{};
    masks[2] = 0x3;
    masks[11] = 1u << 7;
    masks[0] = 1u << 14;
    mini->SetGood(masks);
    ASSERT_EQ(mini->miniCount, 4);
    const std::vector<int32_t> listed(mini->cellGoodList.begin(), mini->cellGoodList.begin() + 4);
    // The order in which the masks were assigned does not count: 0 * 15 + 14, 2 * 15 + 0, 2 * 15 +
    // 1 and 11 * 15 + 7.
    EXPECT_EQ(listed, (std::vector<int32_t>{14, 30, 31, 172}));
    // Listing paints nothing: the next blink step does.
    EXPECT_EQ(ColorOf(172), kWhite);  // the middle cell, outside the bottom-line pattern
    EXPECT_EQ(ColorOf(14), kBlue);
}

TEST_F(MiniCtrlTest, LitCellsAlternateRedAndBaseEveryFourTenths) {
    mini->Init(slot);
    Masks masks{};
    masks[11] = 1u << 7;  // entry 172, white at rest
    masks[10] = 1u << 0;  // entry 150, blue at rest
    mini->SetGood(masks);
    rt.SetFrameTime(0.2f);
    std::vector<Color> cell172;
    std::vector<Color> cell150;
    for (int32_t frame = 1; frame <= 9; ++frame) {
        // Colours are read after each step, so a repaint shows in its own frame: red from frame 6
        // to 8, base again at 9.
        rt.Step();
        cell172.push_back(ColorOf(172));
        cell150.push_back(ColorOf(150));
    }
    // Steps at frames 3, 6 and 9; the blink phase starts with the base colour.
    const Color w = kWhite;
    const Color b = kBlue;
    const Color r = kRed;
    EXPECT_EQ(cell172, (std::vector<Color>{w, w, w, w, w, r, r, r, w}));
    EXPECT_EQ(cell150, (std::vector<Color>{b, b, b, b, b, r, r, r, b}));
    EXPECT_EQ(ColorOf(171), kWhite);  // unlisted cells never change
}

TEST_F(MiniCtrlTest, InCalmModeLitCellsStayRedFromTheirFirstStep) {
    mini->Init(slot);
    mini->calm = true;
    Masks masks{};
    masks[10] = 1u << 0;  // entry 150, blue at rest
    mini->SetGood(masks);
    rt.SetFrameTime(0.2f);
    // Reaches the first repaint; the twelve frames after it contain four more, during which plain
    // blinking would have returned to the base colour.
    rt.Step(3);
    for (int32_t frame = 0; frame < 12; ++frame) {
        rt.Step();
        ASSERT_EQ(ColorOf(150), kRed) << frame;
    }
}

TEST_F(MiniCtrlTest, ZeroMasksUnlightAtOnceAndLeaveNothingBlinking) {
    mini->Init(slot);
    Masks masks{};
    masks[4] = 0x5;  // entries 60 and 62, top row, outside the middle-and-bottom pattern
    mini->SetGood(masks);
    StepToNextBlink();
    StepToNextBlink();
    ASSERT_EQ(ColorOf(60), kRed);
    ASSERT_EQ(ColorOf(62), kRed);

    mini->SetGood(Masks{});
    EXPECT_EQ(mini->miniCount, 0);
    EXPECT_EQ(ColorOf(60), kWhite);
    EXPECT_EQ(ColorOf(62), kWhite);
    for (int32_t n = 0; n < 4; ++n) {
        StepToNextBlink();
        EXPECT_EQ(ColorOf(60), kWhite);
    }
}

TEST_F(MiniCtrlTest, StayOnPaintsLitCellsRedAtEveryStepEvenAfterClearGood) {
    mini->Init(slot);
    Masks masks{};
    masks[11] = 1u << 7;
    mini->SetGood(masks);
    mini->SetStayOn(true);
    for (int32_t n = 0; n < 3; ++n) {
        StepToNextBlink();
        EXPECT_EQ(ColorOf(172), kRed) << "step " << n;
    }
    // A bet change after the hand: the cell rests white, then turns red at the next step.
    slot.data.bet = 2;
    // Repaints the cells at rest but keeps the list and the stay-on flag, so the red comes back
    // without another SetGood.
    mini->UpdateBet();
    EXPECT_EQ(ColorOf(172), kWhite);
    EXPECT_EQ(mini->miniCount, 1);
    EXPECT_TRUE(mini->stayOn);
    rt.SetFrameTime(0.2f);
    rt.Step(2);
    EXPECT_EQ(ColorOf(172), kWhite);
    rt.Step();
    EXPECT_EQ(ColorOf(172), kRed);

    // A new hand: stay-on cleared, the blink resumes.
    mini->SetStayOn(false);
    mini->ClearGood();
    StepToNextBlink();
    // Which colour comes first is left open; the two steps only have to differ. That they do also
    // shows that ClearGood kept the cell listed.
    const Color first = ColorOf(172);
    StepToNextBlink();
    EXPECT_NE(ColorOf(172), first);
}

TEST_F(MiniCtrlTest, WithoutTemplatesNothingIsBuiltAndNothingBreaks) {
    Element& bare = rt.Root().AddChild("bare");
    MiniCtrl& empty = bare.AddObject<MiniCtrl>();
    empty.goodsHolder = &bare.AddChild("goods");
    empty.valuesHolder = &bare.AddChild("values");
    empty.Init(slot);
    empty.UpdateBet();
    Masks masks{};
    masks[0] = 0x7FFF;
    empty.SetGood(masks);
    rt.SetFrameTime(0.5f);
    // Each 0.5 s frame is longer than the 0.4 s interval, so blink steps run over listed entries
    // whose cells are null.
    rt.Step(4);
    EXPECT_EQ(empty.goodsHolder->ChildCount(), 0);
    EXPECT_EQ(empty.valuesHolder->ChildCount(), 0);
    EXPECT_EQ(empty.valueList[0], nullptr);
    EXPECT_EQ(empty.cellImageList[0], nullptr);
    // The list is made from the masks alone: the fifteen set bits count even without cells.
    EXPECT_EQ(empty.miniCount, 15);
}

TEST_F(MiniCtrlTest, ACloneRecoloursItsOwnCells) {
    mini->Init(slot);
    Element& copy = panel->CloneInto(rt.Root());
    auto* twin = copy.FindObject<MiniCtrl>();
    ASSERT_NE(twin, nullptr);
    // The pointers of the copied object must lead to the copy's own children, or the twin would
    // paint the original's cells.
    EXPECT_EQ(twin->goodsHolder, copy.Child(0));
    EXPECT_EQ(twin->valuesHolder, copy.Child(1));
    EXPECT_EQ(twin->cellImageList[179], copy.Child(0)->Child(179));
    EXPECT_EQ(twin->valueList[11], copy.Child(1)->Child(11));
    twin->cellImageList[5]->image->color = kRed;
    EXPECT_EQ(ColorOf(5), kBlue);
}

}  // namespace
}  // namespace bingo
