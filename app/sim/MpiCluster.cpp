#include "app/sim/MpiCluster.h"

#include <mpi.h>

#include <cstring>
#include <type_traits>

namespace bingo {

namespace {

static_assert(std::is_trivially_copyable_v<SimTotals>, "totals travel as bytes");

/// The reduction: adds each record of in into inout. Exact integer sums and a maximum, so the
/// order in which MPI combines the ranks does not matter.
void MergeTotals(void* in, void* inout, int* count, MPI_Datatype*) {
    auto* from = static_cast<const unsigned char*>(in);
    auto* into = static_cast<unsigned char*>(inout);
    for (int i = 0; i < *count; ++i) {
        // Copies, as MPI's buffers need not be aligned for the 128-bit sums.
        SimTotals a;
        SimTotals b;
        std::memcpy(&a, into + i * sizeof(SimTotals), sizeof(SimTotals));
        std::memcpy(&b, from + i * sizeof(SimTotals), sizeof(SimTotals));
        a.Merge(b);
        std::memcpy(into + i * sizeof(SimTotals), &a, sizeof(SimTotals));
    }
}

}  // namespace

MpiCluster::MpiCluster(int* argc, char*** argv) {
    MPI_Init(argc, argv);
    MPI_Comm_rank(MPI_COMM_WORLD, &share_.rank);
    MPI_Comm_size(MPI_COMM_WORLD, &share_.size);
}

MpiCluster::~MpiCluster() {
    MPI_Finalize();
}

uint64_t MpiCluster::AgreeSeed(uint64_t seed) {
    MPI_Bcast(&seed, 1, MPI_UINT64_T, 0, MPI_COMM_WORLD);
    return seed;
}

void MpiCluster::Reduce(std::vector<SimTotals>& totals) {
    Sum(totals, false);
}

void MpiCluster::ReduceAll(std::vector<SimTotals>& totals) {
    Sum(totals, true);
}

void MpiCluster::Sum(std::vector<SimTotals>& totals, bool everywhere) {
    MPI_Datatype record;
    MPI_Type_contiguous(static_cast<int>(sizeof(SimTotals)), MPI_BYTE, &record);
    MPI_Type_commit(&record);
    MPI_Op merge;
    MPI_Op_create(&MergeTotals, 1, &merge);
    std::vector<SimTotals> sum(totals.size());
    if (everywhere) {
        MPI_Allreduce(totals.data(), sum.data(), static_cast<int>(totals.size()), record, merge,
                      MPI_COMM_WORLD);
    } else {
        MPI_Reduce(totals.data(), sum.data(), static_cast<int>(totals.size()), record, merge, 0,
                   MPI_COMM_WORLD);
    }
    MPI_Op_free(&merge);
    MPI_Type_free(&record);
    if (everywhere || share_.rank == 0) {
        totals = std::move(sum);
    }
}

}  // namespace bingo
