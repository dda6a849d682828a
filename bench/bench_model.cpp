#include <benchmark/benchmark.h>

#include "model/Slot.h"
#include "platform/DebugLog.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/XoshiroRandom.h"

namespace {

using bingo::Slot;

/// The services of a bulk run: seeded generator, memory store, silent log.
struct BenchServices {
    bingo::XoshiroRandom random{20240611};
    bingo::MemoryPreferenceStore store;
    bingo::ManualClock clock{1700000000};
    bingo::NullLog log;

    bingo::Services Get() { return {&random, &store, &clock, &log}; }
};

// One simulator hand: four cards at bet 1, the extra phase closed at once.
void BM_Hand(benchmark::State& state) {
    BenchServices services;
    Slot slot(services.Get());
    slot.Init();
    slot.SetSimulator(true);
    for (auto _ : state) {
        if (slot.data.credit < 10000) {
            slot.data.credit += 10000;
        }
        slot.Play();
        if (slot.data.state == bingo::SlotState::EXTRA) {
            slot.StopExtra();
        }
        benchmark::DoNotOptimize(slot.data.credit);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Hand);

// One evaluation of the thirty balls with the extra switch on.
void BM_Evaluate30(benchmark::State& state) {
    BenchServices services;
    Slot slot(services.Get());
    slot.Init();
    slot.SetSimulator(true);
    slot.Play();
    for (auto _ : state) {
        bingo::SlotResult result = slot.CheckPrizes(slot.MarkBalls(30), true, true);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Evaluate30);

}  // namespace

BENCHMARK_MAIN();
