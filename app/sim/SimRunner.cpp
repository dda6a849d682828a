#include "app/sim/SimRunner.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/sim/SimGame.h"
#include "app/sim/SimReport.h"
#include "model/SimulationRun.h"

namespace bingo {

namespace {

/// Watches one game object step by step: the win of every hand, the top-ups, and the
/// batches of hands for the interval.
class Tally {
public:
    Tally(const Slot& slot, int64_t batchHands) : batchHands_(batchHands) { StartBatch(slot); }

    void BeforeStep(const Slot& slot) {
        if (slot.data.state == SlotState::BET) {
            handOutStart_ = slot.stats.creditOut;
        }
    }

    void AfterStep(const Slot& slot, const SimulationRun::StepResult& step) {
        topUps_ += step.topUp;
        if (slot.data.state != SlotState::BET) {
            return;
        }
        largestWin_ = std::max(largestWin_, slot.stats.creditOut - handOutStart_);
        if (static_cast<int64_t>(slot.data.hands) - batchStartHands_ >= batchHands_) {
            CloseBatch(slot);
        }
    }

    void Finish(const Slot& slot, SimTotals& totals) {
        if (slot.data.hands != batchStartHands_) {
            CloseBatch(slot);
        }
        SimTotals own = batches_;
        own.AddStats(slot.stats, slot.data.hands);
        own.topUps = topUps_;
        own.largestWin = largestWin_;
        totals.Merge(own);
    }

private:
    void StartBatch(const Slot& slot) {
        batchStartHands_ = slot.data.hands;
        batchOut_ = slot.stats.creditOut;
        batchIn_ = slot.stats.creditIn;
    }

    void CloseBatch(const Slot& slot) {
        batches_.AddBatch(slot.stats.creditOut - batchOut_, slot.stats.creditIn - batchIn_);
        StartBatch(slot);
    }

    int64_t batchHands_;
    int64_t batchStartHands_ = 0;
    int64_t batchOut_ = 0;
    int64_t batchIn_ = 0;
    int64_t handOutStart_ = 0;
    int64_t topUps_ = 0;
    int64_t largestWin_ = 0;
    SimTotals batches_;
};

SimulationRun MakeRun(int64_t hands, int32_t extra) {
    SimulationRun run;
    run.iteration = static_cast<int32_t>(hands);
    run.extraCount = extra;
    run.scapeMax = SimulationRun::ScaledStepLimit(run.iteration, extra);
    return run;
}

void WriteLine(std::ostream& out, const std::string& line) {
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.put('\n');
}

}  // namespace

SimTotals RunSequential(const SimOptions& options, std::ostream& out, ProgressBar& progress) {
    SimGame game(options.seed, options.cards, options.bet);
    Slot& slot = game.slot;
    SimulationRun run = MakeRun(options.hands, options.extra);
    run.Begin(slot);
    Tally tally(slot, options.chunkHands);
    const bool lines = !options.quiet;

    auto step = [&] {
        tally.BeforeStep(slot);
        const SimulationRun::StepResult result = run.Step(slot);
        tally.AfterStep(slot, result);
        if (options.trace) {
            WriteLine(out, TraceLine(result, slot));
        }
        return result;
    };

    if (lines) {
        WriteLine(out, "WAIT " + std::to_string(run.iteration) + " HANDS. C " +
                           std::to_string(slot.data.cardOpen) + " B " +
                           std::to_string(slot.data.bet));
    }
    while (!run.Finished(slot)) {
        if (lines && SimulationRun::LineDue(slot)) {
            WriteLine(out, simulatorLine(slot));
        }
        if (step().waitDue) {
            progress.Update(slot.data.hands);
        }
    }
    if (lines) {
        WriteLine(out, simulatorLine(slot));
    }
    // The game leaves the last hand open; the summary wants it paid.
    while (slot.data.state == SlotState::EXTRA) {
        step();
    }
    SimTotals totals;
    tally.Finish(slot, totals);
    return totals;
}

void PlayChunk(const SimOptions& options, uint64_t chunk, int32_t hands, SimTotals& totals) {
    SimGame game(ChunkSeed(options.seed, chunk), options.cards, options.bet);
    Slot& slot = game.slot;
    SimulationRun run = MakeRun(hands, options.extra);
    run.Begin(slot);
    Tally tally(slot, hands);
    while (!run.Finished(slot) || slot.data.state == SlotState::EXTRA) {
        tally.BeforeStep(slot);
        const SimulationRun::StepResult result = run.Step(slot);
        tally.AfterStep(slot, result);
    }
    tally.Finish(slot, totals);
}

int64_t ChunkCount(const SimOptions& options) {
    return (options.hands + options.chunkHands - 1) / options.chunkHands;
}

SimTotals RunParallel(const SimOptions& options, ProgressBar& progress) {
    const int64_t chunks = ChunkCount(options);
    const int64_t workers = std::clamp<int64_t>(options.threads, 1, chunks);
    std::atomic<int64_t> nextChunk{0};
    std::atomic<int64_t> handsDone{0};
    std::vector<SimTotals> partial(static_cast<size_t>(workers));

    std::mutex mutex;
    std::condition_variable finished;
    int64_t running = workers;

    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(workers));
    for (int64_t w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            for (;;) {
                const int64_t k = nextChunk.fetch_add(1, std::memory_order_relaxed);
                if (k >= chunks) {
                    break;
                }
                const int64_t hands =
                    std::min(options.chunkHands, options.hands - k * options.chunkHands);
                PlayChunk(options, static_cast<uint64_t>(k), static_cast<int32_t>(hands),
                          partial[static_cast<size_t>(w)]);
                handsDone.fetch_add(hands, std::memory_order_relaxed);
            }
            const std::lock_guard<std::mutex> lock(mutex);
            --running;
            finished.notify_one();
        });
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (running > 0) {
            finished.wait_for(lock, std::chrono::milliseconds(100));
            progress.Update(handsDone.load(std::memory_order_relaxed));
        }
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    SimTotals totals;
    for (const SimTotals& part : partial) {
        totals.Merge(part);
    }
    return totals;
}

}  // namespace bingo
