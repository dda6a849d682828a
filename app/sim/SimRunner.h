#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "app/sim/ProgressBar.h"
#include "app/sim/SimCheckpoints.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimTotals.h"

namespace bingo {

class SimCluster;

/// The in-game run on one game object seeded with options.seed: writes the start message and
/// the statistics lines (unless quiet) and, with trace, one line per step to out. After the
/// last line an extra phase still open is played out, so the totals hold whole hands.
SimTotals RunSequential(const SimOptions& options, std::ostream& out, ProgressBar& progress);

/// The same, adding the return after every checkpoint (SimCheckpoints::Ends of the batches of
/// options.chunkHands hands) to trace, the last point at the end. With options.precision the
/// run ends at the first checkpoint where the interval is that narrow.
SimTotals RunSequential(const SimOptions& options, std::ostream& out, ProgressBar& progress,
                        std::vector<SimTracePoint>& trace);

/// Plays options.hands in chunks of options.chunkHands, each on a fresh game object seeded from
/// the seed and the chunk's index, on options.threads threads. The totals depend only on
/// the options, never on the number of threads.
SimTotals RunParallel(const SimOptions& options, ProgressBar& progress);

/// Which share of the work this process plays: work item i (the chunks of every configuration,
/// one after the other) belongs to process i mod size.
struct SimShare {
    int32_t rank = 0;
    int32_t size = 1;
};

/// Plays this process's share of the chunks of every configuration on threads threads, all
/// configurations at once. Entry c of the result holds configuration c's totals of this share.
std::vector<SimTotals> RunConfigurations(const std::vector<SimOptions>& configs, int32_t threads,
                                         SimShare share, ProgressBar& progress);

/// Plays the chunks of every configuration as RunConfigurations does, keeping the totals
/// between checkpoints, and adds up every process's on rank 0. With options.precision each
/// configuration is played checkpoint by checkpoint, every process's totals added up on all
/// of them after each, until the first checkpoint where its interval is that narrow (a
/// shard's own share judges for the whole run, with a margin) or its last chunk.
std::vector<SimCheckpoints> RunCheckpointed(const std::vector<SimOptions>& configs, int32_t threads,
                                            SimShare share, SimCluster& cluster,
                                            ProgressBar& progress);

/// Hands of the chunks that belong to share.
int64_t ShareHands(const std::vector<SimOptions>& configs, SimShare share);

/// One configuration per combination of the values of --cards, --bet and --extra, in that
/// nesting order; in a sweep each takes the seed derived from the seed and its combination.
std::vector<SimOptions> SweepConfigurations(const SimOptions& options);

/// Plays one chunk of hands on a fresh game object and adds it to totals as one batch.
void PlayChunk(const SimOptions& options, uint64_t chunk, int32_t hands, SimTotals& totals);

/// Chunks of a parallel run.
int64_t ChunkCount(const SimOptions& options);

}  // namespace bingo
