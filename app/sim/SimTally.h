#pragma once

#include <array>
#include <cstdint>

#include "app/sim/SimTotals.h"
#include "model/SimulationRun.h"

namespace bingo {

class Slot;

/// Watches one game object step by step and sums what its hands did: the win of every hand,
/// batches of hands for the interval, the win bands, the prize kinds, the extra balls and the
/// balance bands. Every figure is an integer sum, so the totals of many game objects add up
/// exactly in any order.
class SimTally {
public:
    SimTally(const Slot& slot, int64_t batchHands);

    /// One step of run on slot, watched. A purchase the balance cannot pay closes the hand,
    /// so a run with a narrow balance band still ends.
    SimulationRun::StepResult Step(SimulationRun& run, Slot& slot);

    /// Adds what this game object did to totals; every hand must be closed.
    void Finish(const Slot& slot, SimTotals& totals);

    /// What this game object has done so far, right after a batch closed (no hand open).
    SimTotals Snapshot(const Slot& slot) const;

private:
    /// The counters a step changes, taken before it.
    struct Before {
        int32_t credit = 0;
        uint32_t prize = 0;
        int64_t creditIn = 0;
        int64_t creditOut = 0;
    };

    void OpenHand(const Slot& slot, const Before& before, int32_t topUp);
    void CountBall(const Slot& slot, const Before& before);
    void CloseHand(const Slot& slot);
    void StartBatch(const Slot& slot);
    void CloseBatch(const Slot& slot);
    /// Adds the kinds' pending sums to the totals at the bet they were paid at.
    void FlushKinds();

    int64_t batchHands_;
    int64_t batchStartHands_ = 0;
    int64_t batchOut_ = 0;
    int64_t batchIn_ = 0;

    bool handOpen_ = false;
    int64_t handIn_ = 0;
    int64_t handOut_ = 0;
    uint32_t thirtyBallPrize_ = 0;
    size_t balanceBand_ = 0;

    // Per prize kind, of the hands closed since the last flush: the patterns paid and the hands
    // that paid it. Summed in 32-bit lanes, a few instructions a hand, and added to the totals
    // when a batch closes, before the bet changes and before they could overflow.
    std::array<uint32_t, 12> kindPatterns_{};
    std::array<uint32_t, 12> kindHits_{};
    uint32_t kindBet_ = 0;
    int64_t kindPending_ = 0;

    SimTotals own_;
};

}  // namespace bingo
