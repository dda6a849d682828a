#include "app/sim/SimTally.h"

#include <algorithm>

#include "model/Slot.h"
#include "model/SlotConf.h"

namespace bingo {

SimTally::SimTally(const Slot& slot, int64_t batchHands) : batchHands_(batchHands) {
    StartBatch(slot);
    own_.startBalances = slot.data.credit;
}

SimulationRun::StepResult SimTally::Step(SimulationRun& run, Slot& slot) {
    const Before before{slot.data.credit, slot.data.prize, slot.stats.creditIn,
                        slot.stats.creditOut};
    const SimulationRun::StepResult step = run.Step(slot);
    own_.topUps += step.topUp;
    if (step.op == SimulationRun::Op::BUY_EXTRA && step.ret != 0) {
        ++own_.refusedExtra;
        slot.StopExtra();
    }
    if (step.ret == 0 && step.op == SimulationRun::Op::PLAY) {
        OpenHand(slot, before, step.topUp);
    } else if (step.ret == 0 && step.op == SimulationRun::Op::BUY_EXTRA) {
        CountBall(slot, before);
    }
    if (slot.data.state != SlotState::BET) {
        return step;
    }
    if (handOpen_) {
        CloseHand(slot);
    }
    if (static_cast<int64_t>(slot.data.hands) - batchStartHands_ >= batchHands_) {
        CloseBatch(slot);
    }
    return step;
}

void SimTally::OpenHand(const Slot& slot, const Before& before, int32_t topUp) {
    handOpen_ = true;
    handIn_ = before.creditIn;
    handOut_ = before.creditOut;
    thirtyBallPrize_ = slot.data.prize;
    // The ball order is steered by the balance once the stake is taken.
    const int64_t stake = slot.stats.creditIn - before.creditIn;
    balanceBand_ = SimTotals::BalanceBand(static_cast<int64_t>(before.credit) + topUp - stake);
}

void SimTally::CountBall(const Slot& slot, const Before& before) {
    const auto ball = static_cast<size_t>(slot.data.ballCount - 31);
    const int64_t paid = slot.stats.creditIn - before.creditIn;
    ++own_.ballBought[ball];
    own_.ballFree[ball] += paid == 0 ? 1 : 0;
    own_.ballPaid[ball] += paid;
    // The pending prize never falls, so the rise is what this ball won.
    own_.ballWon[ball] += static_cast<int64_t>(slot.data.prize) - before.prize;
}

void SimTally::CloseHand(const Slot& slot) {
    handOpen_ = false;
    const int64_t in = slot.stats.creditIn - handIn_;
    const int64_t out = slot.stats.creditOut - handOut_;
    const int64_t net = out - in;
    own_.sumNetSquares += static_cast<SimWide>(net) * net;
    own_.handsPaid += out > 0 ? 1 : 0;
    own_.largestWin = std::max(own_.largestWin, out);

    const int64_t stake = static_cast<int64_t>(slot.data.cardOpen) * slot.data.bet;
    const size_t band = SimTotals::WinBand(out, stake);
    ++own_.bandHands[band];
    own_.bandCredits[band] += out;

    // The last evaluation is what was paid: each kind once, however many balls it stood.
    const SlotResult& paid = slot.result;
    for (size_t k = 0; k < own_.kindCredits.size(); ++k) {
        const int64_t count = paid.prizeCount[k];
        own_.kindHands[k] += count > 0 ? 1 : 0;
        own_.kindCredits[k] += count * SlotConf::prizeTable[k] * slot.data.bet;
    }
    own_.thirtyBallCredits += thirtyBallPrize_;
    own_.extraBallCredits += static_cast<int64_t>(slot.data.prize) - thirtyBallPrize_;

    ++own_.balanceHands[balanceBand_];
    own_.balanceIn[balanceBand_] += in;
    own_.balanceOut[balanceBand_] += out;
}

void SimTally::Finish(const Slot& slot, SimTotals& totals) {
    if (slot.data.hands != batchStartHands_) {
        CloseBatch(slot);
    }
    SimTotals own = own_;
    own.AddStats(slot.stats, slot.data.hands);
    own.endBalances = slot.data.credit;
    totals.Merge(own);
}

SimTotals SimTally::Snapshot(const Slot& slot) const {
    SimTotals sofar = own_;
    sofar.AddStats(slot.stats, slot.data.hands);
    sofar.endBalances = slot.data.credit;
    return sofar;
}

void SimTally::StartBatch(const Slot& slot) {
    batchStartHands_ = slot.data.hands;
    batchOut_ = slot.stats.creditOut;
    batchIn_ = slot.stats.creditIn;
}

void SimTally::CloseBatch(const Slot& slot) {
    own_.AddBatch(slot.stats.creditOut - batchOut_, slot.stats.creditIn - batchIn_);
    StartBatch(slot);
}

}  // namespace bingo
