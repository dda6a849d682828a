#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sim/SimCheckpoints.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimTotals.h"
#include "model/SimulationRun.h"

namespace bingo {

class Slot;

/// How a run went, beside its counters.
struct SimRunInfo {
    SimOptions options;
    /// Threads that played hands, in each process.
    int64_t threads = 1;
    /// Processes that shared the chunks (more than one under mpirun).
    int64_t processes = 1;
    double seconds = 0.0;
};

/// One configuration of a sweep and what it did.
struct SimRow {
    SimRow() = default;
    SimRow(SimOptions rowOptions, const SimTotals& rowTotals)
        : options(std::move(rowOptions)), totals(rowTotals) {}

    SimOptions options;
    SimTotals totals;
    /// The return after each checkpoint, the last at the end; empty when not traced.
    std::vector<SimTracePoint> trace;
    /// With options.precision: the interval came down to it before the last hand allowed.
    bool precisionReached = false;
};

/// One trace line after a step: the operation and its result, then the game state.
std::string TraceLine(const SimulationRun::StepResult& step, const Slot& slot);

/// The summary as aligned text lines.
std::string SummaryText(const SimTotals& totals, const SimRunInfo& info);
/// The same for one row, with its precision and at its confidence level.
std::string SummaryText(const SimRow& row, const SimRunInfo& info);

/// The summary as one JSON object.
nlohmann::json SummaryJson(const SimTotals& totals, const SimRunInfo& info);
/// The same for one row, with its convergence and its precision.
nlohmann::json SummaryJson(const SimRow& row, const SimRunInfo& info);

/// A sweep as text: one row per configuration.
std::string SweepText(const std::vector<SimRow>& rows, const SimRunInfo& info);

/// A sweep as one JSON object: the tool, the command line and every row's whole summary.
nlohmann::json SweepJson(const std::vector<SimRow>& rows, const SimRunInfo& info);

/// The rows as CSV, a header line first; every line names the tool's version and the
/// command line.
std::string RowsCsv(const std::vector<SimRow>& rows, const SimRunInfo& info);

/// Decimals that show odds "1 in N" to about four figures: 2.796, 15.58, 228.2.
int OddsDecimals(double odds);

/// The standard deviation of the net result of a hand, in stakes (the hand's price), and the
/// volatility index at 90 % confidence, 1.645 times that.
double NetSdStakes(const SimTotals& totals, const SimOptions& options);
double VolatilityIndex90(const SimTotals& totals, const SimOptions& options);

}  // namespace bingo
