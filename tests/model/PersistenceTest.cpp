/*
 * Checks what the slot loads from the preference store at start, what it writes back and when.
 * Tests fill the store or leave it empty, call Init, then compare the balance, the jackpot and the
 * free-credit time in memory with the stored keys. The store keeps signed 32-bit values, so large
 * jackpots and late times pass through it as negative numbers and must come back unsigned. A
 * second slot on the same store stands for a restart.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/model/SlotFixture.h"

namespace bingo {
namespace {

class PersistenceTest : public SlotTest {
protected:
    // Makes exactly three writes, which tests that look at WriteCount must take into account.
    void Store(int32_t credit, int32_t jackpot, int32_t lastDaily) {
        store.SetInt("PCREDIT", credit);
        store.SetInt("PJACKPOT1", jackpot);
        store.SetInt("PLASTDAILY", lastDaily);
    }

    // The zeros are queued before Init because starting a slot draws random numbers.
    void Init() {
        random.Push(std::vector<int32_t>(150, 0));
        slot.Init();
    }
};

TEST_F(PersistenceTest, EmptyStoreIsAFirstStartAndIsWrittenAtOnce) {
    Init();
    EXPECT_EQ(slot.data.credit, 10000);
    EXPECT_EQ(slot.data.jackpot1, 40000000u);
    EXPECT_EQ(slot.data.lastFreeCreditCan, 0);
    EXPECT_GE(store.WriteCount(), 3);
    EXPECT_EQ(store.GetInt("PCREDIT", 0), 10000);
    EXPECT_EQ(store.GetInt("PJACKPOT1", 0), 40000000);
    EXPECT_TRUE(store.Has("PLASTDAILY"));
}

/// Keeps the keys in the order they were written.
class KeyOrderStore final : public PreferenceStore {
public:
    // Reads pass through unrecorded, so keys holds writes alone.
    int32_t GetInt(const std::string& key, int32_t fallback) override {
        return inner.GetInt(key, fallback);
    }
    // Repeated keys are kept, which lets a test tell one save from the next.
    void SetInt(const std::string& key, int32_t value) override {
        keys.push_back(key);
        inner.SetInt(key, value);
    }
    MemoryPreferenceStore inner;
    std::vector<std::string> keys;
};

// A save cut short keeps the balance before the jackpot: the three keys go in one order,
// first, and every save writes the same keys.
TEST_F(PersistenceTest, EverySaveWritesBalanceThenFreeCreditTimeThenJackpot) {
    KeyOrderStore ordered;
    // The slot is given the address of ordered, which is declared first and so outlives it.
    Slot other(Services{&random, &ordered, &clock, &log});
    random.Push(std::vector<int32_t>(150, 0));
    other.Init();
    other.AddRewardCredit();
    ASSERT_EQ(ordered.keys.size() % 2, 0u);
    // Init on an empty store saves once and the reward saves again, so two equal halves mean both
    // saves wrote the same keys in the same order.
    const auto half = static_cast<std::ptrdiff_t>(ordered.keys.size() / 2);
    const std::vector<std::string> first(ordered.keys.begin(), ordered.keys.begin() + half);
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 3),
              (std::vector<std::string>{"PCREDIT", "PLASTDAILY", "PJACKPOT1"}));
    EXPECT_EQ(std::vector<std::string>(ordered.keys.begin() + half, ordered.keys.end()), first);
}

TEST_F(PersistenceTest, FullStoreIsReadBackWithoutWriting) {
    Store(-300, 123456789, -1);
    Init();
    EXPECT_EQ(slot.data.credit, -300);  // used as stored; Play refuses until topped up
    EXPECT_EQ(slot.data.jackpot1, 123456789u);
    EXPECT_EQ(slot.data.lastFreeCreditCan, int64_t{0xFFFFFFFF});  // unsigned 32 bits
    // These are the three writes made by Store; Init added none.
    EXPECT_EQ(store.WriteCount(), 3);
    EXPECT_EQ(slot.Play(), -1);
}

TEST_F(PersistenceTest, DamagedJackpotIsRestartedOrClampedAtStart) {
    struct {
        int32_t stored;
        uint32_t credit;
        uint32_t jackpot;
    } cases[] = {
        {0, 10000, 40000000},           // no jackpot: a first start, balance too
        {123, 70000, 40000000},         // too low
        {400000001, 70000, 400000000},  // too high
        {-5, 70000, 400000000},         // read unsigned: far too high
        {400000000, 70000, 400000000},  // limits themselves stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Store(70000, c.stored, 0);
        Init();
        EXPECT_EQ(slot.data.credit, static_cast<int32_t>(c.credit));
        EXPECT_EQ(slot.data.jackpot1, c.jackpot);
    }
}

TEST_F(PersistenceTest, SavedStateSurvivesARestartBitForBit) {
    Init();
    slot.data.credit = 123;
    slot.data.jackpot1 = 3000000000u;  // above the signed range
    clock.Set(4000000000);             // beyond 2038 but below 2^32
    slot.data.lastFreeCreditCan = 0;
    // With no time set, this call puts the clock's time in memory, and the reward's save then
    // carries it to the store. Without it the restarted slot would read back 0.
    EXPECT_EQ(slot.FreeCreditWait(), 0);
    slot.AddRewardCredit();
    // 3000000000 does not fit a signed value and is stored as -1294967296, with the same bits.
    EXPECT_EQ(store.GetInt("PJACKPOT1", 0), static_cast<int32_t>(3000000000u));

    Slot again(Services{&random, &store, &clock, &log});
    random.Push(std::vector<int32_t>(150, 0));
    again.Init();
    EXPECT_EQ(again.data.credit, 5123);
    EXPECT_EQ(again.data.lastFreeCreditCan, 4000000000);
    EXPECT_EQ(again.data.jackpot1, 400000000u);  // clamped at start only
}

TEST_F(PersistenceTest, FreeCreditWaitsTwelveHoursOfDeviceTime) {
    Init();
    clock.Set(1'700'000'000);
    EXPECT_EQ(slot.FreeCreditWait(), 0);
    EXPECT_EQ(slot.data.lastFreeCreditCan, 1'700'000'000);  // set in memory only
    // The fallback of -1 shows that the key exists and still holds the 0 written at first start.
    EXPECT_EQ(store.GetInt("PLASTDAILY", -1), 0);
    slot.AddFreeCredit();
    EXPECT_EQ(slot.data.credit, 15000);
    EXPECT_EQ(store.GetInt("PCREDIT", 0), 15000);
    // 1700000000 plus twelve hours, or 43200 seconds.
    EXPECT_EQ(store.GetInt("PLASTDAILY", 0), 1'700'043'200);
    EXPECT_EQ(slot.FreeCreditWait(), 43200);
    clock.Advance(1);
    EXPECT_EQ(slot.FreeCreditWait(), 43199);
    clock.Advance(43199);
    EXPECT_EQ(slot.FreeCreditWait(), 0);
    clock.Advance(1000);
    // Long after the due time the wait stays at 0 and does not turn negative.
    EXPECT_EQ(slot.FreeCreditWait(), 0);
}

TEST_F(PersistenceTest, SimulatorModeNeverWritesTheStore) {
    Init();
    const int32_t writes = store.WriteCount();
    slot.SetSimulator(true);
    slot.AddFreeCredit();
    slot.AddRewardCredit();
    // Both gifts of 5000 still reach the balance in memory; just the saving is off.
    EXPECT_EQ(slot.data.credit, 20000);
    random.Push(std::vector<int32_t>(60, 59));
    random.Push(std::vector<int32_t>(40, 99));  // enough for any removal draws
    ASSERT_EQ(slot.Play(), 0);
    // The hand may close at once or stay open; stopping it takes the closing payment through the
    // same no-write check.
    if (slot.data.state == SlotState::EXTRA) {
        EXPECT_EQ(slot.StopExtra(), 0);
    }
    EXPECT_EQ(store.WriteCount(), writes);
    EXPECT_EQ(store.GetInt("PCREDIT", 0), 10000);
}

}  // namespace
}  // namespace bingo
