#pragma once

#include <array>
#include <cstdint>

namespace bingo {

/// Where each ball number lies in a word of marks: 16 bits a card, bit 16 * card + cell. Made
/// from the deal's card references, so that marking a ball is one look-up and an OR.
struct BallPlaces {
    /// Indexed by any byte, so that every ball order can be read.
    std::array<uint64_t, 256> bit{};
    std::array<uint8_t, 256> place{};

    /// Numbers without a reference read as cell 0 of card 0, as the references do.
    explicit BallPlaces(const std::array<std::array<uint8_t, 2>, 91>& cardReference);
};

}  // namespace bingo
