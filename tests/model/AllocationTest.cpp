#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "model/Slot.h"
#include "platform/DebugLog.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/XoshiroRandom.h"

namespace {

// Counts every allocation of the test program, so a test can see that a stretch made none.
long long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace bingo {
namespace {

TEST(AllocationTest, HandsAndExtraBallsAllocateNothing) {
    XoshiroRandom random(99);
    MemoryPreferenceStore store;
    ManualClock clock;
    NullLog log;
    Slot slot(Services{&random, &store, &clock, &log});
    slot.Init();  // the store's keys exist from here on
    const long long before = allocations;
    int bought = 0;
    for (int hand = 0; hand < 2000; ++hand) {
        slot.data.credit = 100000;
        ASSERT_EQ(slot.Play(), 0);
        while (slot.data.state == SlotState::EXTRA && hand % 2 == 0) {
            ASSERT_EQ(slot.BuyExtra(), 0);
            ++bought;
        }
        if (slot.data.state == SlotState::EXTRA) {
            ASSERT_EQ(slot.StopExtra(), 0);
        }
    }
    EXPECT_EQ(allocations - before, 0);
    EXPECT_GT(bought, 0);
}

}  // namespace
}  // namespace bingo
