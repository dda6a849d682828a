/*
 * Feeds a table of good-pattern counts, hands played, bet and ball position into one shared slot
 * and checks the price GetExtraPrice returns. The inputs are written straight into the slot's
 * result and data, so no hand is played and no draw is scripted.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "tests/model/SlotFixture.h"

namespace bingo {
namespace {

struct PriceCase {
    const char* name;
    std::initializer_list<std::pair<int, uint32_t>> goods;  // kind, counted good patterns
    // Zero-based place of the ball to be sold: thirty balls come with the hand, so 30 is the first
    // extra ball and 33 the fourth.
    int ballPos;
    uint32_t hands;
    uint8_t bet;
    // -1 means no extra ball is offered, while 0 means the ball is free.
    int price;
};

TEST_F(SlotTest, ExtraBallPriceFollowsGoodPatternsHandsAndBet) {
    const PriceCase cases[] = {
        {"good full card", {{0, 1}}, 30, 0, 1, 60},
        {"hands row 6 takes 2 off", {{0, 1}}, 30, 6, 1, 58},
        {"bet multiplies", {{0, 1}}, 30, 0, 5, 300},
        {"weights add up", {{1, 1}, {3, 2}, {6, 1}}, 30, 0, 1, 48},
        {"only v and line: no extra ball", {{10, 1}, {11, 2}}, 30, 0, 1, -1},
        {"nothing good: no extra ball", {}, 30, 0, 1, -1},
        {"only tri: a free ball", {{8, 1}}, 30, 0, 1, 0},
        {"three near-wins from the fourth extra ball", {{8, 2}, {9, 1}}, 33, 15, 2, 2},
        {"three near-wins too early", {{8, 3}}, 32, 0, 1, 0},
        {"two near-wins from the fourth extra ball add nothing", {{8, 1}, {9, 1}}, 34, 0, 1, 0},
        {"three near-wins at the fifth extra ball add one", {{8, 1}, {9, 2}}, 34, 0, 1, 1},
        {"open phase with nothing good stays free", {}, 31, 0, 1, 0},
        {"discount never goes below zero", {}, 31, 5, 1, 0},
        {"column 10 of the full card is 60", {{0, 1}}, 40, 1, 1, 59},
        {"column capped at 11", {{0, 1}}, 41, 2, 1, 70},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The slot outlives each case, so counts from the previous row would add to this price
        // without a fresh result.
        slot.result = SlotResult{};
        for (const auto& [kind, count] : c.goods) {
            slot.result.goodCount[kind] = count;
        }
        slot.data.hands = c.hands;
        slot.data.bet = c.bet;
        EXPECT_EQ(slot.GetExtraPrice(c.ballPos), c.price);
    }
}

}  // namespace
}  // namespace bingo
