#pragma once

#include <cstdint>
#include <string>

#include "model/Slot.h"

namespace bingo {

/// The bulk payout run: plays hands on the real game object, topping the balance up when it
/// runs low and buying extra balls up to a fixed count. The caller owns the loop, so the play
/// screen can yield to the frame loop between steps and a command-line tool can run flat out.
class SimulationRun {
public:
    /// Hands between two statistics lines.
    static constexpr uint32_t lineEvery = 50000;
    /// Hands between two pauses of the in-game run, where the screen gets drawn.
    static constexpr uint32_t waitEvery = 5000;
    /// Balances at or below this are topped up before a call.
    static constexpr int32_t topUpBelow = 9999;
    static constexpr int32_t topUpAmount = 10000;

    /// Which operation a step called.
    enum class Op : uint8_t { PLAY, BUY_EXTRA, STOP_EXTRA };

    /// What one step did.
    struct StepResult {
        Op op = Op::PLAY;
        /// The operation's return value: 0, or -1 when it was refused.
        int32_t ret = 0;
        /// Credits added to the balance before the call.
        int32_t topUp = 0;
        /// The hand count is a multiple of waitEvery after the call: the in-game run pauses.
        bool waitDue = false;
    };

    /// Steps taken; the run ends when it passes scapeMax.
    int32_t scapeCount = 0;
    /// The run ends when the hand count reaches this.
    int32_t iteration = 1000000;
    /// Extra balls to buy in each hand before closing it; 0 closes every extra phase at once.
    int32_t extraCount = 0;
    /// Safety limit on the steps of one run.
    int32_t scapeMax = 5000000;
    /// The top-up rule this run applies; the in-game run keeps the constants above, a bulk
    /// run may move the balance into another band.
    int32_t topUpLimit = topUpBelow;
    int32_t topUpCredits = topUpAmount;

    /// Resets the step count and switches the game object to simulator mode (nothing saved).
    void Begin(Slot& slot);

    // Defined below: a bulk run takes a step or more a hand, so they inline into its loop.

    /// True when the hand count has reached iteration or the steps have passed scapeMax.
    bool Finished(const Slot& slot) const;

    /// True when a statistics line belongs before the next step: no hand is open and the hand
    /// count is a multiple of lineEvery (0 included).
    static bool LineDue(const Slot& slot);

    /// One step: the top-up (topUpCredits when the balance is topUpLimit or less), then exactly one
    /// call of Play (no hand open), or in the extra phase StopExtra once the hand has 30 +
    /// extraCount balls, else a top-up and BuyExtra.
    StepResult Step(Slot& slot);

    /// A step limit that lets iteration hands finish whatever extraCount is: five steps per
    /// hand as in the game, more when each hand buys many extra balls; saturates at the
    /// largest 32-bit value.
    static int32_t ScaledStepLimit(int32_t iteration, int32_t extraCount);

private:
    /// Tops the balance up when it is low; returns the credits added.
    int32_t TopUp(Slot& slot) const;
};

inline bool SimulationRun::Finished(const Slot& slot) const {
    return static_cast<int64_t>(slot.data.hands) >= iteration || scapeCount > scapeMax;
}

inline bool SimulationRun::LineDue(const Slot& slot) {
    return slot.data.state == SlotState::BET && slot.data.hands % lineEvery == 0;
}

inline int32_t SimulationRun::TopUp(Slot& slot) const {
    if (slot.data.credit > topUpLimit) {
        return 0;
    }
    slot.data.credit += topUpCredits;
    return topUpCredits;
}

inline SimulationRun::StepResult SimulationRun::Step(Slot& slot) {
    StepResult step;
    step.topUp = TopUp(slot);
    if (slot.data.state == SlotState::BET) {
        step.op = Op::PLAY;
        step.ret = slot.Play();
    } else if (static_cast<int64_t>(slot.data.ballCount) >= static_cast<int64_t>(extraCount) + 30) {
        step.op = Op::STOP_EXTRA;
        step.ret = slot.StopExtra();
    } else {
        // An extra ball may be paid partly out of the pending prize, so the balance can be
        // below the limit again here.
        step.topUp += TopUp(slot);
        step.op = Op::BUY_EXTRA;
        step.ret = slot.BuyExtra();
    }
    step.waitDue = slot.data.hands % waitEvery == 0;
    ++scapeCount;
    return step;
}

/// One statistics line: hands, credits taken in and paid out, the share kept in percent, the
/// share of hands that won with the thirty balls, extra balls bought and the per-kind counts.
/// decimalMark separates the decimals ("." in English, "," in Portuguese and Spanish).
std::string simulatorLine(const Slot& slot, char decimalMark = '.');

}  // namespace bingo
