/*
 * Checks how the slot turns marked cells into paid patterns, near misses, totals and the jackpot
 * flag. Most tests hand a mark set to the fixture's Evaluate and read the returned record; one
 * goes through MarkBalls and CheckPrizes instead. Hand-worked cases pin down single rules first,
 * then a sweep over all mark sets compares the slot with the plain evaluation. The deal is fixed,
 * and expected amounts are for a bet of 1 unless a test sets another.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "model/SlotConf.h"
#include "tests/model/PlainEvaluation.h"
#include "tests/model/SlotFixture.h"

namespace bingo {
namespace {

class EvaluationTest : public SlotTest {
protected:
    void SetUp() override {
        InitFixed();
        // With a single open card the totals of the record equal those of card 0, so one expected
        // prize serves for both.
        slot.data.cardOpen = 1;
    }
};

// Marks and good cells are 15-bit cell masks, row by row: 0x001F is the top row, 0x03E0 the middle
// and 0x7C00 the bottom. Pattern bits are indexes into SlotConf::prizeMask instead, so the two
// kinds of mask must not be mixed.
struct EvalCase {
    const char* name;
    uint32_t marks;
    uint32_t paid;  // pattern bits
    uint32_t prize;
    uint32_t good;      // pattern bits counted good
    uint32_t maskGood;  // good cells
    int cell;           // an extraWin cell to check
    uint32_t win;       // its value
};

// A pattern inside a larger completed one is not paid: the full card pays 1500 alone. A pattern is
// good when one cell is missing, and that cell's win is the full prize it would bring, not the
// gain: without the centre the card already pays 1450, yet cell 7 shows 1500. Containment holds
// for good patterns too: in the case without cell 0, that cell would also finish the top line
// worth 3, but its win is 100, not 103.
TEST_F(EvaluationTest, ContainmentDecidesWhatIsPaidAndWhatCountsAsGood) {
    const EvalCase cases[] = {
        {"full card", 0x7FFF, 1u << 0, 1500, 0, 0, 7, 0},
        {"all but the centre", 0x7FFF & ~(1u << 7), 0b1110, 1450, 1u << 0, 1u << 7, 7, 1500},
        {"top and middle rows", 0x03FF, 1u << 6, 100, (1u << 11) | (1u << 13), 1u << 12, 12, 18},
        {"top and bottom rows but cell 0", 0x7C1E, 1u << 16, 3, 1u << 5, 1u << 0, 0, 100},
        {"first M", 0x4775, 1u << 7, 100, (1u << 3) | (1u << 17), (1u << 12) | (1u << 7), 12, 200},
        {"tri", 0x115F, 1u << 11, 10, 0, 0, 0, 0},
        // "M" and the top line overlap without containing each other; the "v" inside the
        // "M" is not paid, and cell 12 would bring both "MW" and "tri".
        {"M and top line", 0x4775 | 0x001F, (1u << 7) | (1u << 18), 103,
         (1u << 3) | (1u << 6) | (1u << 11), (1u << 12) | (1u << 7), 12, 210},
        {"nothing", 0x0001, 0, 0, 0, 0, 0, 0},
    };
    for (const EvalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SlotResult r = Evaluate(c.marks);
        const BingoCardResult& card = r.cards[0];
        EXPECT_EQ(card.maskMaskId, c.paid);
        EXPECT_EQ(card.prize, c.prize);
        EXPECT_EQ(r.prizeTotal, c.prize);
        EXPECT_EQ(card.maskMaskGoodId, c.good);
        EXPECT_EQ(card.maskGood, c.maskGood);
        EXPECT_EQ(card.extraWin[c.cell], c.win);
        uint32_t paidCells = 0;
        uint32_t kinds = 0;
        // Rebuilds the cell and kind masks from the paid patterns. Several patterns can share a
        // kind, so kinds may have fewer bits than paid; patterns 16 and 18, for example, are both
        // kind 11.
        for (int j = 0; j < 19; ++j) {
            if ((c.paid >> j) & 1u) {
                paidCells |= SlotConf::prizeMask[j][0];
                kinds |= 1u << SlotConf::prizeMask[j][1];
            }
        }
        EXPECT_EQ(card.maskPrize, paidCells);
        EXPECT_EQ(card.maskPrizeId, kinds);
        EXPECT_EQ(r.maskMaskId, c.paid);
    }
}

TEST_F(EvaluationTest, ExtraSwitchFillsThePriceInputsOnly) {
    const uint32_t marks = 0x03FF;  // good "tri" and "mais", both missing cell 12
    const SlotResult on = Evaluate(marks, true);
    EXPECT_EQ(on.goodCount[8], 1u);
    EXPECT_EQ(on.goodCount[9], 1u);
    // Cell 12 would complete both patterns, so the total is 10 for "tri" plus 8 for "mais".
    EXPECT_EQ(on.goodTotal, 18u);
    EXPECT_EQ(on.maskPrizeGood[8], 1u << 12);

    // With the switch off, the counts, the total and the cell wins stay zero, while the masks
    // naming good cells, kinds and patterns are still filled.
    const SlotResult off = Evaluate(marks, false);
    EXPECT_EQ(off.goodCount[8] + off.goodCount[9], 0u);
    EXPECT_EQ(off.goodTotal, 0u);
    EXPECT_EQ(off.cards[0].extraWin[12], 0u);
    EXPECT_EQ(off.cards[0].maskGood, 1u << 12);
    EXPECT_EQ(off.cards[0].maskGoodId, (1u << 8) | (1u << 9));
    EXPECT_EQ(off.cards[0].maskMaskGoodId, (1u << 11) | (1u << 13));
    EXPECT_EQ(off.maskPrizeGood[9], 1u << 12);
}

TEST_F(EvaluationTest, BetScalesEveryPrizeAndWin) {
    slot.data.bet = 7;
    const SlotResult r = Evaluate(0x7FFF & ~(1u << 7));
    EXPECT_EQ(r.prizeTotal, 1450u * 7);
    EXPECT_EQ(r.cards[0].extraWin[7], 1500u * 7);
    // One good pattern with one missing cell, so the total equals that cell's win: 1500 times 7 is
    // 10500.
    EXPECT_EQ(r.goodTotal, 1500u * 7);
}

TEST_F(EvaluationTest, JackpotFlagNeedsCanJackAndAnOpenCard) {
    EXPECT_EQ(Evaluate(0x7FFF, true, true).jackpot1, 1u);
    // Without canJack the full card loses only the flag; its prize of 1500 is still paid.
    const SlotResult noJack = Evaluate(0x7FFF, true, false);
    EXPECT_EQ(noJack.jackpot1, 0u);
    EXPECT_EQ(noJack.prizeTotal, 1500u);
    // A full card on a closed card is neither paid nor flagged; its marks stay.
    const SlotResult closed = Evaluate(0x7FFF, true, true, 2);
    EXPECT_EQ(closed.jackpot1, 0u);
    EXPECT_EQ(closed.prizeTotal, 0u);
    EXPECT_EQ(closed.cards[2].maskMark, 0x7FFFu);
    EXPECT_EQ(closed.cards[2].maskPrize, 0u);
}

TEST_F(EvaluationTest, MarkBallsMarksTheFirstCountBallsOnTheirCards) {
    slot.data.cardOpen = 2;
    // Five balls fill the top row of card 0, the next five the bottom row of card 1, and the
    // eleventh marks the centre of card 2, which is closed. Counting 5 must therefore leave card 1
    // empty, and counting 11 pays two lines of 3, which makes 6.
    SetOrder({Number(0, 0), Number(0, 1), Number(0, 2), Number(0, 3), Number(0, 4), Number(1, 10),
              Number(1, 11), Number(1, 12), Number(1, 13), Number(1, 14), Number(2, 7)});
    const SlotResult five = slot.MarkBalls(5);
    EXPECT_EQ(five.cards[0].maskMark, 0x1Fu);
    EXPECT_EQ(five.cards[1].maskMark, 0u);
    const SlotResult r = slot.CheckPrizes(slot.MarkBalls(11), true, true);
    EXPECT_EQ(r.cards[1].maskMark, 0x7C00u);
    EXPECT_EQ(r.cards[2].maskMark, 1u << 7);
    EXPECT_EQ(r.prizeCount[11], 2u);
    EXPECT_EQ(r.prizeTotal, 6u);
    EXPECT_EQ(r.maskMaskId, (1u << 16) | (1u << 18));
    EXPECT_EQ(slot.result.prizeTotal, 0u);  // asking for an evaluation leaves the hand alone
}

// Every one of the 32768 mark sets, against the plain rule; and a card's prize never falls
// when one more cell is marked.
TEST_F(EvaluationTest, EveryMarkSetMatchesThePlainRuleAndPrizesNeverFall) {
    // Must equal the bet of 3 passed to PlainEvaluation below, or every paying mark set would
    // differ.
    slot.data.bet = 3;
    int mismatches = 0;
    for (uint32_t marks = 0; marks <= 0x7FFF; ++marks) {
        const SlotResult want = PlainEvaluation({marks, 0, 0, 0}, 1, 3, true, true);
        const std::string difference = ResultDifference(want, Evaluate(marks));
        // Every mismatch is counted, but only the first five are printed, so a broad failure stays
        // readable.
        if (!difference.empty() && ++mismatches <= 5) {
            ADD_FAILURE() << "marks 0x" << std::hex << marks << ": " << difference;
        }
        // Adding one cell at a time is enough, since any larger mark set is reached through such
        // steps. Both prizes here come from the plain rule; the comparison above ties the slot to
        // it.
        for (int cell = 0; cell < 15; ++cell) {
            if (((marks >> cell) & 1u) == 0 &&
                PlainEvaluation({marks | (1u << cell), 0, 0, 0}, 1, 3, true, true).prizeTotal <
                    want.prizeTotal) {
                ADD_FAILURE() << "prize falls at 0x" << std::hex << marks << " + " << cell;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(BitCountTest, CountsSetBits) {
    EXPECT_EQ(SlotProbe::BitCount(0), 0);
    EXPECT_EQ(SlotProbe::BitCount(0x7FFF), 15);
    // A negative argument counts all 32 bits, the sign bit included.
    EXPECT_EQ(SlotProbe::BitCount(-1), 32);
}

}  // namespace
}  // namespace bingo
