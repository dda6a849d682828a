/*
 * Measures a straight piece as the hypotenuse of its x and y differences.
 */
#include "play/BingoTrackSegment.h"

#include <cmath>

namespace bingo {

float BingoTrackSegment::Length() const {
    return std::hypot(end.x - start.x, end.y - start.y);
}

}  // namespace bingo
