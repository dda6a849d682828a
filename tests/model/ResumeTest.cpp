#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "model/Slot.h"
#include "platform/CapturedLog.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/XoshiroRandom.h"

namespace bingo {
namespace {

/// What a stop must not change: the machine and the hand as far as the model has them.
struct Seen {
    int32_t credit = 0;
    uint32_t prize = 0;
    uint32_t jackpot1 = 0;
    uint32_t hands = 0;
    SlotState state = SlotState::BET;
    uint8_t bet = 0;
    uint8_t cardOpen = 0;
    std::array<BingoCardData, 4> cards{};
    int32_t extraPrice = 0;
    SlotHand hand;
    // Only while a hand is there to show:
    uint32_t ballCount = 0;
    std::array<uint8_t, 60> balls{};
    uint32_t prizeTotal = 0;
    uint32_t goodTotal = 0;
    uint32_t maskMaskId = 0;

    friend bool operator==(const Seen&, const Seen&) = default;
};

/// Readable failures: the fields that tell one step from another.
void PrintTo(const Seen& s, std::ostream* out) {
    *out << "credit " << s.credit << ", prize " << s.prize << ", jackpot " << s.jackpot1
         << ", hands " << s.hands << ", state " << static_cast<int>(s.state) << ", bet "
         << int{s.bet} << ", open " << int{s.cardOpen} << ", price " << s.extraPrice << ", hand {"
         << s.hand.number << " " << s.hand.time << " bet " << int{s.hand.bet} << " open "
         << int{s.hand.cardOpen} << " " << s.hand.stake << " " << s.hand.jackpot << " extras "
         << int{s.hand.extraCount} << " balls " << s.hand.ballCount << " next " << s.hand.nextPrice
         << "}, balls " << s.ballCount << ", won " << s.prizeTotal << ", good " << s.goodTotal
         << ", patterns " << s.maskMaskId << ", first card " << int{s.cards[0].numbers[0]}
         << ", ball 30 " << int{s.balls[30]};
}

Seen Look(const Slot& slot) {
    Seen s;
    s.credit = slot.data.credit;
    s.prize = slot.data.prize;
    s.jackpot1 = slot.data.jackpot1;
    s.hands = slot.data.hands;
    s.state = slot.data.state;
    s.bet = slot.data.bet;
    s.cardOpen = slot.data.cardOpen;
    s.cards = slot.data.card;
    s.extraPrice = slot.extraPrice;
    s.hand = slot.hand;
    if (slot.hand.ballCount != 0) {
        s.ballCount = slot.data.ballCount;
        s.balls = slot.data.balls;
        s.prizeTotal = slot.result.prizeTotal;
        s.goodTotal = slot.result.goodTotal;
        s.maskMaskId = slot.result.maskMaskId;
    }
    return s;
}

/// One step of a player who follows only what the machine shows: new cards now and then,
/// a bet that changes, extra balls while they are cheap, and a top-up when the balance runs
/// out. Every step ends in a save, the moments a stop can fall between.
void Act(Slot& slot) {
    if (slot.data.state == SlotState::EXTRA) {
        const bool cheap = slot.extraPrice <= 6 * slot.data.bet && slot.data.ballCount < 39;
        if (!cheap || slot.BuyExtra() != 0) {
            ASSERT_EQ(slot.StopExtra(), 0);
        }
        return;
    }
    if (slot.data.hands % 9 == 4 && slot.hand.ballCount != 0) {
        ASSERT_EQ(slot.DealNewCards(), 0);
        return;
    }
    if (slot.data.credit < 40) {
        slot.AddRewardCredit();
        return;
    }
    if (slot.data.hands % 7 == 3 && slot.hand.ballCount != 0 && slot.data.bet != 4) {
        // A new bet after the hand, then a save that is no hand's.
        slot.SetBet(4);
        slot.SetCardsOpen(slot.data.cardOpen - 1);
        slot.AddRewardCredit();
        return;
    }
    slot.SetBet(1 + static_cast<int>(slot.data.hands % 4));
    ASSERT_EQ(slot.Play(), 0);
}

struct Machine {
    explicit Machine(uint64_t seed) : random(seed) {}
    Services Get() { return {&random, &store, &clock, &log}; }

