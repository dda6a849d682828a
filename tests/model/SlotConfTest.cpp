/*
 * Checks the constant tables of SlotConf directly, with no slot built. Each pattern is a 15-bit
 * mask with one bit per card cell, and the tests compare masks by cell count, union and
 * containment, so one wrong bit can show up in several places. The price tables are checked by a
 * few single entries and by row sums.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "model/SlotConf.h"

namespace bingo {
namespace {

uint32_t Mask(int j) {
    return SlotConf::prizeMask[j][0];
}

TEST(SlotConfTest, PatternsHaveTheirCellCountsAndValidKinds) {
    const int cells[19] = {15, 12, 12, 10, 10, 10, 10, 9, 9, 8, 8, 8, 8, 7, 5, 5, 5, 5, 5};
    for (int j = 0; j < 19; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(Mask(j) & ~0x7FFFu, 0u);
        EXPECT_EQ(std::popcount(Mask(j)), cells[j]);
        EXPECT_LT(SlotConf::prizeMask[j][1], 12u);
    }
}

TEST(SlotConfTest, PatternsComposeAsTheirNamesSay) {
    // Three masks of five cells can fill fifteen bits only if none overlap, so this also proves
    // patterns 16 to 18 disjoint.
    EXPECT_EQ(Mask(16) | Mask(17) | Mask(18), 0x7FFFu);
    EXPECT_EQ(Mask(16) | Mask(17), Mask(4));
    EXPECT_EQ(Mask(16) | Mask(18), Mask(5));
    EXPECT_EQ(Mask(17) | Mask(18), Mask(6));
    EXPECT_EQ(Mask(7) | Mask(8), Mask(3));
    EXPECT_EQ(Mask(1) | Mask(2), 0x7FFFu & ~(1u << 7));
}

// Which earlier patterns contain each pattern decides what stays unpaid.
TEST(SlotConfTest, EachPatternLiesInsideExactlyTheListedEarlierPatterns) {
    const std::vector<std::vector<int>> inside = {
        {},
        {0},
        {0},
        {0},
        {0},
        {0, 1, 2},
        {0},
        {0, 3},
        {0, 3},
        {0, 2},
        {0, 2, 3},
        {0, 2},
        {0, 2},
        {0},
        {0, 2, 3, 8, 10, 11},
        {0, 2, 3, 7, 10, 12},
        {0, 1, 2, 4, 5, 12},
        {0, 4, 6, 13},
        {0, 1, 2, 5, 6, 11},
    };
    for (int j = 0; j < 19; ++j) {
        std::vector<int> found;
        for (int q = 0; q < j; ++q) {
            // Pattern j lies inside q when none of its bits falls outside q; q counts up, so the
            // expected lists must be ascending.
            if ((Mask(j) & ~Mask(q)) == 0) {
                found.push_back(q);
            }
        }
        EXPECT_EQ(found, inside[j]) << "pattern " << j;
    }
}

TEST(SlotConfTest, PriceTablesHoldTheirIrregularEntries) {
    EXPECT_EQ(SlotConf::extraPrice[0][9], 69.0f);
    EXPECT_EQ(SlotConf::extraPrice[0][10], 60.0f);
    EXPECT_EQ(SlotConf::extraPrice[0][11], 71.0f);
    for (int row = 0; row < 15; ++row) {
        int sum = 0;
        for (int32_t v : SlotConf::extraDown[row]) {
            sum += v;
        }
        EXPECT_EQ(sum, row == 0 ? 0 : 6) << "row " << row;
    }
}

}  // namespace
}  // namespace bingo
