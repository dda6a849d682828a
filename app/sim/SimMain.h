#pragma once

#include <ostream>

#include "app/sim/SimOptions.h"

namespace bingo {

class SimCluster;

/// The whole simulator: reads the arguments, runs, writes the summary to out and the
/// progress bar (when errIsTerminal) and errors to err. Returns the exit code: 0, 2 for bad
/// arguments, 1 when the CSV file cannot be written. cluster says which share of the chunks
/// this process plays; only its rank 0 writes.
int SimMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
            bool errIsTerminal, SimCluster& cluster);

/// The simulator once the arguments are read: runs options and writes as SimMain does.
int SimRun(SimOptions options, std::ostream& out, std::ostream& err, bool errIsTerminal,
           SimCluster& cluster);

/// The same in one process alone.
int SimMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
            bool errIsTerminal);

}  // namespace bingo
