#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/HandKernel.h"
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

// The hand's own marking and evaluation of thirty balls, four cards, on each instruction set
// the processor runs, over the ball orders of 16 real hands (the table rows they read stay in
// the first-level cache) or of 4096 (as in a run).
void BM_HandEvaluation(benchmark::State& state) {
    const auto level = static_cast<bingo::SimdLevel>(state.range(0));
    if (level > bingo::SupportedSimdLevel()) {
        state.SkipWithError("not supported here");
        return;
    }
    BenchServices services;
    Slot slot(services.Get());
    slot.Init();
    slot.SetSimulator(true);
    std::vector<std::array<uint8_t, 60>> orders;
    for (int i = 0; i < 4096; ++i) {
        slot.data.credit = 100000;
        slot.Play();
        slot.StopExtra();
        orders.push_back(slot.data.balls);
    }
    const bingo::HandKernel& kernel = bingo::HandKernel::For(level);
    const bingo::BallPlaces places(slot.cardReference);
    bingo::SlotResult result;
    size_t i = 0;
    const size_t kMask = static_cast<size_t>(state.range(1)) - 1;
    for (auto _ : state) {
        const uint64_t marks = kernel.mark(orders[i++ & kMask], 30, places);
        benchmark::DoNotOptimize(kernel.evaluate(marks, 4, 1, true, true, result));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(bingo::SimdLevelName(level)));
}
BENCHMARK(BM_HandEvaluation)->ArgsProduct({{0, 1, 2}, {16, 4096}});

// The ball shuffle of a hand on the default generator, on each instruction set. Back to back,
// the vector levels' draws read words that the last call has only just stored, so this is a
// little dearer than their shuffle inside a hand.
void BM_HandShuffle(benchmark::State& state) {
    const auto level = static_cast<bingo::SimdLevel>(state.range(0));
    if (level > bingo::SupportedSimdLevel()) {
        state.SkipWithError("not supported here");
        return;
    }
    const bingo::HandKernel& kernel = bingo::HandKernel::For(level);
    bingo::XoshiroRandom random(20240611);
    std::array<uint8_t, 60> balls{};
    for (int i = 0; i < 60; ++i) {
        balls[i] = static_cast<uint8_t>(i + 1);
    }
    for (auto _ : state) {
        kernel.shuffle(balls, random);
        benchmark::DoNotOptimize(balls);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(bingo::SimdLevelName(level)));
}
BENCHMARK(BM_HandShuffle)->DenseRange(0, 2);

// The sixty draws of one ball shuffle through the random source's virtual call, as the
// shuffle makes them for a source other than the default generator.
void BM_ShuffleDraws(benchmark::State& state) {
    bingo::XoshiroRandom generator(20240611);
    bingo::RandomSource& random = generator;
    std::array<uint8_t, 60> balls{};
    for (auto _ : state) {
        for (int k = 0; k < 60; ++k) {
            std::swap(balls[k], balls[random.Range(0, 60)]);
        }
        benchmark::DoNotOptimize(balls);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShuffleDraws);

}  // namespace

BENCHMARK_MAIN();
