/*
 * Turns card references into shifts and one-bit masks: a reference {2, 7} gives place 39 and bit 1
 * << 39.
 */
#include "model/BallPlaces.h"

#include <cstddef>

namespace bingo {

BallPlaces::BallPlaces(const std::array<std::array<uint8_t, 2>, 91>& cardReference) {
    bit.fill(1);
    for (std::size_t v = 0; v < cardReference.size(); ++v) {
        const auto& ref = cardReference[v];
        place[v] = static_cast<uint8_t>(16 * (ref[0] & 3) + (ref[1] & 15));
        bit[v] = uint64_t{1} << place[v];
    }
}

}  // namespace bingo
