/*
 * Fills a fixed row of optional segments from the front and sums their lengths; init has to come
 * first, since before it there are no slots and addSegment drops what it is given.
 */
#include "play/BingoTrack.h"

#include <algorithm>

namespace bingo {

void BingoTrack::init(int32_t segmentCount) {
    track.assign(static_cast<size_t>(std::max<int32_t>(segmentCount, 0)), std::nullopt);
}

void BingoTrack::addSegment(Vec2 start, Vec2 end, float spinSpeed) {
    for (auto& slot : track) {
        if (!slot) {
            slot = BingoTrackSegment{start, end, spinSpeed};
            return;
        }
    }
}

float BingoTrack::Length() const {
    float total = 0.0f;
    for (const auto& slot : track) {
        if (!slot) {
            break;
        }
        total += slot->Length();
    }
    return total;
}

}  // namespace bingo
