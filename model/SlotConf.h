#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace bingo {

/// Every rule constant of the machine. No instance state: read the members by name.
struct SlotConf {
    static constexpr int32_t BetMax = 10;
    static constexpr int32_t CardMax = 4;
    /// Prize kinds (rows of prizeTable) and prize patterns (rows of prizeMask).
    static constexpr int32_t KindCount = 12;
    static constexpr int32_t PatternCount = 19;
    /// Balls of a hand before the first extra ball, and the most a hand can have.
    static constexpr int32_t HandBalls = 30;
    static constexpr int32_t BallsMax = 41;
    /// Jackpot accumulator bounds, in jackpot units (2500 units pay one credit).
    static constexpr int32_t JackpotMin = 40000000;
    static constexpr int32_t JackpotMax = 400000000;

    static constexpr uint32_t initialCredit = 10000;
    static constexpr uint32_t minCreditToFreeAdd = 5000;
    static constexpr uint32_t freeCreditToAdd = 5000;
    static constexpr uint32_t rewardCreditToAdd = 5000;

    /// Credits per bet of each prize kind.
    static constexpr std::array<uint32_t, KindCount> prizeTable = {1500, 750, 500, 200, 100, 100,
                                                                   40,   40,  10,  8,   3,   3};

    static constexpr std::array<std::string_view, KindCount> prizeName = {
        "bingo", "perimetro", "dupTri", "MW",   "Dupla", "M",
        "Quad",  "^v",        "tri",    "mais", "v",     "line"};

    /// [j][0] card mask of pattern j, [j][1] its prize kind. Larger patterns come first:
    /// a pattern is not paid when an earlier one that contains it is complete too.
    static constexpr std::array<std::array<uint32_t, 2>, PatternCount> prizeMask = {{
        {0x7FFF, 0},   // bingo
        {0x7E3F, 1},   // perimetro
        {0x7D5F, 2},   // dupTri
        {0x5775, 3},   // MW
        {0x7FE0, 4},   // Dupla: middle and bottom rows
        {0x7C1F, 4},   // Dupla: top and bottom rows
        {0x03FF, 4},   // Dupla: top and middle rows
        {0x4775, 5},   // M
        {0x5771, 5},   // M, upside down
        {0x394E, 6},   // Quad
        {0x5555, 7},   // ^v
        {0x115F, 8},   // tri
        {0x7D44, 8},   // tri, upside down
        {0x13E4, 9},   // mais
        {0x1151, 10},  // v
        {0x4544, 10},  // v, upside down
        {0x7C00, 11},  // bottom line
        {0x03E0, 11},  // middle line
        {0x001F, 11},  // top line
    }};

    /// Percent chance, per pattern, that a pattern won with the thirty balls loses a ball.
    static constexpr std::array<uint32_t, PatternCount> removeFactorMask = {
        95, 90, 90, 20, 0, 0, 0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0};

    /// Per extra ball bought: negative, chance to take back a fresh win; positive, chance
    /// to replace a ball that won nothing.
    static constexpr std::array<int32_t, KindCount> removeFactorPrizeExtra = {-2, -6, -8, 0, -5, 2,
                                                                              7,  2,  5,  5, 4,  0};

    /// [kind][extra ball] bets that one good pattern of the kind adds to the next price.
    static constexpr std::array<std::array<float, 12>, KindCount> extraPrice = {{
        {60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 60, 71},
        {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41},
        {20, 21, 21, 22, 22, 22, 23, 23, 23, 24, 24, 24},
        {8, 8, 8, 8, 9, 9, 9, 9, 10, 10, 10, 10},
        {4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5},
        {4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5},
        {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
        {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    }};

    /// [hands mod 15][extra ball mod 12] bets taken off the price of that extra ball.
    static constexpr std::array<std::array<int32_t, 12>, 15> extraDown = {{
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0},
        {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
        {1, 1, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0},
        {0, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0},
        {0, 2, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0},
        {2, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0},
        {1, 1, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0},
        {0, 2, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0},
        {0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0},
        {2, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0},
        {1, 0, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0},
        {2, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0},
    }};

    /// Credit packages named on the credit screen's buy buttons.
    static constexpr std::array<int32_t, 5> buyCred = {50000, 100000, 150000, 300000, 500000};
};

}  // namespace bingo
