/*
 * Adds stake and extra-ball prices in 64 bits, so that large amounts cannot overflow.
 */
#include "play/HandRecord.h"

namespace bingo {

int64_t HandRecord::Cost() const {
    int64_t cost = stake;
    for (uint8_t e = 0; e < extraCount && e < extraPrices.size(); ++e) {
        cost += extraPrices[e];
    }
    return cost;
}

}  // namespace bingo
