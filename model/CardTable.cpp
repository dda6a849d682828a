/*
 * Works out at compile time what a card is worth for every set of marked cells. Build finds the
 * complete patterns and those one cell short, drops those contained in another of the same group,
 * and stores each distinct result once, as a PaidSet or a GoodSet. An entry holds the indices of
 * both, so that mark sets with equal results share them. Bit i of a mask is cell i, five cells a
 * row.
 */
#include "model/CardTable.h"

#include <bit>

#include "model/SlotConf.h"

namespace bingo {

namespace {

constexpr int kPatterns = static_cast<int>(SlotConf::prizeMask.size());

/// For each pattern, the earlier patterns that contain it.
constexpr std::array<uint32_t, kPatterns> MakeContainers() {
    std::array<uint32_t, kPatterns> out{};
    for (int j = 0; j < kPatterns; ++j) {
        for (int q = 0; q < j; ++q) {
            // No cell of j lies outside q. Only earlier patterns are tried, so a pattern has to be
            // listed before those it contains; of two equal masks the later one counts as
            // contained.
            if ((SlotConf::prizeMask[j][0] & ~SlotConf::prizeMask[q][0]) == 0) {
                out[j] |= 1u << q;
            }
        }
    }
    return out;
}

constexpr uint32_t Steerable() {
    uint32_t out = 0;
    for (int j = 0; j < kPatterns; ++j) {
        out |= static_cast<uint32_t>(SlotConf::removeFactorMask[j] != 0) << j;
    }
    return out;
}

constexpr PaidSet MakePaidSet(uint32_t patterns) {
    PaidSet set;
    set.patterns = patterns;
    for (int j = 0; j < kPatterns; ++j) {
        if ((patterns >> j) & 1u) {
            const uint32_t kind = SlotConf::prizeMask[j][1];
            // Four bits a kind, so kind 3 adds 1 << 12; a sixteenth pattern of one kind would
            // carry into the next kind's count.
            set.kindCounts += uint64_t{1} << (4 * kind);
            set.cells = static_cast<uint16_t>(set.cells | SlotConf::prizeMask[j][0]);
            set.kinds = static_cast<uint16_t>(set.kinds | (1u << kind));
            set.prize = static_cast<uint16_t>(set.prize + SlotConf::prizeTable[kind]);
        }
    }
    set.steerable = static_cast<uint16_t>((patterns & Steerable()) != 0);
    // In the record's order: maskGood, maskPrize, maskMark, prize, maskGoodId, maskPrizeId,
    // maskMaskId, maskMaskGoodId.
    set.header = {0, set.cells, 0, set.prize, 0, set.kinds, set.patterns, 0};
    return set;
}

constexpr GoodSet MakeGoodSet(uint32_t patterns, uint32_t unmarked) {
    GoodSet set;
    uint64_t counts = 0;
    for (int j = 0; j < kPatterns; ++j) {
        if ((patterns >> j) & 1u) {
            const uint32_t kind = SlotConf::prizeMask[j][1];
            const uint32_t missing = SlotConf::prizeMask[j][0] & unmarked;
            // Each pattern passed in has to miss exactly one unmarked cell: missing is then a
            // single bit and its position the cell. Patterns waiting for the same cell add up
            // there.
            set.extraWin[std::countr_zero(missing)] +=
                static_cast<uint16_t>(SlotConf::prizeTable[kind]);
            set.kindCells[kind] = static_cast<uint16_t>(set.kindCells[kind] | missing);
            counts += uint64_t{1} << (4 * kind);
            set.value = static_cast<uint16_t>(set.value + SlotConf::prizeTable[kind]);
        }
    }
    set.kindCountsLow = static_cast<uint32_t>(counts);
    set.kindCountsHigh = static_cast<uint16_t>(counts >> 32);
    return set;
}

/// For one row and a set of its unmarked cells: the patterns missing at least one (once) and
/// at least two (twice) of those cells.
struct RowCover {
    uint32_t once = 0;
    uint32_t twice = 0;
};

constexpr std::array<std::array<RowCover, 32>, 3> MakeRowCover() {
    std::array<std::array<RowCover, 32>, 3> out{};
    for (int row = 0; row < 3; ++row) {
        for (uint32_t cells = 0; cells < 32; ++cells) {
            for (int j = 0; j < kPatterns; ++j) {
                const int n = std::popcount((SlotConf::prizeMask[j][0] >> (5 * row)) & cells);
                out[row][cells].once |= static_cast<uint32_t>(n >= 1) << j;
                out[row][cells].twice |= static_cast<uint32_t>(n >= 2) << j;
            }
        }
    }
    return out;
}

/// The patterns of set that no other pattern of set contains.
constexpr uint32_t Outermost(uint32_t set, const std::array<uint32_t, kPatterns>& containers) {
    uint32_t out = 0;
    for (uint32_t left = set; left != 0; left &= left - 1) {
        const int j = std::countr_zero(left);
        if ((set & containers[j]) == 0) {
            out |= 1u << j;
        }
    }
    return out;
}

constexpr CardTable Build() {
    constexpr auto containers = MakeContainers();
    constexpr auto rows = MakeRowCover();
    constexpr uint32_t kAll = (1u << kPatterns) - 1;
    CardTable t;
    // Good sets are found again by their patterns and the cell each misses, in pattern order;
    // open addressing, 0 an empty slot, else index + 1.
    constexpr uint32_t kSlots = 4096;
    std::array<uint16_t, kSlots> slots{};
    std::array<uint64_t, CardTable::kGoodSets> keys{};
    for (uint32_t marks = 0; marks < CardTable::kMarkSets; ++marks) {
        const uint32_t unmarked = ~marks & 0x7FFF;
        const RowCover& top = rows[0][unmarked & 0x1F];
        const RowCover& middle = rows[1][(unmarked >> 5) & 0x1F];
        const RowCover& bottom = rows[2][unmarked >> 10];
        const uint32_t once = top.once | middle.once | bottom.once;
        // Two cells can be missing within one row or one each in two rows: a pattern short of
        // cells 2 and 12 is in top.once and bottom.once.
        const uint32_t twice = top.twice | middle.twice | bottom.twice | (top.once & middle.once) |
                               (top.once & bottom.once) | (middle.once & bottom.once);
        const uint32_t paid = Outermost(kAll & ~once, containers);
        // In once but not in twice means exactly one cell short, as MakeGoodSet requires.
        const uint32_t good = Outermost(once & ~twice, containers);

        int paidAt = 0;
        while (paidAt < t.paidCount && t.paid[paidAt].patterns != paid) {
            ++paidAt;
        }
        if (paidAt == t.paidCount) {
            t.paid[t.paidCount++] = MakePaidSet(paid);
        }

        // The missing cells belong in the key because the same patterns short of other cells fill
        // extraWin differently. Patterns 2 and 5 missing cells 3 and 14 give 0x24 | 3 << 19 | 14
        // << 23.
        uint64_t key = good;
        uint32_t goodCells = 0;
        uint32_t goodKinds = 0;
        int shift = 19;
        for (uint32_t left = good; left != 0; left &= left - 1) {
            const int j = std::countr_zero(left);
            const uint32_t missing = SlotConf::prizeMask[j][0] & unmarked;
            key |= static_cast<uint64_t>(std::countr_zero(missing)) << shift;
            shift += 4;
            goodCells |= missing;
            goodKinds |= 1u << SlotConf::prizeMask[j][1];
        }
        // The shift leaves the top 12 bits, 0 to 4095. Probing ends because at most 2048 good sets
        // go into 4096 slots.
        uint32_t slot = static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 52) % kSlots;
        while (slots[slot] != 0 && keys[slots[slot] - 1] != key) {
            slot = (slot + 1) % kSlots;
        }
        if (slots[slot] == 0) {
            keys[t.goodCount] = key;
            t.good[t.goodCount] = MakeGoodSet(good, unmarked);
            slots[slot] = static_cast<uint16_t>(++t.goodCount);
        }
        const uint64_t goodAt = slots[slot] - 1u;

        // The shifts have to match CardTable's accessors: 6 + 11 + 19 + 15 + 12 bits, 63 in all.
        t.entries[marks] = static_cast<uint64_t>(paidAt) | (goodAt << 6) | (uint64_t{good} << 17) |
                           (uint64_t{goodCells} << 36) | (uint64_t{goodKinds} << 51);
    }
    return t;
}

}  // namespace

// constinit refuses a Build that is not a constant expression, so overrunning an array there stops
// the build, and no start-up code can read the table before it is filled.
constinit const CardTable kCardTable = Build();

}  // namespace bingo
