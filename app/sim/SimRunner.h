#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "app/sim/ProgressBar.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimTotals.h"

namespace bingo {

/// The in-game run on one game object seeded with options.seed: writes the start message and
/// the statistics lines (unless quiet) and, with trace, one line per step to out. After the
/// last line an extra phase still open is played out, so the totals hold whole hands.
SimTotals RunSequential(const SimOptions& options, std::ostream& out, ProgressBar& progress);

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
