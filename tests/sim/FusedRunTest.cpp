// The benchmarks' fused loop is a yardstick only while it plays exactly the run it stands for:
// its totals against the real sequential run's, field by field.

#include <gtest/gtest.h>

#include <sstream>

#include "app/sim/ProgressBar.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimRunner.h"
#include "bench/support/FusedRun.h"

namespace bingo {
namespace {

struct FusedCase {
    const char* what;
    int32_t cards, bet, extra;
    int64_t hands;
    uint64_t seed;
    int32_t startBalance = 10000;
    int32_t topUpBelow = 9999;
    int32_t topUpAmount = 10000;
    int64_t chunkHands = 65536;
};

TEST(FusedRun, TotalsEqualTheSequentialRunsBitForBit) {
    const FusedCase cases[] = {
        {"the default run, two batches", 4, 1, 0, 70000, 1},
        {"one card, a few extra balls", 1, 7, 3, 20000, 7},
        {"every extra ball, short batches", 2, 10, 11, 20000, 20261223, 10000, 9999, 10000, 1500},
        {"three cards", 3, 1, 11, 20000, 99},
        {"a jackpot", 4, 10, 11, 2000, 6410},
        {"balance above 100000", 4, 1, 3, 20000, 5, 200000, 150000, 10000},
        {"balance from 50001 to 100000", 2, 1, 11, 20000, 6, 60000, 55000, 10000},
        // So low that extra balls cannot always be paid: the refused ones close the hand.
        {"balance below 1000", 4, 10, 11, 20000, 8, 0, 39, 40},
    };
    for (const FusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        SimOptions options;
        options.sequential = true;
        options.quiet = true;
        options.cards = c.cards;
        options.bet = c.bet;
        options.extra = c.extra;
        options.hands = c.hands;
        options.seed = c.seed;
        options.startBalance = c.startBalance;
        options.topUpBelow = c.topUpBelow;
        options.topUpAmount = c.topUpAmount;
        options.chunkHands = c.chunkHands;
        std::ostringstream sink;
        ProgressBar quiet(sink, false, 0);
        const SimTotals real = RunSequential(options, sink, quiet);
        const SimTotals fused = FusedRun(options);
        EXPECT_EQ(fused, real);
        // The cases reach what they are named for.
        EXPECT_EQ(fused.hands, c.hands);
        if (c.seed == 6410) {
            EXPECT_GT(fused.jackpot1Count, 0);
        }
        if (c.topUpAmount == 40) {
            EXPECT_GT(fused.refusedExtra, 0);
        }
    }
}

}  // namespace
}  // namespace bingo
