/*
 * Tests how the slot changes its ball order after the shuffle: PrizeMove can trade a ball of a
 * paid pattern for an extra ball, and MoveExtra can trade the current extra ball for a later one.
 * Each test lays out a known order, scripts the random draws, runs one step and compares the order
 * with what it was before. The scripted draws sit on either side of a limit to pin the chance
 * exactly, and the recorded or remaining draws show that no other draw was made.
 */
#include <gtest/gtest.h>

#include "model/SlotConf.h"
#include "tests/model/SlotFixture.h"

namespace bingo {
namespace {

class SteeringTest : public SlotTest {
protected:
    void SetUp() override {
        InitFixed();
        slot.data.cardOpen = 1;
        slot.data.credit = 20000;
    }

    /// Card 0 marked with marks among the thirty balls, evaluated as a new hand would be.
    void Hand(uint32_t marks) {
        // The order must be set before marking. Filler comes from cards 3 and 2 first, which hold
        // thirty numbers together, so no unlisted number of card 0 gets among the first thirty
        // balls.
        SetOrder(Numbers(0, marks));
        slot.result = slot.CheckPrizes(slot.MarkBalls(30), true, true);
    }
};

// A draw of 4 on mask 0b1001 runs past cell 14 and wraps to cell 0, while a draw of 1 stops at
// cell 3. An empty mask still uses up one draw and gives cell 0.
TEST_F(SteeringTest, RandBitScansForwardCyclicallyFromTheDrawnCell) {
    struct {
        uint32_t mask;
        int32_t draw;
        int cell;
    } cases[] = {
        {0, 3, 0},      {1u << 9, 0, 9}, {1u << 9, 14, 9},
        {0b1001, 1, 3}, {0b1001, 4, 0},  {0b1001, 0, 0},
    };
    for (const auto& c : cases) {
        random.Push({c.draw});
        EXPECT_EQ(SlotProbe::RandBit(slot, c.mask), c.cell) << c.mask << " from " << c.draw;
        EXPECT_EQ(random.calls.back(), std::make_pair(0, 15));
    }
}

TEST_F(SteeringTest, RemovalMovesOneBallOfTheChosenPatternIntoTheFirstNineExtras) {
    Hand(SlotConf::prizeMask[0][0]);  // full card: pattern 0, chance 95
    const auto before = slot.data.balls;
    const uint8_t centre = Number(0, 7);
    // The hand is laid out in cell order, so the centre ball is found at position 7. Its number
    // happens to be 38, the same as the extra position it moves to; one is a value, the other an
    // index.
    const int from =
        static_cast<int>(std::find(before.begin(), before.begin() + 30, centre) - before.begin());
    random.Push({94, 7, 8});  // taken; cell 7; extra position 38
    SlotProbe::PrizeMove(slot);
    EXPECT_EQ(random.Remaining(), 0u);
    EXPECT_EQ(random.calls[0], std::make_pair(0, 100));
    EXPECT_EQ(random.calls[2], std::make_pair(0, 9));
    EXPECT_EQ(slot.data.balls[38], centre);
    EXPECT_EQ(slot.data.balls[from], before[38]);
    for (int p = 0; p < 60; ++p) {
        if (p != 38 && p != from) {
            EXPECT_EQ(slot.data.balls[p], before[p]) << p;
        }
    }
}

TEST_F(SteeringTest, RemovalTriesPaidPatternsInOrderAndStopsAtTheFirstTaken) {
    // A pattern is taken when the draw is below its chance, so 90 keeps pattern 1 and 89 takes
    // pattern 2. The script has no draw for pattern 3, as the search ends there.
    Hand(0x7FFF & ~(1u << 7));    // pays 1 (90), 2 (90) and 3 (20)
    random.Push({90, 89, 0, 0});  // 1 kept, 2 taken; cell 0 of "dupTri"; position 30
    SlotProbe::PrizeMove(slot, 0);
    EXPECT_EQ(random.Remaining(), 0u);
    EXPECT_EQ(slot.data.balls[30], Number(0, 0));

    // The first removal changed the ball order, so both order and result are built again.
    Hand(0x7FFF & ~(1u << 7));
    const auto order = slot.data.balls;
    random.Push({90, 90, 20});  // none taken: no cell drawn, nothing moves
    SlotProbe::PrizeMove(slot, 0);
    EXPECT_EQ(random.Remaining(), 0u);
    EXPECT_EQ(slot.data.balls, order);
}

// The chance grows with the balance after the hand price: x1.2 above 50000, x1.4 above 100000.
TEST_F(SteeringTest, RemovalChanceGrowsWithTheBalance) {
    struct {
        int32_t credit;
        uint32_t marks;
        int32_t draw;
        bool taken;
    } cases[] = {
        {20000, 0x7FFF, 94, true},  {20000, 0x7FFF, 95, false},  {50001, 0x7FFF, 99, true},
        {100001, 0x7FFF, 99, true}, {50000, 0x394E, 5, false},   {50001, 0x394E, 5, true},
        {50001, 0x394E, 6, false},  {100001, 0x394E, 6, true},   {100001, 0x394E, 7, false},
        {100000, 0x5775, 23, true}, {100000, 0x5775, 24, false}, {100001, 0x5775, 27, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.credit << " marks " << c.marks << " draw " << c.draw);
        slot.data.credit = c.credit;
        Hand(c.marks);
        const auto before = slot.data.balls;
        random.Push({c.draw});
        if (c.taken) {
            random.Push({0, 0});
        }
        SlotProbe::PrizeMove(slot);
        EXPECT_EQ(random.Remaining(), 0u);
        EXPECT_EQ(slot.data.balls != before, c.taken);
    }
}

TEST_F(SteeringTest, RemovalSkipsCardsWithoutPrizeAndPatternsWithoutChance) {
    slot.data.cardOpen = 2;
    SetOrder(Join(Numbers(0, 0x03FF), Numbers(1, 0x001F)));  // a "Dupla" and a line: chance 0
    slot.result = slot.CheckPrizes(slot.MarkBalls(30), true, true);
    // Without a prize the check for no draws would pass for the wrong reason.
    ASSERT_NE(slot.result.prizeTotal, 0u);
    const auto before = slot.data.balls;
    SlotProbe::PrizeMove(slot);
    EXPECT_TRUE(random.calls.empty());
    EXPECT_EQ(slot.data.balls, before);
}

struct SwapCase {
    const char* name;
    uint32_t ballCount;
    int32_t credit;
    bool hasPrize;
    // Exactly the draws the case may use; an empty list means that no draw is made at all.
    std::vector<int32_t> draws;
    int offset;  // 0: no exchange
};

TEST_F(SteeringTest, ExtraBallSwapFollowsTheTableAndTheBalance) {
    // The size of the table value is the number of winning draws, so -2 takes draw 1 and keeps
    // draw 2. Its sign picks the distance: negative trades with the ball 5 places on, positive
    // with the one 11 places on. A balance of 999 counts as low but 1000 does not, and 50000 is
    // not yet rich.
    const SwapCase cases[] = {
        {"first extra ball won: -2, taken", 31, 20000, true, {1}, 5},
        {"first extra ball won: -2, kept", 31, 20000, true, {2}, 0},
        {"first extra ball lost: no draw", 31, 20000, false, {}, 0},
        {"low balance turns -2 into +1", 31, 999, false, {0}, 11},
        {"low balance +1 kept", 31, 999, false, {1}, 0},
        {"rich balance: 2 - 2 is nothing", 36, 50001, false, {}, 0},
        {"seventh extra ball lost: 7", 37, 1000, false, {6}, 11},
        {"seventh extra ball won: no draw", 37, 1000, true, {}, 0},
        {"fifth extra ball won, rich: -7", 35, 60000, true, {6}, 5},
        {"eleventh extra ball lost: 4", 41, 50000, false, {3}, 11},
        {"before the extra balls", 30, 20000, true, {}, 0},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetOrder({});
        random.calls.clear();
        log.Clear();
        slot.data.ballCount = c.ballCount;
        slot.data.credit = c.credit;
        const auto before = slot.data.balls;
        random.Push(c.draws);
        EXPECT_EQ(slot.MoveExtra(c.hasPrize), c.offset != 0);
        EXPECT_EQ(random.calls.size(), c.draws.size());
        EXPECT_EQ(random.Remaining(), 0u);
        auto expected = before;
        if (c.offset != 0) {
            // The current ball is the last one counted, so a count of 31 means position 30.
            const int pos = static_cast<int>(c.ballCount) - 1;
            std::swap(expected[pos], expected[pos + c.offset]);
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].rfind("Debug(" + std::to_string(pos) + ")", 0), 0u);
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
        EXPECT_EQ(slot.data.balls, expected);
    }
}

}  // namespace
}  // namespace bingo
