#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "tests/model/SlotFixture.h"

namespace bingo {
namespace {

constexpr uint32_t kAllButCentre = 0x7FFF & ~(1u << 7);

class HandTest : public SlotTest {
protected:
    void SetUp() override {
        InitFixed();
        slot.data.cardOpen = 1;
    }

    /// Everything an operation could touch, to check that a refusal touched nothing.
    struct Snapshot {
        SlotData data;
        SlotStats stats;
        int32_t extraPrice;
        size_t draws;
        int32_t writes;
    };
    Snapshot Take() const {
        return {slot.data, slot.stats, slot.extraPrice, random.calls.size(), store.WriteCount()};
    }
    static void ExpectSame(const Snapshot& a, const Snapshot& b) {
        EXPECT_EQ(a.data.credit, b.data.credit);
        EXPECT_EQ(a.data.prize, b.data.prize);
        EXPECT_EQ(a.data.balls, b.data.balls);
        EXPECT_EQ(a.data.jackpot1, b.data.jackpot1);
        EXPECT_EQ(a.data.hands, b.data.hands);
        EXPECT_EQ(a.data.state, b.data.state);
        EXPECT_EQ(a.data.ballCount, b.data.ballCount);
        EXPECT_EQ(a.stats.creditIn, b.stats.creditIn);
        EXPECT_EQ(a.stats.creditOut, b.stats.creditOut);
        EXPECT_EQ(a.stats.extraBought, b.stats.extraBought);
        EXPECT_EQ(a.stats.noPrizeHand, b.stats.noPrizeHand);
        EXPECT_EQ(a.extraPrice, b.extraPrice);
        EXPECT_EQ(a.draws, b.draws);
        EXPECT_EQ(a.writes, b.writes);
    }

