// The simulator's hand: the game's step alone, and with the per-hand figures summed beside it;
// the whole sequential run against the same run written as one loop.
//
// The run's speed beside the fused loop's, alternating in one process:
//   bench_sim --benchmark_filter=Run --benchmark_enable_random_interleaving=true
//             --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/sim/ProgressBar.h"
#include "app/sim/SimGame.h"
#include "app/sim/SimRunner.h"
#include "app/sim/SimTally.h"
#include "app/sim/SimTotals.h"
#include "bench/support/FusedRun.h"
#include "model/SimulationRun.h"
#include "platform/SimdLevel.h"

namespace {

using bingo::SimGame;
using bingo::SimTally;
using bingo::SimulationRun;

SimulationRun EndlessRun(int32_t extra) {
    SimulationRun run;
    run.iteration = INT32_MAX;
    run.scapeMax = INT32_MAX;
    run.extraCount = extra;
    return run;
}

// Steps until one more hand has been played and closed.
template <class StepFn>
void PlayHands(benchmark::State& state, SimGame& game, StepFn step) {
    bingo::Slot& slot = game.slot;
    for (auto _ : state) {
        const uint32_t hands = slot.data.hands;
        do {
            step();
        } while (slot.data.hands == hands || slot.data.state != bingo::SlotState::BET);
        benchmark::DoNotOptimize(slot.data.credit);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SimHandBare(benchmark::State& state) {
    SimGame game(1, 4, 1);
    SimulationRun run = EndlessRun(static_cast<int32_t>(state.range(0)));
    run.Begin(game.slot);
    PlayHands(state, game, [&] { run.Step(game.slot); });
}
BENCHMARK(BM_SimHandBare)->Arg(0)->Arg(11);

void BM_SimHandTallied(benchmark::State& state) {
    SimGame game(1, 4, 1);
    SimulationRun run = EndlessRun(static_cast<int32_t>(state.range(0)));
    run.Begin(game.slot);
    SimTally tally(game.slot, 65536);
    PlayHands(state, game, [&] { tally.Step(run, game.slot); });
    bingo::SimTotals totals;
    tally.Finish(game.slot, totals);
    benchmark::DoNotOptimize(totals);
}
BENCHMARK(BM_SimHandTallied)->Arg(0)->Arg(11);

bingo::SimOptions RunOptions(int64_t hands, int32_t extra) {
    bingo::SimOptions options;
    options.sequential = true;
    options.quiet = true;
    options.hands = hands;
    options.extra = extra;
    options.seed = 1;
    options.seedGiven = true;
    return options;
}

constexpr int64_t kRunHands = 1000000;

// The sequential run of bingo-sim --sequential --quiet, on one instruction-set level.
void BM_SequentialRun(benchmark::State& state) {
    const auto level = static_cast<bingo::SimdLevel>(state.range(1));
    if (!bingo::SetSimdLevel(level)) {
        state.SkipWithError("not supported here");
        return;
    }
    const bingo::SimOptions options = RunOptions(kRunHands, static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        std::ostringstream out;
        bingo::ProgressBar quiet(out, false, 0);
        benchmark::DoNotOptimize(bingo::RunSequential(options, out, quiet));
    }
    bingo::SetSimdLevel(bingo::SupportedSimdLevel());
    state.SetItemsProcessed(state.iterations() * kRunHands);
    state.SetLabel(std::string(bingo::SimdLevelName(level)));
}
BENCHMARK(BM_SequentialRun)->ArgsProduct({{0, 11}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// The same run as one loop, with the same totals.
void BM_FusedRun(benchmark::State& state) {
    const bingo::SimOptions options = RunOptions(kRunHands, static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(bingo::FusedRun(options));
    }
    state.SetItemsProcessed(state.iterations() * kRunHands);
}
BENCHMARK(BM_FusedRun)->Arg(0)->Arg(11)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
