// The figures the simulator sums hand by hand: the win bands, the prize kinds, the return
// split, the extra balls, the balance bands and the spread.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <sstream>
#include <string>

#include "app/sim/ProgressBar.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimReport.h"
#include "app/sim/SimRunner.h"
#include "model/SlotConf.h"

namespace bingo {
namespace {

template <class Array>
int64_t Sum(const Array& values) {
    return std::accumulate(values.begin(), values.end(), int64_t{0});
}

SimOptions Config(int32_t cards, int32_t bet, int32_t extra, int64_t hands) {
    SimOptions options;
    options.hands = hands;
    options.cards = cards;
    options.bet = bet;
    options.extra = extra;
    options.seed = 0xF16;
    options.threads = 3;
    options.chunkHands = 2000;
    return options;
}

SimTotals Play(const SimOptions& options) {
    std::ostringstream sink;
    ProgressBar quiet(sink, false, 0);
    if (options.sequential) {
        std::ostringstream lines;
        return RunSequential(options, lines, quiet);
    }
    return RunParallel(options, quiet);
}

TEST(SimFigures, SharesAddUpToTheTotalsExactly) {
    const SimOptions cases[] = {Config(4, 1, 0, 20000), Config(1, 7, 3, 20000),
                                Config(4, 10, 11, 20000), Config(2, 1, 11, 20000)};
    for (SimOptions options : cases) {
        for (const bool sequential : {false, true}) {
            options.sequential = sequential;
            SCOPED_TRACE(::testing::Message()
                         << options.cards << " cards, bet " << options.bet << ", extra "
                         << options.extra << (sequential ? ", sequential" : ""));
            const SimTotals t = Play(options);
            ASSERT_EQ(t.hands, 20000);
            const int64_t stake = int64_t{options.cards} * options.bet;

            EXPECT_EQ(Sum(t.bandHands), t.hands);
            EXPECT_EQ(Sum(t.bandCredits), t.creditOut);
            EXPECT_EQ(t.bandHands[0], t.hands - t.handsPaid);
            EXPECT_EQ(t.bandCredits[0], 0);
            EXPECT_EQ(t.thirtyBallCredits + t.extraBallCredits + t.creditOutJackpot, t.creditOut);
            EXPECT_EQ(Sum(t.kindCredits), t.creditOut - t.creditOutJackpot);

            EXPECT_EQ(Sum(t.ballBought), t.extraBought);
            EXPECT_EQ(Sum(t.ballPaid), t.creditIn - t.hands * stake);
            EXPECT_EQ(Sum(t.ballWon), t.extraBallCredits);
            for (size_t i = 1; i < SimTotals::extraBalls; ++i) {
                EXPECT_LE(t.ballBought[i], t.ballBought[i - 1]) << "ball " << 31 + i;
            }
            for (size_t i = static_cast<size_t>(options.extra); i < SimTotals::extraBalls; ++i) {
                EXPECT_EQ(t.ballBought[i], 0) << "ball " << 31 + i;
            }

            EXPECT_EQ(Sum(t.balanceHands), t.hands);
            EXPECT_EQ(Sum(t.balanceIn), t.creditIn);
            EXPECT_EQ(Sum(t.balanceOut), t.creditOut);
            // A hand that won with the thirty balls paid; extra balls only add winners.
            EXPECT_GE(t.handsPaid, t.hands - t.noPrizeHand);
            if (options.extra == 0) {
                EXPECT_EQ(t.handsPaid, t.hands - t.noPrizeHand);
            }
        }
    }
}

// The game counts a win again after every extra ball; the return comes from what was paid.
TEST(SimFigures, EachPrizeKindIsPaidOncePerHand) {
    const SimOptions options = Config(4, 2, 11, 20000);
    const SimTotals t = Play(options);
    int64_t counted = 0;
    for (size_t k = 0; k < t.prizeCount.size(); ++k) {
        counted += t.prizeCount[k] * SlotConf::prizeTable[k] * options.bet;
        // A kind paid in a hand was counted at least once for that hand.
        EXPECT_LE(t.kindHands[k], t.prizeCount[k]) << SlotConf::prizeName[k];
    }
    EXPECT_GT(counted, t.creditOut - t.creditOutJackpot);
    EXPECT_EQ(Sum(t.kindCredits), t.creditOut - t.creditOutJackpot);

    // Without extra balls every evaluation is the one paid.
    const SimTotals plain = Play(Config(4, 2, 0, 20000));
    for (size_t k = 0; k < plain.prizeCount.size(); ++k) {
        EXPECT_EQ(plain.kindCredits[k], plain.prizeCount[k] * SlotConf::prizeTable[k] * 2)
            << SlotConf::prizeName[k];
    }
}

TEST(SimFigures, BandEdgesBelongToTheLowerBand) {
    struct Case {
        int64_t win;
        int64_t stake;
        size_t band;
    };
    const Case wins[] = {{0, 4, 0},     {1, 4, 1},    {4, 4, 1},    {5, 4, 2},
                         {8, 4, 2},     {9, 4, 3},    {40, 4, 4},   {41, 4, 5},
                         {400, 4, 6},   {2000, 4, 7}, {2001, 4, 8}, {5000, 10, 7},
                         {5001, 10, 8}, {3, 1, 3},    {1500, 1, 8}, {500, 1, 7}};
    for (const Case& c : wins) {
        EXPECT_EQ(SimTotals::WinBand(c.win, c.stake), c.band) << c.win << " for " << c.stake;
    }
    // The game steers at 999 or less, from 50001 and from 100001.
    const std::pair<int64_t, size_t> balances[] = {{-50, 0},    {999, 0},    {1000, 1},
                                                   {50000, 1},  {50001, 2},  {100000, 2},
                                                   {100001, 3}, {9999999, 3}};
    for (const auto& [balance, band] : balances) {
        EXPECT_EQ(SimTotals::BalanceBand(balance), band) << balance;
    }
}

TEST(SimFigures, SpreadOfTheNetResultPerHand) {
    // Three hands at a stake of 4: lost 4, lost 4, won 12 (net 8).
    SimTotals t;
    t.hands = 3;
    t.creditIn = 12;
    t.creditOut = 12;
    t.sumNetSquares = 16 + 16 + 64;
    EXPECT_NEAR(t.NetSdCredits(), std::sqrt(48.0), 1e-12);
    SimOptions options;
    options.cards = 4;
    options.bet = 1;
    EXPECT_NEAR(NetSdStakes(t, options), std::sqrt(48.0) / 4, 1e-12);
    EXPECT_NEAR(VolatilityIndex90(t, options), 1.6448536 * std::sqrt(48.0) / 4, 1e-9);
    t.hands = 1;
    EXPECT_TRUE(std::isnan(t.NetSdCredits()));

    // A played run: the sum of squares is at least that of the mean, so the spread is real.
    const SimTotals played = Play(Config(4, 1, 3, 20000));
    EXPECT_GT(played.NetSdCredits(), 1.0);
    EXPECT_LT(played.NetSdCredits(), 1000.0);
}

TEST(SimFigures, BalanceOptionsKeepTheMoneyIdentity) {
    struct Case {
        const char* name;
        int32_t start, below, amount;
        int32_t cards, bet, extra;
    };
    const Case cases[] = {
        {"defaults", 10000, 9999, 10000, 4, 1, 3},
        {"low band", 500, 39, 100, 4, 1, 0},
        {"low band with extra balls", 500, 39, 100, 4, 1, 11},
        {"high band", 200000, 100000, 10000, 4, 10, 3},
        {"no money for extra balls", 0, 0, 1, 1, 1, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimOptions options = Config(c.cards, c.bet, c.extra, 12000);
        options.startBalance = c.start;
        options.topUpBelow = c.below;
        options.topUpAmount = c.amount;
        for (const bool sequential : {false, true}) {
            options.sequential = sequential;
            const SimTotals t = Play(options);
            EXPECT_EQ(t.hands, 12000);
            const int64_t games = sequential ? 1 : ChunkCount(options);
            EXPECT_EQ(t.startBalances, games * c.start);
            EXPECT_EQ(t.endBalances, t.startBalances + t.topUps + t.creditOut - t.creditIn);
            EXPECT_EQ(t.topUps % c.amount, 0);
            EXPECT_EQ(Sum(t.balanceHands), t.hands);
        }
    }

    // The default run never reaches the low band; a low balance stays there most of the time,
    // and a high one in the highest band.
    SimOptions low = Config(4, 1, 0, 12000);
    EXPECT_EQ(Play(low).balanceHands[0], 0);
    low.startBalance = 500;
    low.topUpBelow = 39;
    low.topUpAmount = 100;
    EXPECT_GT(Play(low).balanceHands[0], 6000);
    SimOptions high = Config(4, 1, 0, 12000);
    high.startBalance = 200000;
    high.topUpBelow = 100004;
    EXPECT_EQ(Play(high).balanceHands[3], 12000);

    // One credit at a time never pays an extra ball of a good full card: those hands close.
    SimOptions poor = Config(1, 1, 11, 12000);
    poor.startBalance = 0;
    poor.topUpBelow = 0;
    poor.topUpAmount = 1;
    EXPECT_GT(Play(poor).refusedExtra, 0);
    EXPECT_EQ(Play(Config(1, 1, 11, 12000)).refusedExtra, 0);
}

TEST(SimFigures, SummaryKeepsItsLinesAndAddsTheNewSectionsAfter) {
    SimOptions options = Config(4, 1, 3, 20000);
    const SimTotals t = Play(options);
    SimRunInfo info;
    info.options = options;
    info.threads = 3;
    const std::string text = SummaryText(t, info);
    const char* const order[] = {
        "seed              3862\n", "hands             20000 (4 cards, bet 1, extra 3; ",
        "\ncredits in ", "\ncredits out ", "\nreturn to player ", "\nhit frequency ", "\njackpots ",
        "\nextra balls ", "\ntop-ups ", "\nlargest win ", "\nprize kind ", "\n  line ",
        "\nthroughput ",
        // Added after the lines of earlier builds.
        "\nnet per hand      standard deviation ", "\nhits ", "\nreturn split ", "\nwin in stakes ",
        "\n  over 500 ", "\nprize paid ", "\n  bingo ", "\nextra ball ", "\n  31 ", "\n  33 ",
        "\nbalance band ", "\n  1000 to 50000 "};
    size_t at = 0;
    for (const char* piece : order) {
        const size_t found = text.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece << " after " << at << " in\n" << text;
        at = found + 1;
    }
    EXPECT_EQ(text.find("\n  34 "), std::string::npos);
}

}  // namespace
}  // namespace bingo
