// The tally adds a closed hand's prize kinds to its totals later than it sees them: what it
// adds must still be what each hand paid, at the bet that hand was played at.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "app/sim/SimGame.h"
#include "app/sim/SimTally.h"
#include "app/sim/SimTotals.h"
#include "model/SimulationRun.h"
#include "model/SlotConf.h"

namespace bingo {
namespace {

TEST(SimTally, KindsCountEachHandAtItsOwnBet) {
    SimGame game(5, 4, 1);
    Slot& slot = game.slot;
    SimulationRun run;
    run.iteration = INT32_MAX;
    run.scapeMax = INT32_MAX;
    run.extraCount = 3;
    run.Begin(slot);
    // Batches of seven hands: the pending sums are added often, and between bet changes.
    SimTally tally(slot, 7);
    std::array<int64_t, 12> hands{};
    std::array<int64_t, 12> credits{};
    for (int hand = 0; hand < 3000; ++hand) {
        slot.SetBet(1 + hand / 250 % 10);
        do {
            tally.Step(run, slot);
        } while (slot.data.state != SlotState::BET);
        for (size_t k = 0; k < hands.size(); ++k) {
            const int64_t count = slot.result.prizeCount[k];
            hands[k] += count > 0 ? 1 : 0;
            credits[k] += count * SlotConf::prizeTable[k] * slot.data.bet;
        }
    }
    SimTotals totals;
    tally.Finish(slot, totals);
    EXPECT_EQ(totals.kindHands, hands);
    EXPECT_EQ(totals.kindCredits, credits);
}

}  // namespace
}  // namespace bingo
