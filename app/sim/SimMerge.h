#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/SimCheckpoints.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimReport.h"

namespace bingo {

/// What a shard's JSON carries for merge: its share, the version, its arguments (from which
/// merge reads the run back) and, per configuration, the totals between checkpoints.
nlohmann::json PartJson(const SimOptions& options, const std::vector<SimCheckpoints>& runs,
                        const SimRunInfo& info);

/// What decides a run's hands and totals, as one text: two parts belong to the same run when
/// theirs are equal. Threads, outputs and the share itself are not in it.
std::string RunIdentity(const SimOptions& options);

/// The command that plays the whole run in one process: arguments without the share and the
/// outputs (--shard, --shard-min-hands, --json, --csv, --report, --threads, --quiet).
std::string RunCommandLine(const std::vector<std::string>& arguments);

/// bingo-sim merge PART... [--json] [--csv FILE] [--report FILE]: adds up the parts of a run
/// played with --shard and writes what the run in one process would have. argv[0] is "merge".
/// Returns 0, 2 for bad arguments or parts that do not make one whole run (one line naming
/// the part), 1 when an output cannot be written.
int MergeMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace bingo
