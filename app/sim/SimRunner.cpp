/*
 * Plays the hands of a simulation and gathers their totals. RunSequential plays one game from
 * start to end; the parallel functions cut each configuration into chunks, each with its own seed
 * and game, which PlayItems hands out to a pool of threads. ChunkList numbers the chunks across
 * all configurations, and a SimShare picks the numbers one process plays. Chunk totals are merged
 * under a lock, and RunCheckpointed then adds them up over the processes through SimCluster,
 * either once at the end or after each checkpoint when a precision can stop a configuration early.
 */
#include "app/sim/SimRunner.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "app/sim/SimCluster.h"
#include "app/sim/SimGame.h"
#include "app/sim/SimReport.h"
#include "app/sim/SimTally.h"
#include "model/SimulationRun.h"

namespace bingo {

namespace {

// The run counts hands in an int32_t, so hands must fit in one. The step limit is computed from
// run.iteration, which therefore has to be set before it.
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
    // starts_ gets one entry more than there are configurations: chunk counts of 3 and 2 give {0,
    // 3, 5}. Configuration c owns the numbers from starts_[c] up to but not including starts_[c +
    // 1].
    explicit ChunkList(const std::vector<SimOptions>& configs) : configs_(configs) {
        for (const SimOptions& config : configs) {
            starts_.push_back(starts_.back() + static_cast<uint64_t>(ChunkCount(config)));
        }
    }

    uint64_t Count() const { return starts_.back(); }
    /// The number of configuration config's first chunk.
    uint64_t Start(size_t config) const { return starts_[config]; }

    // item must be below Count(). The first start greater than item belongs to the next
    // configuration, so one step back is the right one: with {0, 3, 5}, item 3 is chunk 0 of
    // configuration 1. A configuration without chunks repeats its start and is passed over.
    Chunk At(uint64_t item) const {
        const auto after = std::upper_bound(starts_.begin(), starts_.end(), item);
        const auto config = static_cast<size_t>(after - starts_.begin() - 1);
        const uint64_t k = item - starts_[config];
        const SimOptions& options = configs_[config];
        // The last chunk takes what is left: 2500 hands in chunks of 1000 give 1000, 1000 and 500.
        const int64_t hands = std::min(
            options.chunkHands, options.hands - static_cast<int64_t>(k) * options.chunkHands);
        return {config, k, static_cast<int32_t>(hands)};
    }

    /// Items below end that belong to share.
    static uint64_t InShare(uint64_t end, SimShare share) {
        const auto rank = static_cast<uint64_t>(share.rank);
        // Counts rank, rank + size, rank + 2 size and so on below end: for end 10, rank 1 and size
        // 4 these are 1, 5 and 9, and (10 - 1 - 1) / 4 + 1 = 3. The test keeps the unsigned
        // subtraction from wrapping when end is not above rank.
        return end > rank ? (end - rank - 1) / static_cast<uint64_t>(share.size) + 1 : 0;
    }

