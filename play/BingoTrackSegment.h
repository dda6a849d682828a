#pragma once

#include "runtime/Vector.h"

namespace bingo {

/// One straight piece of a ball track, in the ball holder's layout units.
class BingoTrackSegment {
public:
    Vec2 start;
    Vec2 end;
    // Degrees the ball turns per unit of distance on this piece; 0 keeps the rate in use.
    float spinSpeed = 0.0f;

    /// The distance from start to end.
    float Length() const;
};

}  // namespace bingo
