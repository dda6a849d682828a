/*
 * The cluster for a single process: its own totals are already the whole, so reducing leaves them
 * untouched and the seed stands.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "app/sim/SimCluster.h"

namespace bingo {

/// A run in one process.
class LocalCluster final : public SimCluster {
public:
    SimShare Share() const override { return SimShare{}; }
    uint64_t AgreeSeed(uint64_t seed) override { return seed; }
    void Reduce(std::vector<SimTotals>&) override {}
    void ReduceAll(std::vector<SimTotals>&) override {}
};

}  // namespace bingo
