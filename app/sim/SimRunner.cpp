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
#include "app/sim/SimTally.h"
#include "model/SimulationRun.h"

namespace bingo {

namespace {

SimulationRun MakeRun(int64_t hands, const SimOptions& options) {
    SimulationRun run;
    run.iteration = static_cast<int32_t>(hands);
    run.extraCount = options.extra;
    run.scapeMax = SimulationRun::ScaledStepLimit(run.iteration, options.extra);
    run.topUpLimit = options.topUpBelow;
    run.topUpCredits = options.topUpAmount;
    return run;
}

/// A work item: one chunk of one configuration.
struct Chunk {
    size_t config = 0;
    uint64_t index = 0;
    int32_t hands = 0;
};

/// The chunks of every configuration, one after the other, numbered from 0; found by number
/// rather than listed, as a long run has billions.
class ChunkList {
public:
    explicit ChunkList(const std::vector<SimOptions>& configs) : configs_(configs) {
        for (const SimOptions& config : configs) {
            starts_.push_back(starts_.back() + static_cast<uint64_t>(ChunkCount(config)));
        }
    }

    uint64_t Count() const { return starts_.back(); }

    Chunk At(uint64_t item) const {
        const auto after = std::upper_bound(starts_.begin(), starts_.end(), item);
        const auto config = static_cast<size_t>(after - starts_.begin() - 1);
        const uint64_t k = item - starts_[config];
        const SimOptions& options = configs_[config];
        const int64_t hands = std::min(
            options.chunkHands, options.hands - static_cast<int64_t>(k) * options.chunkHands);
        return {config, k, static_cast<int32_t>(hands)};
    }

    /// Items below end that belong to share.
    static uint64_t InShare(uint64_t end, SimShare share) {
        const auto rank = static_cast<uint64_t>(share.rank);
        return end > rank ? (end - rank - 1) / static_cast<uint64_t>(share.size) + 1 : 0;
    }

    /// Hands of the items that belong to share.
    int64_t ShareHands(SimShare share) const {
        int64_t hands = 0;
        for (size_t c = 0; c < configs_.size(); ++c) {
            const uint64_t count = InShare(starts_[c + 1], share) - InShare(starts_[c], share);
            hands += static_cast<int64_t>(count) * configs_[c].chunkHands;
            const uint64_t last = starts_[c + 1] - 1;
            if (count > 0 &&
                last % static_cast<uint64_t>(share.size) == static_cast<uint64_t>(share.rank)) {
                hands -= configs_[c].chunkHands - At(last).hands;
            }
        }
        return hands;
    }

private:
    const std::vector<SimOptions>& configs_;
    std::vector<uint64_t> starts_{0};
};

void WriteLine(std::ostream& out, const std::string& line) {
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.put('\n');
}

}  // namespace

SimTotals RunSequential(const SimOptions& options, std::ostream& out, ProgressBar& progress) {
    SimGame game(options.seed, options.cards, options.bet, options.startBalance);
    Slot& slot = game.slot;
    SimulationRun run = MakeRun(options.hands, options);
    run.Begin(slot);
    SimTally tally(slot, options.chunkHands);
    const bool lines = !options.quiet;

    auto step = [&] {
        const SimulationRun::StepResult result = tally.Step(run, slot);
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
    SimGame game(ChunkSeed(options.seed, chunk), options.cards, options.bet, options.startBalance);
    Slot& slot = game.slot;
    SimulationRun run = MakeRun(hands, options);
    run.Begin(slot);
    SimTally tally(slot, hands);
    while (!run.Finished(slot) || slot.data.state == SlotState::EXTRA) {
        tally.Step(run, slot);
    }
    tally.Finish(slot, totals);
}

int64_t ChunkCount(const SimOptions& options) {
    return (options.hands + options.chunkHands - 1) / options.chunkHands;
}

SimTotals RunParallel(const SimOptions& options, ProgressBar& progress) {
    return RunConfigurations({options}, options.threads, SimShare{}, progress).front();
}

std::vector<SimTotals> RunConfigurations(const std::vector<SimOptions>& configs, int32_t threads,
                                         SimShare share, ProgressBar& progress) {
    const ChunkList chunks(configs);
    // This process plays items rank, rank + size, rank + 2 size, ...
    const auto items = static_cast<int64_t>(ChunkList::InShare(chunks.Count(), share));
    const int64_t workers = std::clamp<int64_t>(threads, 1, std::max<int64_t>(items, 1));
    std::atomic<int64_t> nextChunk{0};
    std::atomic<int64_t> handsDone{0};
    // Per worker and configuration; added up in a fixed order, though integer sums would not
    // mind any.
    std::vector<std::vector<SimTotals>> partial(static_cast<size_t>(workers),
                                                std::vector<SimTotals>(configs.size()));

    std::mutex mutex;
    std::condition_variable finished;
    int64_t running = workers;

    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(workers));
    for (int64_t w = 0; w < workers; ++w) {
        pool.emplace_back([&, w] {
            for (;;) {
                const int64_t k = nextChunk.fetch_add(1, std::memory_order_relaxed);
                if (k >= items) {
                    break;
                }
                const Chunk chunk =
                    chunks.At(static_cast<uint64_t>(share.rank) +
                              static_cast<uint64_t>(k) * static_cast<uint64_t>(share.size));
                PlayChunk(configs[chunk.config], chunk.index, chunk.hands,
                          partial[static_cast<size_t>(w)][chunk.config]);
                handsDone.fetch_add(chunk.hands, std::memory_order_relaxed);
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
    for (std::thread& thread : pool) {
        thread.join();
    }
    std::vector<SimTotals> totals(configs.size());
    for (const std::vector<SimTotals>& part : partial) {
        for (size_t c = 0; c < configs.size(); ++c) {
            totals[c].Merge(part[c]);
        }
    }
    return totals;
}

int64_t ShareHands(const std::vector<SimOptions>& configs, SimShare share) {
    return ChunkList(configs).ShareHands(share);
}

std::vector<SimOptions> SweepConfigurations(const SimOptions& options) {
    std::vector<SimOptions> configs;
    for (const int32_t cards : options.cardsValues) {
        for (const int32_t bet : options.betValues) {
            for (const int32_t extra : options.extraValues) {
                SimOptions config = options;
                config.cards = cards;
                config.bet = bet;
                config.extra = extra;
                config.cardsValues = {cards};
                config.betValues = {bet};
                config.extraValues = {extra};
                if (options.IsSweep()) {
                    config.seed = ConfigSeed(options.seed, cards, bet, extra);
                }
                configs.push_back(config);
            }
        }
    }
    return configs;
}

}  // namespace bingo
