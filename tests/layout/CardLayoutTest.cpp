/*
 * Builds the holder with its four bingo cards in a headless runtime and checks it in three stages:
 * the references and templates as built, the place of the cards on the screen, and the repainting
 * after Init, ResetCard and SetMask. The fixture loads the sprites and builds the holder before
 * each test, so no test sees cards changed by another.
 */
#include <gtest/gtest.h>

#include <array>

#include "layout/CardLayout.h"
#include "model/BingoCardData.h"
#include "play/BingoCard.h"
#include "play/ResourcesCtrl.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

// True when e lies in the subtree of root.
bool Inside(const Element* e, const Element& root) {
    // Starts at e itself, so root counts as lying in its own subtree, and a null e gives false.
    for (; e != nullptr; e = e->Parent()) {
        if (e == &root) {
            return true;
        }
    }
    return false;
}

class CardLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before LoadAll and BuildCardHolder use the catalog, so that sprite names resolve in
        // both.
        runtime.Sprites().SetEveryNameExists(true);
        resources.LoadAll(runtime.Catalog());
        holder = &BuildCardHolder(runtime.Root(), runtime.Catalog());
    }

    // Dereferences without a check, so it needs a BingoCard in slot i; the wiring test asserts
    // that for all four slots.
    BingoCard& CardAt(int i) const { return *holder->Child(i)->FindObject<BingoCard>(); }

    HeadlessRuntime runtime;
    ResourcesCtrl resources;
    Element* holder = nullptr;
};

TEST_F(CardLayoutTest, HolderHasFourCardViewsEachWiredToItsOwnSubtree) {
    ASSERT_EQ(holder->ChildCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Element& root = *holder->Child(i);
        const BingoCard* card = root.FindObject<BingoCard>();
        ASSERT_NE(card, nullptr);
        for (const Element* ref : {card->cardImage, card->numberHolder, card->linesHolder,
                                   card->txtBetValue, card->txtPrizeValue}) {
            ASSERT_NE(ref, nullptr);
            EXPECT_TRUE(Inside(ref, root));
        }
        EXPECT_TRUE(card->cardImage->image.has_value());
        EXPECT_TRUE(card->txtBetValue->text.has_value());
        EXPECT_TRUE(card->txtPrizeValue->text.has_value());
        EXPECT_FALSE(resources.cardCell[0].Empty());

        // The template cell: an image with number text, overlay image, win text.
        ASSERT_EQ(card->numberHolder->ChildCount(), 1);
        const Element& cell = *card->numberHolder->Child(0);
        EXPECT_TRUE(cell.image.has_value());
        ASSERT_EQ(cell.ChildCount(), 3);
        EXPECT_TRUE(cell.Child(0)->text.has_value());
        EXPECT_TRUE(cell.Child(1)->image.has_value());
        EXPECT_FALSE(cell.Child(1)->image->sprite.Empty());  // shown before the first blink
        EXPECT_FALSE(cell.Child(1)->IsShown());
        EXPECT_TRUE(cell.Child(2)->text.has_value());

        ASSERT_EQ(card->linesHolder->ChildCount(), 1);
        EXPECT_TRUE(card->linesHolder->Child(0)->image.has_value());
        EXPECT_FALSE(card->linesHolder->Child(0)->IsShown());
    }
}

TEST_F(CardLayoutTest, CardsStandLeftToRightInsideTheScreenWithoutOverlapping) {
    Stage& stage = runtime.GetStage();
    // Turns card units into pixels: the stage scale times the scale of the holder in which the
    // cards hang.
    const float scale = stage.Scale() * kCardHolderScale;
    float lastRight = 0.0f;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Vec2 centre = stage.PixelPosition(*holder->Child(i));
        const float left = centre.x - kCardWidth * scale / 2.0f;
        const float right = centre.x + kCardWidth * scale / 2.0f;
        // Comparing with the previous card alone is enough, since each right edge becomes the
        // limit for the next left edge. Cards may touch but not overlap.
        EXPECT_GE(left, i == 0 ? 0.0f : lastRight);
        EXPECT_LE(right, 1920.0f);
        EXPECT_GE(centre.y - kCardHeight * scale / 2.0f, 540.0f);  // the lower half
        EXPECT_LE(centre.y + kCardHeight * scale / 2.0f, 1080.0f);
        lastRight = right;
    }
}

TEST_F(CardLayoutTest, InitialisedCardsRepaintIndependently) {
    BingoCardData data;
    for (int c = 0; c < 15; ++c) {
        data.numbers[c] = static_cast<uint8_t>(c + 1);
    }
    for (int i = 0; i < 4; ++i) {
        CardAt(i).Init(resources, i);
        // Cards 0 and 1 are dealt open, cards 2 and 3 closed, all with the numbers 1 to 15.
        CardAt(i).ResetCard(data.numbers, 1, i < 2);
    }
    // Bit 0 of the first mask marks cell 0, bit 1 of the second (value 2) shows the win overlay of
    // cell 1, and bit 0 of the third shows the first line; 40 is the prize. Only card 1 gets this
    // call, so a change on another card means that they share state.
    CardAt(1).SetMask(1u, 2u, 1u, 0, 40, nullptr);
    runtime.Step(12);

    const Sprite marked = resources.cardCell[1];
    EXPECT_EQ(CardAt(1).cellImage[0]->image->sprite, marked);
    EXPECT_EQ(CardAt(1).txtPrizeValue->text->text, "40");
    EXPECT_TRUE(CardAt(1).cellGood[1]->IsShown());
    EXPECT_TRUE(CardAt(1).linesHolder->Child(0)->IsShown());
    for (int i : {0, 2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_NE(CardAt(i).cellImage[0]->image->sprite, marked);
        EXPECT_EQ(CardAt(i).txtPrizeValue->text->text, "");
        EXPECT_FALSE(CardAt(i).cellGood[1]->IsShown());
        EXPECT_EQ(CardAt(i).numberHolder->ChildCount(), 15);
        // The closed cards 2 and 3 must hold their numbers as well; whether a number is drawn is
        // checked apart with Visible.
        EXPECT_EQ(HeadlessRuntime::TextOf(*CardAt(i).cellTxtNum[14]), "15");
    }
    EXPECT_TRUE(HeadlessRuntime::Visible(*CardAt(1).cellTxtNum[0]));
    EXPECT_FALSE(HeadlessRuntime::Visible(*CardAt(2).cellTxtNum[0]));
    EXPECT_TRUE(HeadlessRuntime::Visible(*holder->Child(2)));  // the closed slot stays marked
}

}  // namespace
}  // namespace bingo
