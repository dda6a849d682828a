// Every field of the evaluation record against the plain rule, through each way the game
// evaluates: the hand's own evaluation (into a record that still holds the last hand), the
// public pair MarkBalls and CheckPrizes, and whole hands played on the default generator; on
// every instruction-set level the processor runs.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SimdLevel.h"
#include "platform/XoshiroRandom.h"
#include "tests/model/PlainEvaluation.h"
#include "tests/model/SlotFixture.h"
#include "tests/support/SimdLevels.h"

namespace bingo {
namespace {

constexpr std::array<uint32_t, 3> kBets = {1, 7, 10};

/// Mark sets of the four cards from one index; as the index runs through 0 to 0x7FFF, each card
/// runs through all 32768 mark sets, in a different order.
std::array<uint32_t, 4> FourMarks(uint32_t m) {
    constexpr std::array<uint32_t, 4> flip = {0, 0x5A5A, 0x3C3C, 0x7E81};
    constexpr std::array<uint32_t, 4> odd = {1, 0x2A5B, 0x1C07, 0x6F1D};
    std::array<uint32_t, 4> marks{};
    for (int n = 0; n < 4; ++n) {
        marks[n] = ((m ^ flip[n]) * odd[n]) & 0x7FFF;
    }
    return marks;
}

/// A record full of what an earlier hand may have left.
SlotResult Stale() {
    constexpr uint32_t v = 0xA5A5A5A5;
    SlotResult r;
    for (BingoCardResult& card : r.cards) {
        card = {v, v, v, v, v, v, v, v, {}};
        card.extraWin.fill(v);
    }
    r.maskPrizeGood.fill(v);
    r.goodCount.fill(v);
    r.prizeCount.fill(v);
    r.prizeTotal = r.maskMaskId = r.goodTotal = r.jackpot1 = v;
    return r;
}

class EvaluationRecordTest : public SlotTest, public ::testing::WithParamInterface<SimdLevel> {
protected:
    void SetUp() override {
        InitFixed();
        SlotProbe::UseLevel(slot, GetParam());
    }

