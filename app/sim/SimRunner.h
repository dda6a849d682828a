#pragma once

#include <cstdint>
#include <ostream>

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

/// Plays one chunk of hands on a fresh game object and adds it to totals as one batch.
void PlayChunk(const SimOptions& options, uint64_t chunk, int32_t hands, SimTotals& totals);

/// Chunks of a parallel run.
int64_t ChunkCount(const SimOptions& options);

}  // namespace bingo
