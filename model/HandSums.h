#pragma once

#include <cstdint>

namespace bingo {

/// What one evaluation adds up over the open cards, kept in registers for the hand's own
/// bookkeeping so that it need not read the record back. Counts per prize kind take four bits
/// a kind, kind k at bit 4k (four cards never reach 16). Two words, so that a call returns
/// them in registers.
struct HandSums {
    /// Bit of paidKinds above the counts: an open card is paid a pattern that may lose a ball
    /// to the extra positions.
    static constexpr uint64_t kSteerable = uint64_t{1} << 63;

    /// Paid patterns per kind (the record's prizeCount), and kSteerable.
    uint64_t paidKinds = 0;
    /// Counted good patterns per kind (the record's goodCount with the extra switch on).
    uint64_t goodKinds = 0;

    bool Steerable() const { return (paidKinds & kSteerable) != 0; }

    static constexpr uint32_t Count(uint64_t kinds, int k) {
        return static_cast<uint32_t>(kinds >> (4 * k)) & 0xF;
    }
};

}  // namespace bingo
