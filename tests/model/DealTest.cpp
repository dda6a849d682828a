#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/XoshiroRandom.h"
#include "tests/model/SlotFixture.h"

namespace bingo {
namespace {

// With every draw 0 each entry moves to the front in turn, so 18c + 18 ends up first:
// a check on the exchange shuffle itself, not just on its output being a permutation.
TEST_F(SlotTest, CardDealUsesNinetyColumnDrawsThenSixtyBallDraws) {
    random.Push(std::vector<int32_t>(150, 0));
    slot.Init();
    ASSERT_EQ(random.calls.size(), 150u);
    for (size_t i = 0; i < 150; ++i) {
        const int32_t max = i < 90 ? 18 : 60;
        EXPECT_EQ(random.calls[i], std::make_pair(0, max)) << "draw " << i;
    }
    for (int c = 0; c < 5; ++c) {
        const int base = 18 * c;
        // Scratch list after the shuffle: 18, 1, 2, ..., 17 (offsets within the column).
        EXPECT_EQ(slot.data.card[0].numbers[c], base + 1);
        EXPECT_EQ(slot.data.card[0].numbers[c + 5], base + 2);
        EXPECT_EQ(slot.data.card[0].numbers[c + 10], base + 18);
        EXPECT_EQ(slot.data.card[1].numbers[c], base + 3);
        EXPECT_EQ(slot.data.card[3].numbers[c + 10], base + 11);
    }
    // Balls start in card order and rotate the same way: last card number first.
    EXPECT_EQ(slot.data.balls[0], slot.data.card[3].numbers[14]);
    EXPECT_EQ(slot.data.balls[1], slot.data.card[0].numbers[0]);
    EXPECT_EQ(slot.data.bet, 1);
    EXPECT_EQ(slot.data.cardOpen, 4);
    EXPECT_EQ(slot.data.state, SlotState::BET);
    EXPECT_TRUE(slot.initied);
}

TEST(DealTest, RandomDealsKeepColumnsOrderedAndBallsAPermutationOfTheCards) {
    for (uint64_t seed : {1u, 2u, 3u, 77u, 4096u}) {
        SCOPED_TRACE(seed);
        XoshiroRandom random(seed);
        MemoryPreferenceStore store;
        ManualClock clock;
        NullLog log;
        Slot slot(Services{&random, &store, &clock, &log});
        slot.Init();
        std::vector<int> all;
        for (int n = 0; n < 4; ++n) {
            for (int cell = 0; cell < 15; ++cell) {
                const int v = slot.data.card[n].numbers[cell];
                const int c = cell % 5;
                EXPECT_GE(v, 18 * c + 1);
                EXPECT_LE(v, 18 * c + 18);
                if (cell >= 5) {
                    EXPECT_LT(slot.data.card[n].numbers[cell - 5], v);
                }
                EXPECT_EQ(slot.cardReference[v][0], n);
                EXPECT_EQ(slot.cardReference[v][1], cell);
                all.push_back(v);
            }
        }
        EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 60u);
        std::vector<int> balls(slot.data.balls.begin(), slot.data.balls.end());
        std::sort(all.begin(), all.end());
        std::sort(balls.begin(), balls.end());
        EXPECT_EQ(balls, all);
    }
}

/// Hands the same generator on through the plain interface only.
class ForwardingRandom final : public RandomSource {
public:
    explicit ForwardingRandom(uint64_t seed) : inner(seed) {}
    int32_t Range(int32_t min, int32_t max) override { return inner.Range(min, max); }
    XoshiroRandom inner;
};

// The default generator is driven directly in the ball shuffle; any other source through
// the interface. Both must give the same ball orders and leave the generator in step.
TEST(DealTest, DefaultGeneratorGivesTheSameGameAsAnyOtherSourceWithItsDraws) {
    XoshiroRandom direct(2024);
    ForwardingRandom forwarded(2024);
    MemoryPreferenceStore storeA;
    MemoryPreferenceStore storeB;
    ManualClock clock;
    NullLog log;
    Slot a(Services{&direct, &storeA, &clock, &log});
    Slot b(Services{&forwarded, &storeB, &clock, &log});
    a.Init();
    b.Init();
    for (int hand = 0; hand < 300; ++hand) {
        SCOPED_TRACE(hand);
        a.data.credit = b.data.credit = 100000;
        ASSERT_EQ(a.Play(), 0);
        ASSERT_EQ(b.Play(), 0);
        while (a.data.state == SlotState::EXTRA && a.data.ballCount < 35) {
            ASSERT_EQ(a.BuyExtra(), 0);
            ASSERT_EQ(b.BuyExtra(), 0);
        }
        a.StopExtra();
        b.StopExtra();
        ASSERT_EQ(a.data.balls, b.data.balls);
        ASSERT_EQ(a.data.credit, b.data.credit);
        ASSERT_EQ(a.stats.creditOut, b.stats.creditOut);
    }
    EXPECT_EQ(direct.Next(), forwarded.inner.Next());
}

TEST_F(SlotTest, DealWithClosedCardsStillChangesThemAndBallsIncludeThem) {
    InitFixed();
    slot.data.cardOpen = 1;
    random.Push(std::vector<int32_t>(90, 5));
    slot.ShuffleCards();
    EXPECT_NE(slot.data.card[3].numbers[0], Number(3, 0));
    random.Push(std::vector<int32_t>(60, 59));
    SlotProbe::ShuffleBalls(slot);
    std::set<int> balls(slot.data.balls.begin(), slot.data.balls.end());
    for (int cell = 0; cell < 15; ++cell) {
        EXPECT_TRUE(balls.count(slot.data.card[3].numbers[cell]));
    }
}

TEST_F(SlotTest, HandPriceIsOpenCardsTimesBetAndTryInitRunsOnce) {
    InitFixed();
    slot.data.cardOpen = 3;
    slot.data.bet = 7;
    EXPECT_EQ(slot.GetPrice(), 21);
    slot.tryInit();  // already initialised: no draws, nothing reset
    EXPECT_TRUE(random.calls.empty());
    EXPECT_EQ(slot.data.bet, 7);
}

}  // namespace
}  // namespace bingo
