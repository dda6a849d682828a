#pragma once

#include <cstdint>
#include <vector>

#include "app/sim/SimRunner.h"
#include "app/sim/SimTotals.h"

namespace bingo {

/// The processes that share one run: one alone, or the ranks of an MPI job. Rank 0 writes
/// everything; the others only play their share.
class SimCluster {
public:
    virtual ~SimCluster() = default;

    virtual SimShare Share() const = 0;
    /// Rank 0's seed, given to every process, so a run without --seed still plays one game.
    virtual uint64_t AgreeSeed(uint64_t seed) = 0;
    /// Adds every process's totals into rank 0's, exactly; the others keep their own.
    virtual void Reduce(std::vector<SimTotals>& totals) = 0;
    /// Adds every process's totals into every process's, exactly.
    virtual void ReduceAll(std::vector<SimTotals>& totals) = 0;
};

}  // namespace bingo