    /// Hands of the items that belong to share.
    int64_t ShareHands(SimShare share) const {
        // Works without visiting the chunks: each is counted as full, then the shortfall of a
        // configuration's last chunk is taken off if this share plays it. With 2500 hands in
        // chunks of 1000 and a single share that is 3000 - 500.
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
    // A reference, not a copy: the vector must outlive the list and keep its size and contents
    // meanwhile.
    const std::vector<SimOptions>& configs_;
    std::vector<uint64_t> starts_{0};
};

/// Chunk numbers from begin to end (the numbering of ChunkList).
struct ItemRange {
    // Half open: begin is played, end is not, so adjoining ranges share a limit without playing a
    // chunk twice.
    uint64_t begin = 0;
    uint64_t end = 0;
};

/// Plays the items of ranges that belong to share on threads threads; sink gets each chunk's
/// totals, one call at a time. handsDone counts the hands played, for the progress bar.
void PlayItems(const std::vector<SimOptions>& configs, const ChunkList& chunks,
               const std::vector<ItemRange>& ranges, int32_t threads, SimShare share,
               int64_t& handsDone, ProgressBar& progress,
               const std::function<void(const Chunk&, const SimTotals&)>& sink) {
    // The share plays items rank, rank + size, rank + 2 size, ... of the numbering: here its
    // k-th item of the ranges, one range after the other.
    const auto size = static_cast<uint64_t>(share.size);
    const auto rank = static_cast<uint64_t>(share.rank);
    // firsts holds the share's first item at or after each range's begin, before the number of its
    // items in the earlier ranges. For begin 10, rank 1 and size 4 the first is 10 + (1 + 4 - 2) %
    // 4 = 13. Adding size before subtracting keeps the unsigned sum from wrapping.
    std::vector<uint64_t> firsts;
    std::vector<int64_t> before{0};
    for (const ItemRange& r : ranges) {
        const uint64_t count =
            ChunkList::InShare(r.end, share) - ChunkList::InShare(r.begin, share);
        firsts.push_back(r.begin + (rank + size - r.begin % size) % size);
        before.push_back(before.back() + static_cast<int64_t>(count));
    }
    const int64_t items = before.back();
    // Never more threads than items, but at least one, so that an empty share still passes through
    // the same start and finish. The inner max keeps the upper limit of clamp from falling below
    // the lower.
    const int64_t workers = std::clamp<int64_t>(threads, 1, std::max<int64_t>(items, 1));
    std::atomic<int64_t> nextItem{0};
    std::atomic<int64_t> done{handsDone};
    std::mutex sinkMutex;

    std::mutex mutex;
    std::condition_variable finished;
    int64_t running = workers;

    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(workers));
    for (int64_t w = 0; w < workers; ++w) {
        pool.emplace_back([&] {
            for (;;) {
                // Each thread draws a number no other thread gets. Relaxed order is enough, since
                // the counter guards no other data: the lists it indexes were filled before the
                // threads started.
                const int64_t k = nextItem.fetch_add(1, std::memory_order_relaxed);
                if (k >= items) {
                    break;
                }
                // Finds the range that holds the k-th item by the same step back as ChunkList::At,
                // so ranges in which the share has no items are passed over.
                const auto r = static_cast<size_t>(
                    std::upper_bound(before.begin(), before.end(), k) - before.begin() - 1);
                const Chunk chunk =
                    chunks.At(firsts[r] + static_cast<uint64_t>(k - before[r]) * size);
                // Totals are local to the chunk, so the play itself needs no lock; only the short
                // call to sink is serialised.
                SimTotals played;
                PlayChunk(configs[chunk.config], chunk.index, chunk.hands, played);
                {
                    // Integer sums: the order the chunks arrive in changes nothing.
                    const std::lock_guard<std::mutex> lock(sinkMutex);
                    sink(chunk, played);
                }
                done.fetch_add(chunk.hands, std::memory_order_relaxed);
            }
            // running changes under the mutex the caller waits with, so the last thread's notice
            // cannot slip between its test and its wait.
            const std::lock_guard<std::mutex> lock(mutex);
            --running;
            finished.notify_one();
        });
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The calling thread does nothing but redraw the progress, at least about every 100 ms,
        // until the last worker has signed off. The bar is thus updated from one thread only.
        while (running > 0) {
            finished.wait_for(lock, std::chrono::milliseconds(100));
            progress.Update(done.load(std::memory_order_relaxed));
        }
    }
    // Joined before returning, as the workers hold references to the local variables here and to
    // the caller's sink.
    for (std::thread& thread : pool) {
        thread.join();
    }
    // Handed back so that the next call, for the next checkpoint, carries the progress on instead
    // of starting from 0.
    handsDone = done.load();
}

/// Whether a configuration with a precision stops at a checkpoint after chunks chunks, seen
/// being the totals its process knows: the whole run's, or a shard's share of it.
bool StopsAt(const SimOptions& options, const SimTotals& seen, uint64_t chunks) {
    // A run that is not split is judged on its own totals. A shard sees just its part, so it also
    // needs the run as a whole to have passed shardMinHands, counted from the chunks of all
    // shards.
    if (options.shards <= 1) {
        return SimCheckpoints::Reached(seen, options.precision, options.confidenceLevel);
    }
    const auto runHands = static_cast<int64_t>(chunks) * options.chunkHands;
    return runHands >= options.shardMinHands &&
           SimCheckpoints::ShareReached(seen, static_cast<int64_t>(chunks), options.precision,
                                        options.confidenceLevel);
}

void WriteLine(std::ostream& out, const std::string& line) {
    // Writes the newline without flushing, which would be slow with a line for each step.
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.put('\n');
}

}  // namespace

SimTotals RunSequential(const SimOptions& options, std::ostream& out, ProgressBar& progress) {
    std::vector<SimTracePoint> trace;
    return RunSequential(options, out, progress, trace);
}

