/*
 * Checks the simulator's text line and the loop that plays the game. SimulationRun holds the
 * policy and the step count, while the Slot inside a SimGame holds the game, so the tests write
 * slot data and stats directly to reach a state and then read what a step did to them. The order
 * is Begin, then Step until Finished. Each Step here does one operation, a hand, an extra ball or
 * the close of an extra phase, and reports it with its return code and top-up.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/sim/SimGame.h"
#include "model/SimulationRun.h"
#include "model/Slot.h"

namespace bingo {
namespace {

using Op = SimulationRun::Op;

struct LineCase {
    uint32_t hands;
    int64_t creditIn;
    int64_t creditOut;
    // Hands that won nothing; P is the rest as a percentage: (50000 - 33334) / 50000 gives 33.33.
    uint32_t noPrizeHand;
    int64_t extraBought;
    char mark;
    std::string expected;
};

TEST(SimulatorLine, FormatsCountersExactly) {
    const LineCase cases[] = {
        {0, 0, 0, 0, 0, '.', "0000000 E 0 S 0 r NaN     P 0.00     E 0(0,0,0,0,0,0,0,0,0,0,0,0,)"},
        // r = 1000/4000, p = 1/3 of the hands won.
        {50000, 4000, 3000, 33334, 7, '.',
         "0050000 E 4000 S 3000 r 25.00     P 33.33     E 7(1,2,3,4,5,6,7,8,9,10,11,12,)"},
        // Paid more than taken in: a negative share; the comma of Portuguese and Spanish.
        {1000000, 4000000, 4123456, 1000000, 0, ',',
         "1000000 E 4000000 S 4123456 r -3,09     P 0,00     E 0(1,2,3,4,5,6,7,8,9,10,11,12,)"},
        // Halves round away from zero: 0.125 exactly, and 13.125, which single precision
        // holds as 13.124999 but shows with its seven digits as 13.12500.
        {800, 800, 799, 799, 0, '.',
         "0000800 E 800 S 799 r 0.13     P 0.13     E 0(1,2,3,4,5,6,7,8,9,10,11,12,)"},
        {160, 160, 139, 139, 0, ',',
         "0000160 E 160 S 139 r 13,13     P 13,13     E 0(1,2,3,4,5,6,7,8,9,10,11,12,)"},
        // More than seven digits are kept whole.
        {12345678, 3, 1, 2, 0, '.',
         "12345678 E 3 S 1 r 66.67     P 100.00     E 0(1,2,3,4,5,6,7,8,9,10,11,12,)"},
    };
    SimGame game(1, 4, 1);
    for (const LineCase& c : cases) {
        Slot& slot = game.slot;
        slot.data.hands = c.hands;
        slot.stats.creditIn = c.creditIn;
        slot.stats.creditOut = c.creditOut;
        slot.stats.noPrizeHand = c.noPrizeHand;
        slot.stats.extraBought = c.extraBought;
        // Twelve different counts make a swapped or dropped column visible; without hands they
        // stay zero.
        for (size_t k = 0; k < slot.stats.prizeCount.size(); ++k) {
            slot.stats.prizeCount[k] = c.hands == 0 ? 0 : static_cast<int64_t>(k) + 1;
        }
        EXPECT_EQ(simulatorLine(slot, c.mark), c.expected);
    }
}

TEST(SimulatorLine, DefaultsToPointAndReadsAFreshGame) {
    SimGame game(7, 4, 1);
    EXPECT_EQ(simulatorLine(game.slot),
              "0000000 E 0 S 0 r NaN     P 0.00     E 0(0,0,0,0,0,0,0,0,0,0,0,0,)");
}

/// Plays hands until one opens the extra phase.
void PlayToExtra(Slot& slot) {
    // The bound turns a game that never reaches the phase into a failure below instead of an
    // endless loop.
    for (int i = 0; i < 1000 && slot.data.state != SlotState::EXTRA; ++i) {
        // Refilled for each hand, so that stakes cannot exhaust the balance.
        slot.data.credit = 100000;
        ASSERT_EQ(slot.Play(), 0);
    }
    ASSERT_EQ(slot.data.state, SlotState::EXTRA);
}

TEST(SimulationRun, StepPlaysInBetAndTopsUpOnlyAtOrBelowTheLimit) {
    SimGame game(11, 4, 1);
    SimulationRun run;
    run.Begin(game.slot);
    EXPECT_TRUE(game.slot.isSimulator);

    struct Case {
        int32_t credit;
        int32_t topUp;
    };
    // 9999 gets one top-up and 10000 gets none: the boundary lies between them.
    for (const Case c : {Case{9999, 10000}, Case{10000, 0}, Case{4, 10000}}) {
        // The previous hand may have opened an extra phase, in which Step would not play. Closing
        // it on the slot rather than through Step keeps scapeCount at one per case, and doing so
        // before the credit is set keeps the paid prize out of the tested balance.
        while (game.slot.data.state == SlotState::EXTRA) {
            game.slot.StopExtra();
        }
        game.slot.data.credit = c.credit;
        const uint32_t hands = game.slot.data.hands;
        const int64_t in = game.slot.stats.creditIn;
        const SimulationRun::StepResult step = run.Step(game.slot);
        EXPECT_EQ(step.op, Op::PLAY);
        EXPECT_EQ(step.ret, 0);
        EXPECT_EQ(step.topUp, c.topUp) << c.credit;
        EXPECT_EQ(game.slot.data.hands, hands + 1);
        EXPECT_EQ(game.slot.stats.creditIn, in + 4);
    }
    EXPECT_EQ(run.scapeCount, 3);
}

TEST(SimulationRun, ExtraPhaseBuysUpToTheCountThenCloses) {
    SimGame game(3, 4, 1);
    SimulationRun run;
    run.extraCount = 2;
    run.Begin(game.slot);
    PlayToExtra(game.slot);
    game.slot.data.credit = 50000;

    const int64_t bought = game.slot.stats.extraBought;
    SimulationRun::StepResult step = run.Step(game.slot);
    EXPECT_EQ(step.op, Op::BUY_EXTRA);
    EXPECT_EQ(step.ret, 0);
    EXPECT_EQ(game.slot.data.ballCount, 31u);
    // A purchase may itself end the phase, so the second purchase and the close are checked only
    // while it is still open.
    if (game.slot.data.state == SlotState::EXTRA) {
        step = run.Step(game.slot);
        EXPECT_EQ(step.op, Op::BUY_EXTRA);
        EXPECT_EQ(game.slot.data.ballCount, 32u);
    }
    if (game.slot.data.state == SlotState::EXTRA) {
        step = run.Step(game.slot);
        EXPECT_EQ(step.op, Op::STOP_EXTRA);
        EXPECT_EQ(step.ret, 0);
        EXPECT_EQ(game.slot.data.ballCount, 32u);
    }
    EXPECT_EQ(game.slot.data.state, SlotState::BET);
    // Balls past the first 30 are the bought ones: a ballCount of 32 means 2 more in extraBought.
    EXPECT_EQ(game.slot.stats.extraBought, bought + game.slot.data.ballCount - 30);
}

TEST(SimulationRun, PurchaseTopsUpAgainWhenTheBalanceIsFarBelow) {
    SimGame game(5, 4, 1);
    SimulationRun run;
    run.extraCount = 1;
    run.Begin(game.slot);
    PlayToExtra(game.slot);
    // An extra ball paid out of the pending prize can leave the balance below zero.
    game.slot.data.credit = -50;
    // One top-up of 10000 would leave 9950, still short of the 10000 that needs none, so two are
    // expected.
    const SimulationRun::StepResult step = run.Step(game.slot);
    EXPECT_EQ(step.op, Op::BUY_EXTRA);
    EXPECT_EQ(step.topUp, 20000);
    EXPECT_EQ(step.ret, 0);
}

TEST(SimulationRun, WithNoExtraCountEveryExtraPhaseClosesAtOnce) {
    SimGame game(9, 4, 1);
    SimulationRun run;
    run.Begin(game.slot);
    PlayToExtra(game.slot);
    // Taken before the step, because closing moves the pending prize into the balance.
    const uint32_t prize = game.slot.data.prize;
    const int32_t credit = game.slot.data.credit;
    const SimulationRun::StepResult step = run.Step(game.slot);
    EXPECT_EQ(step.op, Op::STOP_EXTRA);
    EXPECT_EQ(game.slot.data.credit, credit + static_cast<int32_t>(prize));
    EXPECT_EQ(game.slot.stats.extraBought, 0);
}

TEST(SimulationRun, FinishesOnHandsOrOnTheStepLimit) {
    SimGame game(1, 4, 1);
    SimulationRun run;
    run.iteration = 10;
    EXPECT_FALSE(run.Finished(game.slot));
    EXPECT_TRUE(SimulationRun::LineDue(game.slot));
    game.slot.data.hands = 10;
    EXPECT_TRUE(run.Finished(game.slot));
    EXPECT_FALSE(SimulationRun::LineDue(game.slot));
    game.slot.data.hands = 50000;
    EXPECT_TRUE(SimulationRun::LineDue(game.slot));
    game.slot.data.state = SlotState::EXTRA;
    EXPECT_FALSE(SimulationRun::LineDue(game.slot));

    // With the hands back at zero, only the step limit can end the run: a scapeCount of 3 equals
    // scapeMax and goes on, 4 exceeds it.
    game.slot.data.hands = 0;
    run.scapeMax = 3;
    run.scapeCount = 3;
    EXPECT_FALSE(run.Finished(game.slot));
    run.scapeCount = 4;
    EXPECT_TRUE(run.Finished(game.slot));
}

TEST(SimulationRun, StepLimitScalesWithHandsAndExtraBalls) {
    EXPECT_EQ(SimulationRun::ScaledStepLimit(1000000, 0), 5000000);
    // A hand with 11 extra balls can take 13 steps: the play, 11 purchases and the close.
    EXPECT_EQ(SimulationRun::ScaledStepLimit(1000, 11), 13000);
    // Five steps for each of 2000000000 hands do not fit in 32 bits, so the limit stops at the
    // largest int32_t.
    EXPECT_EQ(SimulationRun::ScaledStepLimit(2000000000, 0), 2147483647);
}

// Every credit is accounted for: the balance is the start plus top-ups plus payouts minus
// stakes, after every step of a long run, whatever the extra-ball policy.
TEST(SimulationRun, MoneyIdentityHoldsOverALongRun) {
    for (const int32_t extra : {0, 4, 11}) {
        SimGame game(0xC0FFEE + static_cast<uint64_t>(extra), 4, 1);
        Slot& slot = game.slot;
        SimulationRun run;
        run.iteration = extra == 0 ? 200000 : 30000;
        run.extraCount = extra;
        // Leaves room for every step, so that the run ends on its hands and their count can be
        // checked exactly below.
        run.scapeMax = SimulationRun::ScaledStepLimit(run.iteration, extra);
        run.Begin(slot);
        const int64_t start = slot.data.credit;
        int64_t topUps = 0;
        while (!run.Finished(slot)) {
            const SimulationRun::StepResult step = run.Step(slot);
            ASSERT_EQ(step.ret, 0);
            topUps += step.topUp;
            // If the first hand stakes 4 of the 10000 and wins nothing, both sides are 9996. The
            // check also runs while an extra phase is open, so creditOut must not grow before the
            // prize reaches the balance.
            ASSERT_EQ(slot.data.credit,
                      start + topUps + slot.stats.creditOut - slot.stats.creditIn);
        }
        EXPECT_EQ(start, 10000);
        EXPECT_EQ(slot.data.hands, static_cast<uint32_t>(run.iteration));
        EXPECT_GT(topUps, 0);
        if (extra == 0) {
            EXPECT_EQ(slot.stats.extraBought, 0);
        } else {
            EXPECT_GT(slot.stats.extraBought, 0);
        }
    }
}

}  // namespace
}  // namespace bingo
