#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "play/BingoTrackSegment.h"
#include "runtime/Vector.h"

namespace bingo {

/// A polyline a ball rolls along: segments in travel order. The number of slots is fixed by
/// init; a slot stays empty until addSegment fills it.
class BingoTrack {
public:
    std::vector<std::optional<BingoTrackSegment>> track;

    /// Makes segmentCount empty slots, dropping any segments held before.
    void init(int32_t segmentCount);

    /// Fills the first empty slot; on a full track it changes nothing.
    void addSegment(Vec2 start, Vec2 end, float spinSpeed);

    /// The sum of the lengths of the filled slots before the first empty one.
    float Length() const;
};

}  // namespace bingo