    XoshiroRandom random;
    MemoryPreferenceStore store;
    ManualClock clock{1'700'000'000};
    CapturedLog log;
};

// Stopped after any step and started again on another seed, the game goes on exactly as the
// one that was never stopped: the same balls, prices, prizes and hands from there on.
TEST(Resume, AStoppedGameDrawsWhatTheUninterruptedOneDraws) {
    constexpr int kSteps = 400;
    constexpr int kFollowed = 60;
    int resumedInExtra = 0;
    for (const uint64_t seed : {1u, 77u, 20261224u}) {
        SCOPED_TRACE(seed);
        Machine run(seed);
        Slot slot(run.Get());
        slot.Init();
        std::vector<Seen> trace{Look(slot)};
        std::vector<MemoryPreferenceStore> saved{run.store};
        for (int step = 0; step < kSteps; ++step) {
            run.clock.Advance(3);
            Act(slot);
            trace.push_back(Look(slot));
            saved.push_back(run.store);
        }
        for (int stop = 0; stop < kSteps; ++stop) {
            Machine again(seed + 1000 + static_cast<uint64_t>(stop));  // another seed at start
            again.store = saved[static_cast<size_t>(stop)];
            again.clock.Set(1'700'000'000 + 3 * stop);
            Slot resumed(again.Get());
            resumed.Init();
            ASSERT_EQ(Look(resumed), trace[static_cast<size_t>(stop)]) << "stopped after " << stop;
            resumedInExtra += resumed.data.state == SlotState::EXTRA ? 1 : 0;
            for (int step = stop + 1; step <= std::min(stop + kFollowed, kSteps); ++step) {
                again.clock.Advance(3);
                Act(resumed);
                ASSERT_EQ(Look(resumed), trace[static_cast<size_t>(step)])
                    << "stopped after " << stop << ", step " << step;
            }
        }
    }
    EXPECT_GT(resumedInExtra, 100);
}

// A file written before any state was kept: the three keys load as they always did and the
// cards come from the seed; the first save keeps the three and adds the new keys after them.
TEST(Resume, AFileOfAnEarlierBuildLoadsAsItAlwaysDid) {
    Machine old(5);
    old.store.SetInt("PCREDIT", 50000);
    old.store.SetInt("PJACKPOT1", 45000000);
    old.store.SetInt("PLASTDAILY", 1700000000);
    old.store.SetInt("CHOICEBET", 3);
    Slot slot(old.Get());
    slot.Init();
    Machine fresh(5);
    Slot dealt(fresh.Get());
    dealt.Init();
    EXPECT_EQ(slot.data.credit, 50000);
    EXPECT_EQ(slot.data.jackpot1, 45000000u);
    EXPECT_EQ(slot.data.lastFreeCreditCan, 1700000000);
    EXPECT_EQ(slot.data.state, SlotState::BET);
    EXPECT_EQ(slot.data.card, dealt.data.card);
    EXPECT_EQ(slot.data.balls, dealt.data.balls);
    EXPECT_EQ(slot.hand.ballCount, 0u);
    ASSERT_EQ(slot.Play(), 0);
    EXPECT_EQ(old.store.GetInt("PCREDIT", 0), slot.data.credit);
    EXPECT_EQ(old.store.GetInt("CHOICEBET", 0), 3);
}

// Kept state that does not hold together is not taken up: the balance stays, the cards are
// dealt anew and no hand is shown.
TEST(Resume, KeptStateThatDoesNotHoldTogetherIsDealtAnew) {
    Machine base(9);
    Slot first(base.Get());
    first.Init();
    first.data.credit = 5000;
    do {
        ASSERT_EQ(first.Play(), 0);
    } while (first.data.state != SlotState::EXTRA);
    ASSERT_EQ(first.BuyExtra(), 0);
    ASSERT_EQ(first.data.state, SlotState::EXTRA);
    const int32_t credit = first.data.credit;

    const auto card = [](int k) {
        return "SLOTCARD" + std::string(k < 10 ? "0" : "") + std::to_string(k);
    };
    struct Case {
        const char* what;
        std::string key;
        int32_t value;
    };
    const Case cases[] = {
        {"a bet out of range", "SLOTBET", 0},
        {"more cards than there are", "SLOTOPEN", 5},
        {"fewer than thirty balls", "SLOTBALLCOUNT", 29},
        {"an extra phase past the last ball", "SLOTBALLCOUNT", 41},
        {"extra balls that do not add up", "SLOTEXTRAS", 3},
        {"an unknown state", "SLOTSTATE", 2},
        {"a card number out of its column", card(0), 0x01010101},
        {"a ball that is on no card", "SLOTBALL00", 0x5A5A5A5A},
        {"a stake that is not the bet times the cards", "SLOTSTAKE", 1},
        {"a negative price", "SLOTPRICE", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine again(10);
        again.store = base.store;
        again.store.SetInt(c.key, c.value);
        Slot resumed(again.Get());
        resumed.Init();
        EXPECT_EQ(resumed.data.credit, credit);
        EXPECT_EQ(resumed.data.state, SlotState::BET);
        EXPECT_EQ(resumed.hand.ballCount, 0u);
        EXPECT_NE(resumed.data.card, first.data.card);
        ASSERT_FALSE(again.log.Lines().empty());
        EXPECT_NE(again.log.Lines().back().find("do not hold together"), std::string::npos);
    }
    // The same store untouched is taken up whole.
    Machine again(10);
    again.store = base.store;
    Slot resumed(again.Get());
    resumed.Init();
    EXPECT_EQ(Look(resumed), Look(first));
}

TEST(Resume, ABalanceBesideAFirstStartIsToldApart) {
    struct Case {
        std::vector<std::pair<std::string, int32_t>> keys;
        bool replaces;
    };
    const Case cases[] = {
        {{}, false},
        {{{"PCREDIT", 50000}}, true},
        {{{"PCREDIT", 0}}, true},
        {{{"PCREDIT", 50000}, {"PJACKPOT1", 0}}, true},
        {{{"PCREDIT", 50000}, {"PJACKPOT1", 45000000}}, false},
        {{{"PJACKPOT1", 0}, {"PLASTDAILY", 3}}, false},
    };
    for (const Case& c : cases) {
        MemoryPreferenceStore store;
        for (const auto& [key, value] : c.keys) {
            store.SetInt(key, value);
        }
        EXPECT_EQ(Slot::FirstStartReplacesBalance(store), c.replaces) << c.keys.size();
    }
}

}  // namespace
}  // namespace bingo
