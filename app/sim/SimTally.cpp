/*
 * Plays a run one step at a time and turns the rise of the slot's own counters into sums per hand,
 * per bought ball and per batch. A successful play opens a hand, bought balls are counted into it,
 * and the step that brings the slot back to BET closes it. In Step a batch can close only between
 * hands. The slot's cumulative counters are added only to copies of own_, in Finish and Snapshot,
 * so they are never counted twice.
 */
#include "app/sim/SimTally.h"

#include <algorithm>

#include "model/Slot.h"
#include "model/SlotConf.h"

namespace bingo {

namespace {

/// Hands whose kinds may wait: fifteen patterns a hand at most keep the lanes below 2^32.
constexpr int64_t kKindsPendingMax = int64_t{1} << 24;

/// The win band, without the search for a hand that paid nothing (most of them).
size_t WinBandOf(int64_t out, int64_t stake) {
    return out == 0 ? 0 : SimTotals::WinBand(out, stake);
}

/// The balance band, without the search for the band a run mostly plays in.
size_t BalanceBandOf(int64_t balance) {
    constexpr auto& from = SimTotals::balanceBandFrom;
    return balance >= from[1] && balance < from[2] ? 1 : SimTotals::BalanceBand(balance);
}

}  // namespace

// The batch baselines start at the slot's current counters, but Finish adds those counters whole,
// so the two agree only for a slot whose counters start at zero.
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
        // The state is read again below, so a hand ended here is still closed in this same step.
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
    // A step can end in BET without having opened a hand, for instance when a play is refused.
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
    // The credit was read before the step, so the top-up is added by hand: credit 1005, no top-up
    // and stake 10 give 995, band 0 rather than 1.
    balanceBand_ = BalanceBandOf(static_cast<int64_t>(before.credit) + topUp - stake);
}

void SimTally::CountBall(const Slot& slot, const Before& before) {
    // The count already includes the new ball, so the 31st gives index 0 and the 41st index 10.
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

    // Extra-ball payments are not part of this stake: 3 cards at bet 5 make 15, so a win of 30 is
    // two stakes and falls in band 2.
    const int64_t stake = static_cast<int64_t>(slot.data.cardOpen) * slot.data.bet;
    const size_t band = WinBandOf(out, stake);
    ++own_.bandHands[band];
    own_.bandCredits[band] += out;

    // The last evaluation is what was paid: each kind once, however many balls it stood.
    if (slot.data.bet != kindBet_ || kindPending_ == kKindsPendingMax) {
        // The flush multiplies by kindBet_, so it must come before the new bet is stored.
        FlushKinds();
        kindBet_ = slot.data.bet;
    }
    ++kindPending_;
    const std::array<uint32_t, 12>& paid = slot.result.prizeCount;
    for (size_t k = 0; k < kindPatterns_.size(); ++k) {
        kindPatterns_[k] += paid[k];
        kindHits_[k] += paid[k] != 0 ? 1 : 0;
    }
    own_.thirtyBallCredits += thirtyBallPrize_;
    own_.extraBallCredits += static_cast<int64_t>(slot.data.prize) - thirtyBallPrize_;

    // The band was fixed when the hand opened, so paying for extra balls does not move the hand to
    // another one.
    ++own_.balanceHands[balanceBand_];
    own_.balanceIn[balanceBand_] += in;
    own_.balanceOut[balanceBand_] += out;
}

void SimTally::Finish(const Slot& slot, SimTotals& totals) {
    if (slot.data.hands != batchStartHands_) {
        // The last batch may be shorter than batchHands_; without it, its credits would be missing
        // from the interval's sums.
        CloseBatch(slot);
    }
    FlushKinds();
    SimTotals own = own_;
    own.AddStats(slot.stats, slot.data.hands);
    own.endBalances = slot.data.credit;
    totals.Merge(own);
}

// Pending kinds cannot be flushed from a const method, so they are complete here only because
// CloseBatch has just flushed them.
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
    // The differences must be taken before StartBatch moves the baselines.
    own_.AddBatch(slot.stats.creditOut - batchOut_, slot.stats.creditIn - batchIn_);
    StartBatch(slot);
    FlushKinds();
}

void SimTally::FlushKinds() {
    for (size_t k = 0; k < kindPatterns_.size(); ++k) {
        own_.kindHands[k] += kindHits_[k];
        own_.kindCredits[k] +=
            static_cast<int64_t>(kindPatterns_[k]) * SlotConf::prizeTable[k] * kindBet_;
    }
    kindPatterns_ = {};
    kindHits_ = {};
    kindPending_ = 0;
}

}  // namespace bingo
