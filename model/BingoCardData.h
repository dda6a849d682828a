#pragma once

#include <array>
#include <cstdint>

namespace bingo {

/// One card's numbers: numbers[i] is the number (1 to 90) in cell i = 5 * row + column.
struct BingoCardData {
    std::array<uint8_t, 15> numbers{};

    friend bool operator==(const BingoCardData&, const BingoCardData&) = default;
};

}  // namespace bingo
