// The simulator's hand: the game's step alone, and with the per-hand figures summed beside it.

#include <benchmark/benchmark.h>

#include "app/sim/SimGame.h"
#include "app/sim/SimTally.h"
#include "app/sim/SimTotals.h"
#include "model/SimulationRun.h"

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

}  // namespace

BENCHMARK_MAIN();
