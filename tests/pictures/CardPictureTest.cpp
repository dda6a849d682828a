#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "layout/CardLayout.h"
#include "model/BingoCardData.h"
#include "play/BingoCard.h"
#include "play/ResourcesCtrl.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "tests/pictures/PictureCanvas.h"

namespace bingo {
namespace {

uint32_t Cells(std::initializer_list<int> cells) {
    uint32_t mask = 0;
    for (int c : cells) {
        mask |= 1u << c;
    }
    return mask;
}

BingoCardData Numbers(int card) {
    BingoCardData data;
    for (int i = 0; i < 15; ++i) {
        // Three ascending numbers per column, from the column's own range of 18.
        data.numbers[i] = static_cast<uint8_t>(18 * (i % 5) + 1 + (i / 5) * 5 + card);
    }
    return data;
}

// The play screen's card holder drawn with the generated sprites, on the full canvas and as
// a close-up of card 0.
class CardPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(picture.Open(runtime));
        runtime.SetFrameTime(0.0625f);

        picture.AddBackground(runtime.Root());
        resources.LoadAll(picture.Sprites());
        ASSERT_FALSE(resources.cardCell[2].Empty());
        holder = &BuildCardHolder(runtime.Root(), picture.Sprites());
        const int bets[] = {3, 5, 10, 1};
        for (int i = 0; i < 4; ++i) {
            Card(i).Init(resources, i);
            Card(i).ResetCard(Numbers(i).numbers, bets[i], i < 3);
        }
    }

    BingoCard& Card(int i) const { return *holder->Child(i)->FindObject<BingoCard>(); }

    // Writes the last frame, then a close-up of card 0 (the holder moved and enlarged).
    void Save(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(picture.Save(name));
        picture.SaveEnlarged(name + "_closeup", {holder}, 1.5f * kCardPitch * 3.0f, 0.0f, 3.0f);
    }

    HeadlessRuntime runtime;
    PictureCanvas picture;
    ResourcesCtrl resources;
    Element* holder = nullptr;
};

TEST_F(CardPictureTest, MarksGoodCellsAndPatternOverlays) {
    // Card 0: the top line paid; the middle line lacks cell 9 and the v lacks cell 12.
    Card(0).SetMask(0x01FF, Cells({9, 12}), 1u << 18, (1u << 17) | (1u << 14), 30, nullptr);
    // Card 1: a few marks and one good cell, no pattern yet.
    Card(1).SetMask(Cells({0, 6, 12, 13}), Cells({14}), 0, 1u << 10, 0, nullptr);
    runtime.Step(3);  // overlays on their second blink frame
    // A marked cell looks different from an open one (compared in a corner, clear of the
    // digits), and the numbers are drawn.
    const PictureCanvas::Rgb marked = picture.ColourAt(*Card(0).cellImage[0], -40.0f, -20.0f);
    const PictureCanvas::Rgb open = picture.ColourAt(*Card(1).cellImage[1], -40.0f, -20.0f);
    EXPECT_GT(marked.DistanceTo(open), 60);
    EXPECT_TRUE(picture.Shows(*Card(1).cellTxtNum[1]));
    Save("card_marks");
}

TEST_F(CardPictureTest, ExtraPhaseRedBlinkWithWinAmounts) {
    std::array<uint32_t, 15> wins{};
    wins[9] = 1500;
    wins[12] = 90;
    Card(0).SetMask(0x01FF, Cells({9, 12}), 1u << 18, (1u << 17) | (1u << 14), 30, &wins);
    std::array<uint32_t, 15> small{};
    small[14] = 25;
    Card(1).SetMask(Cells({0, 6, 12, 13}), Cells({14}), 0, 1u << 10, 0, &small);
    runtime.Step();  // the red frame
    // The cell that would win blinks apart from the marked ones, with its amount on it.
    EXPECT_GT(
        picture.ColourAt(*Card(0).cellImage[9]).DistanceTo(picture.ColourAt(*Card(0).cellImage[0])),
        60);
    EXPECT_TRUE(picture.Shows(*Card(0).cellTxtGood[9]));
    Save("card_extra_red");
}

}  // namespace
}  // namespace bingo
