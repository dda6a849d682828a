#pragma once

#include <cstdint>
#include <vector>

#include "app/sim/SimCluster.h"

namespace bingo {

/// The ranks of an MPI job (mpirun -np N bingo-sim ...). Starts MPI when made and ends it when
/// destroyed, so make one, in main. The totals are reduced as raw bytes: every rank runs the
/// same program, so they are laid out alike.
class MpiCluster final : public SimCluster {
public:
    MpiCluster(int* argc, char*** argv);
    ~MpiCluster() override;
    MpiCluster(const MpiCluster&) = delete;
    MpiCluster& operator=(const MpiCluster&) = delete;

    SimShare Share() const override { return share_; }
    uint64_t AgreeSeed(uint64_t seed) override;
    void Reduce(std::vector<SimTotals>& totals) override;
    void ReduceAll(std::vector<SimTotals>& totals) override;

private:
    /// Reduce to rank 0 alone, or to every rank.
    void Sum(std::vector<SimTotals>& totals, bool everywhere);

    SimShare share_;
};

}  // namespace bingo