SimTotals RunSequential(const SimOptions& options, std::ostream& out, ProgressBar& progress,
                        std::vector<SimTracePoint>& trace) {
    // A single game on the seed itself, with the balance carried from hand to hand. PlayChunk
    // instead starts each chunk at startBalance with a derived seed, so the two modes need not
    // play the same hands.
    SimGame game(options.seed, options.cards, options.bet, options.startBalance);
    Slot& slot = game.slot;
    SimulationRun run = MakeRun(options.hands, options);
    run.Begin(slot);
    SimTally tally(slot, options.chunkHands);
    const bool lines = !options.quiet;

    // Both loops below step through this, so the steps that settle the last hand are counted and
    // traced like the others.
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
    // The checkpoints fall where a batch has just closed; the last is the end itself.
    const std::vector<uint64_t> ends =
        SimCheckpoints::Ends(static_cast<uint64_t>(ChunkCount(options)));
    size_t next = 0;
    while (!run.Finished(slot)) {
        if (lines && SimulationRun::LineDue(slot)) {
            WriteLine(out, simulatorLine(slot));
        }
        if (step().waitDue) {
            progress.Update(slot.data.hands);
        }
        // The last checkpoint is left to the code after the loop. State BET means no hand is open,
        // and the hand count must match exactly: an end of 3 chunks of 1000 falls at hand 3000.
        // Moving next on keeps the same checkpoint from being taken twice.
        if (next + 1 < ends.size() && slot.data.state == SlotState::BET &&
            slot.data.hands == static_cast<int64_t>(ends[next]) * options.chunkHands) {
            ++next;
            const SimTotals sofar = tally.Snapshot(slot);
            trace.push_back(TracePoint(sofar, options.confidenceLevel));
            if (options.precision > 0.0 &&
                SimCheckpoints::Reached(sofar, options.precision, options.confidenceLevel)) {
                break;
            }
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
    // The trace has to end with the final totals. When the run stopped at a checkpoint, that point
    // is already there and is not added again.
    if (trace.empty() || trace.back().hands != totals.hands) {
        trace.push_back(TracePoint(totals, options.confidenceLevel));
    }
    return totals;
}

// The seed depends on the run's seed and the chunk's number alone, so the result is the same
// whichever thread or process plays it. totals is filled by Finish once the last hand is settled.
void PlayChunk(const SimOptions& options, uint64_t chunk, int32_t hands, SimTotals& totals) {
    SimGame game(ChunkSeed(options.seed, chunk), options.cards, options.bet, options.startBalance);
    Slot& slot = game.slot;
    SimulationRun run = MakeRun(hands, options);
    run.Begin(slot);
    SimTally tally(slot, hands);
    // The second condition plays on after the run's own end until an open hand is closed, as
    // RunSequential does in a separate loop.
    while (!run.Finished(slot) || slot.data.state == SlotState::EXTRA) {
        tally.Step(run, slot);
    }
    tally.Finish(slot, totals);
}

// Rounds up, so a remainder gets its own chunk: 2500 hands in chunks of 1000 give 3499 / 1000 = 3.
// chunkHands must be above 0.
int64_t ChunkCount(const SimOptions& options) {
    return (options.hands + options.chunkHands - 1) / options.chunkHands;
}

SimTotals RunParallel(const SimOptions& options, ProgressBar& progress) {
    return RunConfigurations({options}, options.threads, SimShare{}, progress).front();
}

// Returns this share's totals, one entry per configuration in the order given. They are not added
// up over processes here, so with several shares the caller has to do it.
std::vector<SimTotals> RunConfigurations(const std::vector<SimOptions>& configs, int32_t threads,
                                         SimShare share, ProgressBar& progress) {
    const ChunkList chunks(configs);
    std::vector<SimTotals> totals(configs.size());
    int64_t handsDone = 0;
    PlayItems(
        configs, chunks, {{0, chunks.Count()}}, threads, share, handsDone, progress,
        [&](const Chunk& chunk, const SimTotals& played) { totals[chunk.config].Merge(played); });
    return totals;
}

std::vector<SimCheckpoints> RunCheckpointed(const std::vector<SimOptions>& configs, int32_t threads,
                                            SimShare share, SimCluster& cluster,
                                            ProgressBar& progress) {
    const ChunkList chunks(configs);
    std::vector<SimCheckpoints> runs(configs.size());
    for (size_t c = 0; c < configs.size(); ++c) {
        runs[c].ends = SimCheckpoints::Ends(static_cast<uint64_t>(ChunkCount(configs[c])));
    }
    int64_t handsDone = 0;
    // The first configuration decides for all, so they must agree on whether a precision is set,
    // as the ones from SweepConfigurations do.
    if (configs.empty() || configs.front().precision <= 0.0) {
        for (SimCheckpoints& run : runs) {
            run.parts.assign(run.ends.size(), SimTotals{});
        }
        PlayItems(configs, chunks, {{0, chunks.Count()}}, threads, share, handsDone, progress,
                  [&](const Chunk& chunk, const SimTotals& played) {
                      // The first end above the chunk's index names its part: with ends of 3 and
                      // 6, chunk 2 goes to part 0 and chunk 3 to part 1.
                      SimCheckpoints& run = runs[chunk.config];
                      const auto part =
                          std::upper_bound(run.ends.begin(), run.ends.end(), chunk.index) -
                          run.ends.begin();
                      run.parts[static_cast<size_t>(part)].Merge(played);
                  });
        // The parts are laid end to end so that one Reduce covers them all, then copied back in
        // the same order.
        std::vector<SimTotals> all;
        for (const SimCheckpoints& run : runs) {
            all.insert(all.end(), run.parts.begin(), run.parts.end());
        }
        cluster.Reduce(all);
        auto from = all.begin();
        for (SimCheckpoints& run : runs) {
            std::copy_n(from, run.parts.size(), run.parts.begin());
            from += static_cast<std::ptrdiff_t>(run.parts.size());
        }
        return runs;
    }

    // Checkpoint by checkpoint: each configuration still short of its precision plays its
    // chunks up to the next one, then every process learns the totals and judges alike.
    std::vector<size_t> active(configs.size());
    std::iota(active.begin(), active.end(), size_t{0});
    std::vector<SimTotals> seen(configs.size());
    for (size_t b = 0; !active.empty(); ++b) {
        std::vector<ItemRange> ranges;
        for (const size_t c : active) {
            // Ends count chunks within a configuration, so its start in the common numbering is
            // added to get item numbers.
            const uint64_t from = b == 0 ? 0 : runs[c].ends[b - 1];
            ranges.push_back({chunks.Start(c) + from, chunks.Start(c) + runs[c].ends[b]});
        }
        std::vector<SimTotals> round(configs.size());
        PlayItems(configs, chunks, ranges, threads, share, handsDone, progress,
                  [&](const Chunk& chunk, const SimTotals& played) {
                      round[chunk.config].Merge(played);
                  });
        // Packed in the order of active, which every process must have alike for the sums to match
        // up. That holds because all of them decide from the same reduced totals.
        std::vector<SimTotals> played;
        for (const size_t c : active) {
            played.push_back(round[c]);
        }
        cluster.ReduceAll(played);
        std::vector<size_t> still;
        for (size_t i = 0; i < active.size(); ++i) {
            const size_t c = active[i];
            runs[c].parts.push_back(played[i]);
            seen[c].Merge(played[i]);
            // ends[b] is the number of chunks the configuration has played so far over all
            // processes. After its last checkpoint it is dropped whether or not the precision was
            // met.
            if (b + 1 < runs[c].ends.size() && !StopsAt(configs[c], seen[c], runs[c].ends[b])) {
                still.push_back(c);
            }
        }
        active = std::move(still);
    }
    return runs;
}

int64_t ShareHands(const std::vector<SimOptions>& configs, SimShare share) {
    return ChunkList(configs).ShareHands(share);
}

// Makes one configuration for each combination, extra changing fastest: 2 card counts, 3 bets and
// 2 extras give 12. This order is the order of the rows in the reports.
std::vector<SimOptions> SweepConfigurations(const SimOptions& options) {
    std::vector<SimOptions> configs;
    for (const int32_t cards : options.cardsValues) {
        for (const int32_t bet : options.betValues) {
            for (const int32_t extra : options.extraValues) {
                SimOptions config = options;
                config.cards = cards;
                config.bet = bet;
                config.extra = extra;
                // The lists are cut down to the one value, so that a copy describes its own
                // configuration and not the sweep it came from.
                config.cardsValues = {cards};
                config.betValues = {bet};
                config.extraValues = {extra};
                // A single configuration keeps the seed as given, while the rows of a sweep get
                // seeds made from it and their own cards, bet and extra.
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
