/*
 * Checks the card view against a headless stage: a small element tree is built by hand, the view
 * is driven through its calls, and the sprites, texts and visibility it leaves behind are read
 * back. The usual order is Init, which fills the cell pointers, then ResetCard for a new hand,
 * then SetMask after a ball. SetMask paints marked and good cells and chooses one of two blinks,
 * which advance only as the runtime steps frames. Passing win amounts selects the red cell blink;
 * a null pointer selects the overlay blink.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "model/BingoCardData.h"
#include "play/BingoCard.h"
#include "play/ResourcesCtrl.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Exact in binary, so step lengths of 0.15 s and 0.35 s fall between frames 2|3 and 5|6.
constexpr float kFrame = 0.0625f;

// The numbers run row by row, five to a row, so index 5 (the 9) is the first cell of the second
// row.
BingoCardData SampleCard() {
    return {{{3, 20, 40, 56, 74, 9, 27, 45, 61, 80, 15, 33, 52, 70, 88}}};
}

// Builds a mask in which bit i stands for cell i: Cells({3, 4, 9}) is 8 + 16 + 512 = 536.
// Repeating a cell changes nothing because the bits are ORed; an index must stay below 32 for the
// shift to be defined.
uint32_t Cells(std::initializer_list<int> cells) {
    uint32_t mask = 0;
    for (int c : cells) {
        mask |= 1u << c;
    }
    return mask;
}

// A card subtree as small as the view accepts: the card image holding a number holder with
// a template cell, a lines holder with a template overlay, and the two texts.
class BingoCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.SetFrameTime(kFrame);
        // The catalog has to accept names before LoadAll runs, as the resources take their sprites
        // from it.
        sprites.SetEveryNameExists(true);
        resources.LoadAll(sprites);
        card = &BuildCard(runtime.Root());
    }

    // Child order is part of the contract here: the tests expect number, good and win as children
    // 0, 1 and 2 of a cell, and the card image as child 0 of the root. Adding an element ahead of
    // one of these breaks those lookups.
    BingoCard& BuildCard(Element& parent) {
        Element& root = parent.AddChild("card");
        Element& image = root.AddChild("cardImage");
        image.image = Image{};
        Element& numbers = image.AddChild("numbers");
        Element& cell = numbers.AddChild("cell");
        cell.image = Image{};
        cell.AddChild("number").text = Text{};
        Element& good = cell.AddChild("good");
        good.image = Image{sprites.Load("good1"), kWhite};  // the first blink frame
        good.Hide();
        cell.AddChild("win").text = Text{};
        Element& lines = image.AddChild("lines");
        lines.AddChild("line").image = Image{};
        Element& bet = image.AddChild("bet");
        bet.text = Text{};
        Element& prize = image.AddChild("prize");
        prize.text = Text{};

        BingoCard& view = root.AddObject<BingoCard>();
        view.cardImage = &image;
        view.numberHolder = &numbers;
        view.linesHolder = &lines;
        view.txtBetValue = &bet;
        view.txtPrizeValue = &prize;
        return view;
    }

    // Init has to come first, since ResetCard writes through the cell pointers that Init collects.
    // The defaults give an open card at bet 1.
    void InitAndReset(int bet = 1, bool open = true) {
        card->Init(resources, 2);
        card->ResetCard(SampleCard().numbers, bet, open);
    }

    // Dereferences the element and its image unchecked, so the cell helpers below are usable only
    // after an Init that found a template cell; without one the pointers are null.
    std::string SpriteOf(const Element* e) const { return sprites.NameOf(e->image->sprite); }
    std::string Background(int cell) const { return SpriteOf(card->cellImage[cell]); }
    std::string OverlayFrame(int cell) const { return SpriteOf(card->cellGood[cell]); }
    bool OverlayShown(int cell) const { return card->cellGood[cell]->IsShown(); }
    std::string Number(int cell) const { return card->cellTxtNum[cell]->text->text; }
    Color NumberColor(int cell) const { return card->cellTxtNum[cell]->text->color; }
    std::string Win(int cell) const { return card->cellTxtGood[cell]->text->text; }
    std::string PrizeText() const { return card->txtPrizeValue->text->text; }

    // The shown overlays, in child order, by sprite name.
    std::vector<std::string> ShownLines() const {
        std::vector<std::string> names;
        for (int32_t k = 0; k < card->linesHolder->ChildCount(); ++k) {
            const Element* overlay = card->linesHolder->Child(k);
            // The image test must precede SpriteOf, because one test strips the image from an
            // overlay and SpriteOf would then read an empty optional.
            if (overlay->IsShown() && overlay->image) {
                names.push_back(SpriteOf(overlay));
            }
        }
        return names;
    }

    HeadlessRuntime runtime;
    // Bound to a part of runtime, so it must stay declared after it: members are initialised in
    // declaration order.
    HeadlessSpriteCatalog& sprites = runtime.Sprites();
    ResourcesCtrl resources;
    BingoCard* card = nullptr;
};

TEST_F(BingoCardTest, InitMakesFifteenCellsOnTheGridFromTheTemplate) {
    // Taken before Init so that the check below can show the template itself becoming cell 0, with
    // only the other fourteen being added.
    Element* tmpl = card->numberHolder->Child(0);
    card->Init(resources, 3);
    EXPECT_EQ(card->id, 3);
    EXPECT_EQ(card->resources, &resources);
    ASSERT_EQ(card->numberHolder->ChildCount(), 15);
    EXPECT_EQ(card->cellImage[0], tmpl);

    struct Place {
        int cell;
        float x;
        float y;
    };
    // Columns are 109 apart and rows 67 apart, starting from (-219, 54). Cell 7 is row 1, column
    // 2: x = -219 + 2 * 109 = -1 and y = 54 - 67 = -13.
    const Place places[] = {{0, -219, 54}, {1, -110, 54},   {4, 217, 54},  {7, -1, -13},
                            {9, 217, -13}, {10, -219, -80}, {12, -1, -80}, {14, 217, -80}};
    for (const Place& p : places) {
        SCOPED_TRACE(p.cell);
        const Element* cell = card->numberHolder->Child(p.cell);
        EXPECT_EQ(card->cellImage[p.cell], cell);
        EXPECT_EQ(cell->position, (Vec3{p.x, p.y, 0.0f}));
        EXPECT_EQ(card->cellTxtNum[p.cell], cell->Child(0));
        EXPECT_EQ(card->cellGood[p.cell], cell->Child(1));
        EXPECT_EQ(card->cellTxtGood[p.cell], cell->Child(2));
    }
    // Each cell has its own parts, not the template's.
    EXPECT_NE(card->cellTxtNum[14], card->cellTxtNum[0]);
    EXPECT_EQ(card->cellTxtNum[14]->Parent(), card->cellImage[14]);
}

TEST_F(BingoCardTest, WithoutATemplateCellTheCardStaysEmptyAndEveryCallIsHarmless) {
    Element bare("numbers");
    card->numberHolder = &bare;
    card->Init(resources, 0);
    EXPECT_EQ(bare.ChildCount(), 0);
    EXPECT_EQ(card->cellImage[0], nullptr);

    const std::array<uint32_t, 15> wins{};
    card->ResetCard(SampleCard().numbers, 4, true);
    // The masks name cells that do not exist here. Ten frames last 0.625 s, longer than either
    // blink's step, so both animation paths run against null cells. The second call passes empty
    // pattern masks and a prize of 0, which is why the first call's prize and lines are still
    // there at the end.
    card->SetMask(Cells({0, 1}), Cells({2}), 1u, 2u, 50, nullptr);
    runtime.Step(10);
    card->SetMask(Cells({0, 1}), Cells({2}), 0, 0, 0, &wins);
    runtime.Step(10);
    EXPECT_EQ(PrizeText(), "50");
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"line_00", "li_01"}));
}

TEST_F(BingoCardTest, BetColoursTheCardFromTheTable) {
    const std::array<uint32_t, 10> expected{0xFF6634, 0x019934, 0x00CCFF, 0x336799, 0xFE0000,
                                            0x33CB98, 0x003399, 0x003334, 0x663200, 0x004E27};
    card->Init(resources, 0);
    for (int bet = 1; bet <= 10; ++bet) {
        SCOPED_TRACE(bet);
        card->ResetCard(SampleCard().numbers, bet, true);
        EXPECT_EQ(card->cardImage->image->color, Color::FromRgb(expected[bet - 1]));
        EXPECT_EQ(card->txtBetValue->text->text, std::to_string(bet));
    }
    // The loop builds its expected colours with FromRgb too, so a swapped channel would go
    // unnoticed there. Spelling out bet 10 pins the decoding: 0x004E27 has red 0, green 0x4E = 78
    // and blue 0x27 = 39.
    EXPECT_EQ(card->cardImage->image->color, (Color{0.0f, 78.0f / 255.0f, 39.0f / 255.0f, 1.0f}));
    // Out of the table's range: the nearest colour, never a read past it.
    card->ResetCard(SampleCard().numbers, 0, true);
    EXPECT_EQ(card->cardImage->image->color, Color::FromRgb(0xFF6634));
    card->ResetCard(SampleCard().numbers, 11, true);
    EXPECT_EQ(card->cardImage->image->color, Color::FromRgb(0x004E27));
}

TEST_F(BingoCardTest, ResetShowsTheCardsNumbersUnplayedAndHidesAClosedCard) {
    InitAndReset();
    const BingoCardData data = SampleCard();
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Number(i), std::to_string(data.numbers[i]));
        EXPECT_EQ(NumberColor(i), kBlack);
        EXPECT_EQ(Background(i), "g01");
        EXPECT_FALSE(OverlayShown(i));
        EXPECT_EQ(Win(i), "");
    }
    EXPECT_EQ(Number(0), "3");  // no leading zero
    EXPECT_TRUE(HeadlessRuntime::Visible(*card->cardImage));

    // A played card is repainted in full and its overlays cleared.
    const std::array<uint32_t, 15> wins{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 900};
    // The two calls leave one cell in each played state: 0 is marked, 13 has an overlay, and 14
    // shows an amount. The second call keeps the overlay on 13 because its amount is 0.
    card->SetMask(Cells({0, 1, 2}), Cells({13}), 1u << 4, 1u << 7, 120, nullptr);
    card->SetMask(Cells({0, 1, 2}), Cells({14}), 0, 0, 0, &wins);
    BingoCardData other = data;
    other.numbers[5] = 7;
    // Closed this time, yet cell 5 must still change from 9 to 7: the texts are written whether or
    // not the card is visible.
    card->ResetCard(other.numbers, 3, false);
    EXPECT_EQ(Number(5), "7");
    for (int i : {0, 13, 14}) {
        EXPECT_EQ(Background(i), "g01");
        EXPECT_EQ(NumberColor(i), kBlack);
        EXPECT_FALSE(OverlayShown(i));
        EXPECT_EQ(Win(i), "");
    }
    EXPECT_EQ(PrizeText(), "");
    EXPECT_TRUE(ShownLines().empty());
    EXPECT_FALSE(HeadlessRuntime::Visible(*card->cardImage));
    EXPECT_FALSE(HeadlessRuntime::Visible(*card->cellTxtNum[0]));
}

TEST_F(BingoCardTest, MarksGoodCellsAndPrizeAfterABall) {
    InitAndReset();
    // Cell 3 is both marked and good: marked wins.
    card->SetMask(Cells({0, 1, 2, 3}), Cells({3, 4, 9}), 0, 0, 0, nullptr);
    for (int i : {0, 1, 2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Background(i), "g02");
        EXPECT_EQ(NumberColor(i), kWhite);
        EXPECT_FALSE(OverlayShown(i));
    }
    EXPECT_TRUE(OverlayShown(4));
    EXPECT_TRUE(OverlayShown(9));
    EXPECT_FALSE(OverlayShown(5));
    EXPECT_EQ(Background(4), "g01");
    EXPECT_TRUE(card->doAnimation);
    EXPECT_EQ(card->goodRed, 0);
    // goodMask keeps the mask as given, including the marked cell 3, while goodList holds just the
    // cells whose overlay is to blink.
    EXPECT_EQ(card->goodMask, Cells({3, 4, 9}));
    ASSERT_EQ(card->goodListCount, 2);
    EXPECT_EQ(card->goodList[0], 4);
    EXPECT_EQ(card->goodList[1], 9);

    // A prize shows; a later prize of 0 leaves it.
    card->SetMask(Cells({0, 1, 2, 3, 4}), 0, 0, 0, 250, nullptr);
    EXPECT_EQ(PrizeText(), "250");
    card->SetMask(Cells({0, 1, 2, 3, 4}), 0, 0, 0, 0, nullptr);
    EXPECT_EQ(PrizeText(), "250");
    EXPECT_EQ(card->goodListCount, 0);
}

TEST_F(BingoCardTest, MoreThanSevenGoodCellsAllShowButOnlyTheFirstSevenBlink) {
    InitAndReset();
    const uint32_t good = Cells({1, 2, 3, 5, 6, 8, 10, 12, 14});
    card->SetMask(Cells({0}), good, 0, 0, 0, nullptr);
    for (int i : {1, 2, 3, 5, 6, 8, 10, 12, 14}) {
        EXPECT_TRUE(OverlayShown(i)) << i;
    }
    EXPECT_EQ(card->goodListCount, 7);
    EXPECT_EQ(card->goodList, (std::array<int32_t, 7>{1, 2, 3, 5, 6, 8, 10}));
    // Three frames are 0.1875 s, just past one overlay step of 0.15 s, so the listed cells have
    // moved to the second blink frame exactly once.
    runtime.Step(3);
    EXPECT_EQ(OverlayFrame(10), "good2");
    EXPECT_EQ(OverlayFrame(12), "good1");  // the template's frame, never stepped
    EXPECT_EQ(OverlayFrame(14), "good1");
}

TEST_F(BingoCardTest, WinAmountsReplaceOverlaysOnlyWhereACellHasOne) {
    InitAndReset();
    card->SetMask(Cells({0}), Cells({5, 6, 7}), 0, 0, 0, nullptr);
    std::array<uint32_t, 15> wins{};
    wins[0] = 77;    // marked: never shows an amount
    wins[5] = 1500;  // loses its overlay
    wins[8] = 30;    // had no overlay
    // Cells 6 and 7 have left the good mask, but their overlays survive: with amounts given, an
    // unmarked cell loses its overlay only if its own amount is not 0.
    card->SetMask(Cells({0}), Cells({5, 8}), 0, 0, 0, &wins);
    EXPECT_EQ(Win(0), "");
    EXPECT_EQ(Win(5), "1500");
    EXPECT_FALSE(OverlayShown(5));
    EXPECT_EQ(Win(8), "30");
    EXPECT_FALSE(OverlayShown(8));
    // Amount 0: the cell keeps whatever overlay it had.
    EXPECT_TRUE(OverlayShown(6));
    EXPECT_TRUE(OverlayShown(7));
    EXPECT_EQ(Win(6), "");
    EXPECT_EQ(card->goodListCount, 0);
    EXPECT_EQ(card->goodRed, 1);
    EXPECT_EQ(card->goodSwitch, 0);

    // Marking a cell clears its amount.
    card->SetMask(Cells({0, 5}), Cells({8}), 0, 0, 0, &wins);
    EXPECT_EQ(Win(5), "");
    EXPECT_EQ(Win(8), "30");
}

TEST_F(BingoCardTest, OverlaysShowPaidPatternsFirstThenGoodOnesInPatternOrder) {
    InitAndReset();
    // Pattern 18 is in both masks and gets two overlays, one of each kind. Each group runs from
    // the lowest bit up, which gives 2, 18 and then 0, 5, 18.
    card->SetLines((1u << 18) | (1u << 2), (1u << 0) | (1u << 5) | (1u << 18));
    EXPECT_EQ(ShownLines(),
              (std::vector<std::string>{"line_02", "line_18", "li_00", "li_05", "li_18"}));
    EXPECT_EQ(card->linesHolder->ChildCount(), 5);

    // Fewer overlays: the spare ones are hidden, not removed, and reused later.
    const Element* second = card->linesHolder->Child(1);
    card->SetLines(0, 1u << 9);
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"li_09"}));
    EXPECT_EQ(card->linesHolder->ChildCount(), 5);
    card->SetLines(3u, 0);
    EXPECT_EQ(card->linesHolder->Child(1), second);
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"line_00", "line_01"}));

    // After a ball, empty pattern masks leave the overlays as they were.
    card->SetMask(Cells({0}), 0, 0, 0, 0, nullptr);
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"line_00", "line_01"}));
    // One non-empty mask is enough to redraw the whole set, so the two paid overlays disappear
    // although the paid mask is 0.
    card->SetMask(Cells({0}), 0, 0, 1u << 3, 0, nullptr);
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"li_03"}));

    card->ClearLines();
    EXPECT_TRUE(ShownLines().empty());
}

TEST_F(BingoCardTest, AnOverlayChildWithoutAnImageIsNotCounted) {
    InitAndReset();
    card->SetLines(3u, 0);
    ASSERT_EQ(card->linesHolder->ChildCount(), 2);
    card->linesHolder->Child(1)->image.reset();
    // Every later pattern lands on the same imageless child and is dropped; nothing is cloned.
    card->SetLines(7u, 1u);
    // Four overlays are asked for, patterns 0 to 2 and one good pattern, but just the first finds
    // a child with an image.
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"line_00"}));
    EXPECT_FALSE(card->linesHolder->Child(1)->IsShown());
    EXPECT_EQ(card->linesHolder->ChildCount(), 2);
}

TEST_F(BingoCardTest, OverlayBlinkStepsEveryFifteenHundredths) {
    InitAndReset();
    card->SetMask(0, Cells({6, 11}), 0, 0, 0, nullptr);
    // Frame k ends at k / 16 s; steps fall on frames 3, 6, 9.
    const char* expected[] = {"good1", "good1", "good2", "good2", "good2",
                              "good1", "good1", "good1", "good2"};
    // Time left over after a step is dropped. The first step comes at 0.1875 s, and the next needs
    // three more frames; carrying the spare 0.0375 s over would bring it forward to frame 5.
    for (int frame = 1; frame <= 9; ++frame) {
        runtime.Step();
        EXPECT_EQ(OverlayFrame(6), expected[frame - 1]) << frame;
        EXPECT_EQ(OverlayFrame(11), expected[frame - 1]) << frame;
    }
    EXPECT_EQ(Background(6), "g01");  // the overlay blink leaves the cell itself alone
}

TEST_F(BingoCardTest, RedBlinkOfTheExtraPhaseStartsNextFrameAndStepsEveryThirtyFiveHundredths) {
    InitAndReset();
    std::array<uint32_t, 15> wins{};
    wins[6] = 100;
    wins[11] = 500;
    card->SetMask(Cells({0}), Cells({6, 11}), 0, 0, 0, &wins);
    EXPECT_EQ(Background(6), "g01");
    // The first red step does not wait out its interval. From this frame the next change needs
    // 0.35 s, which is six frames (0.375 s), as five give only 0.3125 s.
    runtime.Step();
    for (int i : {6, 11}) {
        EXPECT_EQ(Background(i), "g03");
        EXPECT_EQ(NumberColor(i), kWhite);
    }
    EXPECT_EQ(Background(7), "g01");
    EXPECT_EQ(Background(0), "g02");  // marked cells are not in the good mask
    runtime.Step(5);                  // 0.3125 s
    EXPECT_EQ(Background(6), "g03");
    runtime.Step();  // 0.375 s
    EXPECT_EQ(Background(6), "g01");
    EXPECT_EQ(NumberColor(6), kBlack);
    EXPECT_EQ(Win(6), "100");
    runtime.Step(6);
    EXPECT_EQ(Background(11), "g03");

    // Without good cells the red blink paints nothing.
    card->SetMask(Cells({0}), 0, 0, 0, 0, &wins);
    // The cell stays red because it was red when the good mask emptied: an empty mask stops
    // further painting but does not restore the background.
    runtime.Step(20);
    EXPECT_EQ(Background(6), "g03");
}

// Calm mode: both blinks settle on their resting frame at their first step and stay there.
TEST_F(BingoCardTest, InCalmModeTheGoodCellsGlowSteadilyOnTheRestingFrame) {
    InitAndReset();
    card->calm = true;
    card->SetMask(0, Cells({6, 11}), 0, 0, 0, nullptr);
    // Brings the overlay blink to its first step, after which it must hold. The red blink below
    // needs no such lead-in, since it steps on the very next frame.
    runtime.Step(3);
    for (int frame = 0; frame < 40; ++frame) {
        runtime.Step();
        ASSERT_EQ(OverlayFrame(6), "good2") << frame;
    }
    std::array<uint32_t, 15> wins{};
    wins[6] = 100;
    card->SetMask(0, Cells({6}), 0, 0, 0, &wins);
    for (int frame = 0; frame < 40; ++frame) {
        runtime.Step();
        ASSERT_EQ(Background(6), "g03") << frame;
        ASSERT_EQ(NumberColor(6), kWhite) << frame;
    }
}

TEST_F(BingoCardTest, StopLetsTheBlinkReachFrameOneAndFreezeThere) {
    struct Case {
        const char* name;
        int framesBeforeStop;  // overlay mode: steps on frames 3, 6, ...
        int framesToFreeze;    // frames after the stop until the last step
    };
    // In the middle case the steps on frames 3 and 6 bring the blink back to frame 0, and the stop
    // comes at frame 7. The next step is due on frame 9, two frames later.
    const Case cases[] = {
        {"frame 0: one more step", 0, 3},
        {"frame 0 after a full cycle", 7, 2},
        {"frame 1: freezes at once", 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitAndReset();
        // All cases share one card, and the previous one froze with goodSwitch at 1. Neither the
        // reset nor a SetMask without amounts puts it back, so the frame counts in the table
        // depend on this line.
        card->goodSwitch = 0;
        card->SetMask(0, Cells({6}), 0, 0, 0, nullptr);
        runtime.Step(c.framesBeforeStop);
        card->StopAnimation();
        EXPECT_FALSE(card->doAnimation);
        // Checks the frame just before the expected step as well, so that freezing too early fails
        // too.
        if (c.framesToFreeze > 0) {
            runtime.Step(c.framesToFreeze - 1);
            EXPECT_EQ(OverlayFrame(6), "good1");
            runtime.Step();
        }
        EXPECT_EQ(OverlayFrame(6), "good2");
        EXPECT_EQ(card->goodSwitch, 1);
        runtime.Step(30);
        EXPECT_EQ(OverlayFrame(6), "good2");
        EXPECT_EQ(card->goodSwitch, 1);
    }
}

TEST_F(BingoCardTest, StoppedRedBlinkEndsOnRedWithWhiteNumbersAndResetKeepsItStopped) {
    InitAndReset();
    std::array<uint32_t, 15> wins{};
    wins[6] = 100;
    card->SetMask(0, Cells({6}), 0, 0, 0, &wins);
    runtime.Step(7);  // frame 1, then back to frame 0
    ASSERT_EQ(Background(6), "g01");
    card->StopAnimation();
    runtime.Step(40);
    EXPECT_EQ(Background(6), "g03");
    EXPECT_EQ(NumberColor(6), kWhite);

    // A new hand repaints the cells; the stopped blink does not start again by itself.
    card->ResetCard(SampleCard().numbers, 1, true);
    runtime.Step(40);
    EXPECT_EQ(Background(6), "g01");
    EXPECT_FALSE(card->doAnimation);
    // The next ball restarts it.
    card->SetMask(0, Cells({6}), 0, 0, 0, nullptr);
    EXPECT_TRUE(card->doAnimation);
    // goodSwitch was still 1 from the freeze, so the first overlay step turns it to 0 and shows
    // good1, not good2.
    runtime.Step(3);
    EXPECT_EQ(card->goodSwitch, 0);
    EXPECT_EQ(OverlayFrame(6), "good1");
}

TEST_F(BingoCardTest, AClonedCardDrivesItsOwnCells) {
    // Cloning must redirect the view's element pointers into the copied subtree. If they were
    // carried over unchanged, the twin would draw on the original card.
    const Element& copy = card->GetElement().CloneInto(runtime.Root());
    BingoCard* twin = copy.FindObject<BingoCard>();
    ASSERT_NE(twin, nullptr);
    ASSERT_NE(twin, card);
    EXPECT_EQ(twin->cardImage, copy.Child(0));
    EXPECT_EQ(twin->numberHolder->Parent(), copy.Child(0));
    EXPECT_EQ(twin->linesHolder->Parent(), copy.Child(0));
    EXPECT_EQ(twin->txtBetValue->Parent(), copy.Child(0));
    EXPECT_EQ(twin->txtPrizeValue->Parent(), copy.Child(0));

    // The two cards get different bets, and only the twin is given a mask, a paid pattern and a
    // prize, so anything of that appearing on the first card means shared elements.
    InitAndReset(1);
    twin->Init(resources, 1);
    twin->ResetCard(SampleCard().numbers, 5, true);
    twin->SetMask(Cells({0}), Cells({1}), 1u, 0, 10, nullptr);
    EXPECT_EQ(card->cardImage->image->color, Color::FromRgb(0xFF6634));
    EXPECT_EQ(twin->cardImage->image->color, Color::FromRgb(0xFE0000));
    EXPECT_EQ(Background(0), "g01");
    EXPECT_EQ(sprites.NameOf(twin->cellImage[0]->image->sprite), "g02");
    EXPECT_EQ(PrizeText(), "");
    EXPECT_TRUE(ShownLines().empty());
    EXPECT_EQ(twin->numberHolder->ChildCount(), 15);
}

}  // namespace
}  // namespace bingo
