#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/sim/SimOptions.h"
#include "app/sim/SimTotals.h"
#include "model/SimulationRun.h"

namespace bingo {

class Slot;

/// How a run went, beside its counters.
struct SimRunInfo {
    SimOptions options;
    /// Threads that played hands.
    int64_t threads = 1;
    double seconds = 0.0;
};

/// One trace line after a step: the operation and its result, then the game state.
std::string TraceLine(const SimulationRun::StepResult& step, const Slot& slot);

/// The summary as aligned text lines.
std::string SummaryText(const SimTotals& totals, const SimRunInfo& info);

/// The summary as one JSON object.
nlohmann::json SummaryJson(const SimTotals& totals, const SimRunInfo& info);

}  // namespace bingo
