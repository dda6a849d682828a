#include "app/sim/SimCheckpoints.h"

#include <algorithm>
#include <cmath>

#include "app/sim/SimConfidence.h"

namespace bingo {

std::vector<uint64_t> SimCheckpoints::Ends(uint64_t chunks) {
    std::vector<uint64_t> ends;
    for (uint64_t end = 1; end < chunks; end += std::max<uint64_t>(1, end / 8)) {
        ends.push_back(end);
    }
    ends.push_back(chunks);
    return ends;
}

SimTotals SimCheckpoints::Sum(size_t count) const {
    SimTotals sum;
    for (size_t i = 0; i < count && i < parts.size(); ++i) {
        sum.Merge(parts[i]);
    }
    return sum;
}

std::vector<SimTracePoint> SimCheckpoints::Trace(int32_t level) const {
    std::vector<SimTracePoint> trace;
    SimTotals sum;
    for (const SimTotals& part : parts) {
        sum.Merge(part);
        trace.push_back(TracePoint(sum, level));
    }
    return trace;
}

bool SimCheckpoints::Reached(const SimTotals& totals, double precision, int32_t level) {
    return totals.batches >= minBatches && totals.RtpHalfWidthPercent(level) <= precision;
}

bool SimCheckpoints::ShareReached(const SimTotals& totals, int64_t runBatches, double precision,
                                  int32_t level) {
    const int64_t own = totals.batches;
    if (own < 8 || runBatches < minBatches) {
        return false;
    }
    // Spread and intake both scale with the batches, so the run's half-width is the share's
    // times sqrt((own - 1) / (run - 1)), with the run's t for the share's.
    const double scale =
        std::sqrt(static_cast<double>(own - 1) / static_cast<double>(runBatches - 1)) *
        StudentTQuantile(level, runBatches - 1) / StudentTQuantile(level, own - 1);
    // The spread of own batches is off by about 1/sqrt(2 own) of itself, more where jackpots
    // make the tails heavy: 3.5/sqrt(own) keeps a shard from stopping early in all but a
    // rare run, which merge then names.
    const double margin = 1.0 + 3.5 / std::sqrt(static_cast<double>(own));
    return totals.RtpHalfWidthPercent(level) * scale * margin <= precision;
}

SimTracePoint TracePoint(const SimTotals& totals, int32_t level) {
    return {totals.hands, totals.RtpPercent(), totals.RtpHalfWidthPercent(level)};
}

}  // namespace bingo