    /// Puts the marked numbers first in the ball order; returns how many there are.
    int OrderMarking(const std::array<uint32_t, 4>& marks) {
        std::vector<uint8_t> first;
        std::vector<uint8_t> rest;
        for (int n = 0; n < 4; ++n) {
            for (int cell = 0; cell < 15; ++cell) {
                ((marks[n] >> cell) & 1u ? first : rest).push_back(Number(n, cell));
            }
        }
        const int count = static_cast<int>(first.size());
        first.insert(first.end(), rest.begin(), rest.end());
        std::copy(first.begin(), first.end(), slot.data.balls.begin());
        return count;
    }
};

TEST_P(EvaluationRecordTest, TheHandsEvaluationRewritesEveryFieldAsThePlainRule) {
    int mismatches = 0;
    for (uint32_t m = 0; m <= 0x7FFF; ++m) {
        // Every mark set on every card with four cards open, then fewer cards on a sample.
        for (const int open : {4, 1 + static_cast<int>(m % 3)}) {
            if (open != 4 && m % 5 != 0) {
                continue;
            }
            const std::array<uint32_t, 4> marks = FourMarks(m);
            slot.data.cardOpen = static_cast<uint8_t>(open);
            slot.data.bet = static_cast<uint8_t>(kBets[m % 3]);
            const bool canJack = (m / 3) % 2 == 0;
            const int count = OrderMarking(marks);
            SlotResult got = Stale();
            SlotProbe::Evaluate(slot, count, true, canJack, got);
            const std::string difference =
                ResultDifference(PlainEvaluation(marks, open, slot.data.bet, true, canJack), got);
            if (!difference.empty() && ++mismatches <= 5) {
                ADD_FAILURE() << "index " << m << ", " << open << " open: " << difference;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_P(EvaluationRecordTest, MarkBallsThenCheckPrizesFillAFreshRecordAsThePlainRule) {
    int mismatches = 0;
    for (uint32_t m = 0; m <= 0x7FFF; m += 3) {
        const std::array<uint32_t, 4> marks = FourMarks(m);
        const int open = 1 + static_cast<int>(m % 4);
        slot.data.cardOpen = static_cast<uint8_t>(open);
        slot.data.bet = static_cast<uint8_t>(kBets[m % 3]);
        const bool extra = (m / 4) % 2 == 0;
        const bool canJack = (m / 8) % 2 == 0;
        const int count = OrderMarking(marks);
        const SlotResult got = slot.CheckPrizes(slot.MarkBalls(count), extra, canJack);
        const std::string difference =
            ResultDifference(PlainEvaluation(marks, open, slot.data.bet, extra, canJack), got);
        if (!difference.empty() && ++mismatches <= 5) {
            ADD_FAILURE() << "index " << m << ": " << difference;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_P(EvaluationRecordTest, CheckPrizesLeavesWhatItDoesNotFill) {
    slot.data.cardOpen = 2;
    SlotResult given;
    for (BingoCardResult& card : given.cards) {
        card = {9, 9, 0x7FFF, 9, 9, 9, 9, 9, {}};
        card.extraWin.fill(7);
    }
    // Closed cards keep everything but, with the extra switch on, their cell wins; with it
    // off, open cards keep their cell wins too.
    const SlotResult on = slot.CheckPrizes(given, true, true);
    EXPECT_EQ(on.cards[2].maskPrize, 9u);
    EXPECT_EQ(on.cards[3].maskMaskGoodId, 9u);
    EXPECT_EQ(on.cards[2].extraWin[4], 0u);
    EXPECT_EQ(on.cards[0].maskPrize, 0x7FFFu);
    EXPECT_EQ(on.cards[0].extraWin[4], 0u);
    EXPECT_EQ(on.prizeTotal, 3000u);

    const SlotResult off = slot.CheckPrizes(given, false, true);
    EXPECT_EQ(off.cards[3].prize, 9u);
    EXPECT_EQ(off.cards[3].extraWin[14], 7u);
    EXPECT_EQ(off.cards[1].extraWin[0], 7u);
    EXPECT_EQ(off.cards[1].prize, 1500u);
    EXPECT_EQ(off.jackpot1, 1u);
}

/// The marks of the first count balls, read through the deal's card references.
std::array<uint32_t, 4> MarksOf(const Slot& slot, int count) {
    std::array<uint32_t, 4> marks{};
    for (int p = 0; p < count; ++p) {
        const auto& ref = slot.cardReference[slot.data.balls[p]];
        marks[ref[0]] |= 1u << ref[1];
    }
    return marks;
}

class HandRecordTest : public ::testing::TestWithParam<SimdLevel> {};

TEST_P(HandRecordTest, EveryHandLeavesThePlainEvaluationOfItsBalls) {
    XoshiroRandom random(20261224);
    MemoryPreferenceStore store;
    ManualClock clock(1'700'000'000);
    NullLog log;
    Slot slot(Services{&random, &store, &clock, &log});
    SlotProbe::UseLevel(slot, GetParam());
    slot.SetSimulator(true);
    slot.Init();
    int mismatches = 0;
    auto check = [&](const char* op, int hand, bool canJack, uint32_t jackpotsBefore) {
        const int count = static_cast<int>(slot.data.ballCount);
        SlotResult want =
            PlainEvaluation(MarksOf(slot, count), slot.data.cardOpen, slot.data.bet, true, canJack);
        if (want.jackpot1 != 0) {
            // Play replaces the flag with the credits it paid.
            EXPECT_EQ(slot.stats.jackpot1Count, jackpotsBefore + 1);
            want.jackpot1 = slot.result.jackpot1;
        }
        const std::string difference = ResultDifference(want, slot.result);
        if (!difference.empty() && ++mismatches <= 5) {
            ADD_FAILURE() << op << " in hand " << hand << ": " << difference;
        }
    };
    for (int hand = 0; hand < 4000; ++hand) {
        slot.data.cardOpen = static_cast<uint8_t>(1 + hand % 4);
        slot.data.bet = static_cast<uint8_t>(kBets[(hand / 4) % 3]);
        // Each balance band of the steering in turn.
        constexpr std::array<int32_t, 4> kCredits = {500, 40000, 60000, 140000};
        slot.data.credit = kCredits[static_cast<size_t>(hand / 12) % 4];
        const uint32_t jackpots = slot.stats.jackpot1Count;
        ASSERT_EQ(slot.Play(), 0);
        check("Play", hand, true, jackpots);
        for (int bought = 0; bought < hand % 12 && slot.data.state == SlotState::EXTRA; ++bought) {
            if (slot.BuyExtra() != 0) {
                break;  // a low balance cannot pay every price
            }
            check("BuyExtra", hand, false, jackpots);
            EXPECT_EQ(slot.extraPrice, slot.GetExtraPrice(static_cast<int>(slot.data.ballCount)));
        }
        slot.StopExtra();
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, EvaluationRecordTest, ::testing::ValuesIn(SupportedLevels()),
                         LevelName);
INSTANTIATE_TEST_SUITE_P(Levels, HandRecordTest, ::testing::ValuesIn(SupportedLevels()), LevelName);

}  // namespace
}  // namespace bingo
