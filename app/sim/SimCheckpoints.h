#pragma once

#include <cstdint>
#include <vector>

#include "app/sim/SimTotals.h"

namespace bingo {

/// The return to player as it stood after some hands, for the convergence plot.
struct SimTracePoint {
    int64_t hands = 0;
    double rtpPercent = 0.0;
    /// At the run's confidence level; NaN before two batches.
    double halfWidthPercent = 0.0;
};

/// One configuration of a chunked run, checkpoint by checkpoint. The checkpoints are fixed by
/// the number of chunks alone, so where a run is looked at (to trace its convergence, or to
/// stop it at a precision) never depends on threads, processes or shards.
struct SimCheckpoints {
    /// No precision is judged on fewer batches: the spread of a handful says little.
    static constexpr int64_t minBatches = 32;

    /// Chunks played at each checkpoint, rising to every chunk of the run.
    std::vector<uint64_t> ends;
    /// Totals of the chunks from one checkpoint to the next, as far as they were played.
    std::vector<SimTotals> parts;

    /// Checkpoints after 1, 2, ... 8 chunks, then about an eighth further each time, and at
    /// the last chunk: some ninety for ten billion hands, so a run that stops at a precision
    /// plays at most about an eighth more than it needed.
    static std::vector<uint64_t> Ends(uint64_t chunks);

    /// The totals of the first count parts.
    SimTotals Sum(size_t count) const;
    SimTotals Sum() const { return Sum(parts.size()); }

    /// The return after each part played, the last at the end, at level.
    std::vector<SimTracePoint> Trace(int32_t level) const;

    /// True when totals, the whole run's, show the return to within precision points at level.
    static bool Reached(const SimTotals& totals, double precision, int32_t level);

    /// True when totals, a shard's share of a run's first runBatches batches, show with a
    /// margin that the whole run is known to within precision at level: the shard's spread,
    /// scaled to the run's batches, with room for the error of a spread taken from fewer.
    static bool ShareReached(const SimTotals& totals, int64_t runBatches, double precision,
                             int32_t level);
};

/// The point of a trace for totals.
SimTracePoint TracePoint(const SimTotals& totals, int32_t level);

}  // namespace bingo
