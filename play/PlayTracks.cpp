/*
 * Turns the layout constants into three-segment ball tracks that differ only in the height of
 * their last run.
 */
#include "play/PlayTracks.h"

namespace bingo {

BingoTrack BuildPlayTrack(int32_t index) {
    BingoTrack t;
    t.init(kPlayTrackSegments);
    // An index out of range gives a track that is initialised but has no segments.
    if (index < 0 || index >= kPlayTrackCount) {
        return t;
    }
    const float rowY = kPlayTrackRowY[static_cast<size_t>(index)];
    const Vec2 entry{kPlayTrackEntryX, kPlayTrackTopY};
    const Vec2 corner{kPlayTrackLeftX, kPlayTrackTopY};
    const Vec2 rowStart{kPlayTrackLeftX, rowY};
    const Vec2 rowEnd{kPlayTrackRightX, rowY};
    // Each segment starts where the one before it ends. Track 0 runs (-11, 490), (-467, 490),
    // (-467, 134), (343, 134).
    t.addSegment(entry, corner, kPlayTrackSpin[0]);
    t.addSegment(corner, rowStart, kPlayTrackSpin[1]);
    t.addSegment(rowStart, rowEnd, kPlayTrackSpin[2]);
    return t;
}

std::array<BingoTrack, kPlayTrackCount> BuildPlayTracks() {
    std::array<BingoTrack, kPlayTrackCount> tracks;
    for (int32_t i = 0; i < kPlayTrackCount; ++i) {
        tracks[static_cast<size_t>(i)] = BuildPlayTrack(i);
    }
    return tracks;
}

}  // namespace bingo