    /// A hand on card 0 with a good full card: pays 1450 now, 1500 with ball 31.
    void PlayNearFullCard() {
        ScriptOrder(Numbers(0, kAllButCentre), {Number(0, 7)});
        random.Push({99, 99, 99});  // no removal of "perimetro", "dupTri" or "MW"
        ASSERT_EQ(slot.Play(), 0);
    }
};

TEST_F(HandTest, NearFullCardOpensTheExtraPhaseAndThePrizeWaitsForTheClose) {
    PlayNearFullCard();
    EXPECT_EQ(random.Remaining(), 0u);
    EXPECT_EQ(slot.data.state, SlotState::EXTRA);
    EXPECT_EQ(slot.data.ballCount, 30u);
    EXPECT_EQ(slot.data.prize, 1450u);
    EXPECT_EQ(slot.data.credit, 9999);
    EXPECT_EQ(slot.extraPrice, 60);
    EXPECT_EQ(slot.data.jackpot1, 40000001u);
    EXPECT_EQ(slot.data.hands, 1u);
    EXPECT_EQ(slot.stats.creditIn, 1);
    EXPECT_EQ(slot.stats.prizeCount[1] + slot.stats.prizeCount[2] + slot.stats.prizeCount[3], 3);
    EXPECT_EQ(store.GetInt("PCREDIT", 0), 9999);

    random.Push({50});  // the winning first extra ball keeps its place
    ASSERT_EQ(slot.BuyExtra(), 0);
    EXPECT_EQ(slot.data.ballCount, 31u);
    EXPECT_EQ(slot.data.state, SlotState::EXTRA);
    EXPECT_EQ(slot.result.prizeTotal, 1500u);
    EXPECT_EQ(slot.result.jackpot1, 0u);  // extra balls never win the jackpot
    EXPECT_EQ(slot.data.prize, 1500u);
    EXPECT_EQ(slot.data.credit, 9939);
    EXPECT_EQ(slot.extraPrice, 0);  // open phase, nothing good left: free
    EXPECT_EQ(slot.stats.extraBought, 1);
    EXPECT_EQ(slot.stats.creditIn, 61);
    EXPECT_EQ(slot.stats.prizeCount[0], 1);
    EXPECT_EQ(store.GetInt("PCREDIT", 0), 9939);

    ASSERT_EQ(slot.StopExtra(), 0);
    EXPECT_EQ(slot.data.state, SlotState::BET);
    EXPECT_EQ(slot.data.credit, 11439);
    EXPECT_EQ(slot.stats.creditOut, 1500);
    EXPECT_EQ(store.GetInt("PCREDIT", 0), 11439);
    EXPECT_EQ(slot.stats.noPrizeHand, 0u);
}

TEST_F(HandTest, RefusalsChangeNothingNotEvenTheBallOrder) {
    slot.data.cardOpen = 4;
    slot.data.bet = 10;
    slot.data.credit = 39;
    Snapshot before = Take();
    EXPECT_EQ(slot.Play(), -1);
    ExpectSame(before, Take());
    EXPECT_EQ(slot.BuyExtra(), -1);
    EXPECT_EQ(slot.StopExtra(), -1);
    ExpectSame(before, Take());

    slot.data.cardOpen = 1;
    slot.data.bet = 1;
    slot.data.credit = 10000;
    PlayNearFullCard();
    before = Take();
    EXPECT_EQ(slot.Play(), -1);  // a hand is open
    ExpectSame(before, Take());

    slot.data.credit = 10;
    slot.data.prize = 40;  // 50 does not cover 60
    before = Take();
    EXPECT_EQ(slot.BuyExtra(), -1);
    ExpectSame(before, Take());

    slot.data.prize = 100;  // 110 does: the balance may go below zero until the close
    ASSERT_EQ(slot.BuyExtra(), 0);
    EXPECT_EQ(slot.data.credit, -50);
    EXPECT_EQ(slot.data.state, SlotState::EXTRA);
    ASSERT_EQ(slot.StopExtra(), 0);
    EXPECT_EQ(slot.data.credit, 1450);
}

TEST_F(HandTest, NoExtraBallForLinesAndVsAloneSoTheHandIsPaidAtOnce) {
    slot.data.cardOpen = 2;
    slot.data.credit = 2;                                       // exactly the hand price
    ScriptOrder(Join(Numbers(0, 0x001E), Numbers(1, 0x7C00)));  // good top line, paid line
    ASSERT_EQ(slot.Play(), 0);
    EXPECT_EQ(random.Remaining(), 0u);
    EXPECT_EQ(slot.result.goodCount[11], 1u);
    EXPECT_EQ(slot.data.state, SlotState::BET);
    EXPECT_EQ(slot.extraPrice, 0);
    EXPECT_EQ(slot.data.credit, 3);
    EXPECT_EQ(slot.stats.creditOut, 3);
}

TEST_F(HandTest, HandWithoutPrizeCountsEvenWhenAFreeExtraBallWins) {
    slot.data.credit = 1;
    ScriptOrder(Numbers(0, 0x13E4 & ~(1u << 7)), {Number(0, 7)});  // "mais" short of its centre
    ASSERT_EQ(slot.Play(), 0);
    EXPECT_EQ(slot.stats.noPrizeHand, 1u);
    EXPECT_EQ(slot.data.state, SlotState::EXTRA);
    EXPECT_EQ(slot.extraPrice, 0);
    EXPECT_EQ(slot.data.credit, 0);
    random.Push({99});
    ASSERT_EQ(slot.BuyExtra(), 0);  // free, so a balance of 0 is enough
    EXPECT_EQ(slot.data.prize, 8u);
    ASSERT_EQ(slot.StopExtra(), 0);
    EXPECT_EQ(slot.data.credit, 8);
    EXPECT_EQ(slot.stats.noPrizeHand, 1u);
}

TEST_F(HandTest, JackpotPaysTheAccumulatorAfterTheStakeAndRestartsIt) {
    slot.data.bet = 4;
    ScriptOrder(Numbers(0, kFull));
    random.Push({95});  // the full card keeps its balls
    ASSERT_EQ(slot.Play(), 0);
    EXPECT_EQ(random.Remaining(), 0u);
    EXPECT_EQ(slot.result.jackpot1, 16000u);  // (40000000 + 4) / 2500
    EXPECT_EQ(slot.data.jackpot1, 40000000u);
    EXPECT_EQ(slot.data.state, SlotState::BET);
    EXPECT_EQ(slot.data.credit, 10000 - 4 + 16000 + 6000);
    EXPECT_EQ(slot.stats.jackpot1Count, 1u);
    EXPECT_EQ(slot.stats.creditOutJackpot, 16000);
    EXPECT_EQ(slot.stats.creditOut, 22000);
    EXPECT_EQ(store.GetInt("PJACKPOT1", 0), 40000000);
}

// A wrapped balance would be a lost one: additions stop at the largest 32-bit balance.
TEST_F(HandTest, CreditAdditionsStopAtTheTopInsteadOfWrapping) {
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    slot.data.credit = kTop - 10;
    slot.data.bet = 4;
    ScriptOrder(Numbers(0, 0x7C1F));  // top and bottom rows: 400, never taken back
    ASSERT_EQ(slot.Play(), 0);
    EXPECT_EQ(slot.data.state, SlotState::BET);
    EXPECT_EQ(slot.data.credit, kTop);
    EXPECT_EQ(store.GetInt("PCREDIT", 0), kTop);
    EXPECT_EQ(slot.stats.creditOut, 400);  // the statistics still count what was won

    slot.data.credit = kTop - 1;
    slot.AddRewardCredit();
    EXPECT_EQ(slot.data.credit, kTop);
    slot.AddFreeCredit();
    EXPECT_EQ(slot.data.credit, kTop);
}

// A jackpot that has grown pays what it has grown to, then starts again at its minimum.
TEST_F(HandTest, AGrownJackpotPaysItsGrownAmount) {
    slot.data.jackpot1 = 123456789;
    ScriptOrder(Numbers(0, kFull));
    random.Push({95});
    ASSERT_EQ(slot.Play(), 0);
    EXPECT_EQ(slot.result.jackpot1, 49382u);  // (123456789 + 1) / 2500
    EXPECT_EQ(slot.data.jackpot1, 40000000u);
    EXPECT_EQ(slot.stats.creditOutJackpot, 49382);
}

TEST_F(HandTest, JackpotAccumulatorWrapsAsUnsigned32Bits) {
    slot.data.jackpot1 = 0xFFFFFFFEu;
    slot.data.bet = 4;
    ScriptOrder(Numbers(0, 0x0003));
    ASSERT_EQ(slot.Play(), 0);
    EXPECT_EQ(slot.data.jackpot1, 2u);
    EXPECT_EQ(store.GetInt("PJACKPOT1", 0), 2);
}

// After the fortieth ball the phase stays open only for a card one ball short of the full
// card, and closes after the eleventh extra ball whatever happens.
TEST_F(HandTest, ExtraPhaseEndsAfterTheFortiethOrTheFortyFirstBall) {
    for (const bool nearFull : {false, true}) {
        SCOPED_TRACE(nearFull ? "good full card at 40" : "nothing at 40");
        InitFixed();
        slot.data.cardOpen = 1;
        slot.data.credit = 10000;  // the store holds the first round's balance
        slot.stats = SlotStats{};
        std::vector<uint8_t> extra = Numbers(1, 0x01FF);  // nine balls that win nothing
        if (nearFull) {
            extra.push_back(Number(0, 12));
            extra.push_back(Number(0, 7));
        } else {
            extra.push_back(Number(1, 9));
        }
        ScriptOrder(Numbers(0, kFull & ~(1u << 7) & ~(1u << 12)), extra);
        ASSERT_EQ(slot.Play(), 0);
        ASSERT_EQ(slot.data.state, SlotState::EXTRA);
        // Balls 36 to 39 lose and have a positive swap chance: one draw each, kept.
        random.Push({99, 99, 99, 99});
        if (!nearFull) {
            random.Push({99});  // ball 40 loses too
        }
        int64_t paid = 0;
        while (slot.data.state == SlotState::EXTRA) {
            paid += slot.extraPrice;
            ASSERT_EQ(slot.BuyExtra(), 0);
            if (slot.data.ballCount < 40) {
                EXPECT_EQ(slot.data.state, SlotState::EXTRA);
            }
        }
        EXPECT_EQ(random.Remaining(), 0u);
        EXPECT_EQ(slot.data.ballCount, nearFull ? 41u : 40u);
        EXPECT_EQ(slot.stats.extraBought, nearFull ? 11 : 10);
        const uint32_t prize = nearFull ? 1500 : 103;  // else "M" and the top line
        EXPECT_EQ(slot.data.prize, prize);
        EXPECT_EQ(slot.data.credit, 10000 - 1 - paid + prize);
    }
}

// Still one ball short of the full card after the 41st ball: the hand closes there all the
// same, and no 42nd ball is sold.
TEST_F(HandTest, AHandStillOneShortAfterTheFortyFirstBallClosesThere) {
    std::vector<uint8_t> extra = Numbers(1, 0x01FF);  // nine balls that win nothing
    extra.push_back(Number(0, 12));                   // ball 40: one short of the full card
    extra.push_back(Number(1, 9));                    // ball 41 wins nothing
    ScriptOrder(Numbers(0, kFull & ~(1u << 7) & ~(1u << 12)), extra);
    ASSERT_EQ(slot.Play(), 0);
    random.Push({99, 99, 99, 99, 99});  // balls 36 to 39 and 41 lose and keep their place
    while (slot.data.ballCount < 40) {
        ASSERT_EQ(slot.BuyExtra(), 0);
    }
    ASSERT_EQ(slot.data.state, SlotState::EXTRA);
    ASSERT_NE(slot.result.goodCount[0], 0u);
    ASSERT_EQ(slot.BuyExtra(), 0);
    EXPECT_EQ(slot.data.ballCount, 41u);
    EXPECT_NE(slot.result.goodCount[0], 0u);  // still one short
    EXPECT_EQ(slot.data.state, SlotState::BET);
    const Snapshot closed = Take();
    EXPECT_EQ(slot.BuyExtra(), -1);
    ExpectSame(closed, Take());
}

// Each operation tells the balance before it paid anything and what it paid, so the screen
// counts the money in without working it out again.
TEST_F(HandTest, EachOperationTellsWhatItPaidAndTheBalanceBefore) {
    slot.data.bet = 4;
    slot.data.jackpot1 = 50000000;
    ScriptOrder(Numbers(0, kFull));
    random.Push({95});
    ASSERT_EQ(slot.Play(), 0);  // full card: a jackpot and 6000, paid at once
    EXPECT_EQ(slot.change.creditBefore, 10000 - 4);
    EXPECT_EQ(slot.change.jackpotPaid, 20000u);
    EXPECT_EQ(slot.change.prizePaid, 6000u);
    EXPECT_EQ(slot.data.credit, 10000 - 4 + 20000 + 6000);

    slot.data.bet = 1;
    PlayNearFullCard();  // the prize waits for the close
    const int32_t afterStake = slot.data.credit;
    EXPECT_EQ(slot.change.creditBefore, afterStake);
    EXPECT_EQ(slot.change.jackpotPaid, 0u);
    EXPECT_EQ(slot.change.prizePaid, 0u);
    const int32_t price = slot.extraPrice;
    random.Push({99});
    ASSERT_EQ(slot.BuyExtra(), 0);  // the full card, still open for more balls
    EXPECT_EQ(slot.change.creditBefore, afterStake - price);
    EXPECT_EQ(slot.change.prizePaid, 0u);
    ASSERT_EQ(slot.StopExtra(), 0);
    EXPECT_EQ(slot.change.creditBefore, afterStake - price);
    EXPECT_EQ(slot.change.prizePaid, 1500u);
    EXPECT_EQ(slot.data.credit, afterStake - price + 1500);
}

TEST_F(HandTest, BetAndOpenCardsWrapRoundAndWaitForTheHandToClose) {
    struct Case {
        int asked;
        int bet;
        int cards;
    };
    for (const Case c : {Case{1, 1, 1}, Case{10, 10, 2}, Case{11, 1, 3}, Case{0, 10, 4},
                         Case{-1, 9, 3}, Case{25, 5, 1}}) {
        ASSERT_EQ(slot.SetBet(c.asked), 0);
        ASSERT_EQ(slot.SetCardsOpen(c.asked), 0);
        EXPECT_EQ(slot.data.bet, c.bet) << c.asked;
        EXPECT_EQ(slot.data.cardOpen, c.cards) << c.asked;
    }
    ASSERT_EQ(slot.SetBet(3), 0);
    ASSERT_EQ(slot.SetCardsOpen(1), 0);
    EXPECT_EQ(slot.GetPrice(), 3);
    EXPECT_EQ(slot.PrizeValue(0), 4500u);
    EXPECT_EQ(slot.PrizeValue(SlotConf::KindCount - 1), 9u);
    PlayNearFullCard();
    EXPECT_EQ(slot.SetBet(4), -1);
    EXPECT_EQ(slot.SetCardsOpen(2), -1);
    EXPECT_EQ(slot.data.bet, 3);
    EXPECT_EQ(slot.data.cardOpen, 1);
}

TEST_F(HandTest, EveryHandLogsTheExtraBallsWithTwoDigits) {
    ScriptOrder(Numbers(0, 0x0003), {Number(1, 0), Number(2, 0), Number(0, 7)});
    ASSERT_EQ(slot.Play(), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    std::string want = "Debug(00)";
    for (int p = 30; p <= 41; ++p) {
        char text[8];
        std::snprintf(text, sizeof text, "%02d ", slot.data.balls[p]);
        want += text;
    }
    EXPECT_EQ(log.Lines()[0], want);
    EXPECT_EQ(want.rfind("Debug(00)04 07 38 ", 0), 0u);
}

}  // namespace
}  // namespace bingo
