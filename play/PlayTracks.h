#pragma once

#include <array>
#include <cstdint>

#include "play/BingoTrack.h"

namespace bingo {

/// The ball tracks of the play screen: in at the top, left along the top edge, down the
/// left side, then right along one of four rack rows (track 0 the lowest row, y 134; track 3
/// the highest, y 401). Positions are in the ball holder's layout units.
inline constexpr int32_t kPlayTrackCount = 4;
inline constexpr int32_t kPlayTrackSegments = 3;
inline constexpr float kPlayTrackEntryX = -11.0f;
inline constexpr float kPlayTrackTopY = 490.0f;
inline constexpr float kPlayTrackLeftX = -467.0f;
inline constexpr float kPlayTrackRightX = 343.0f;
inline constexpr std::array<float, kPlayTrackCount> kPlayTrackRowY{134.0f, 223.0f, 312.0f, 401.0f};
// Turn rates of the top run, the drop and the row, degrees per unit of distance.
inline constexpr std::array<float, kPlayTrackSegments> kPlayTrackSpin{1.2f, 0.4f, -1.0f};

/// Track index (0 to 3) of the table above, built with init(3) and three addSegment calls.
BingoTrack BuildPlayTrack(int32_t index);

/// The four tracks, index 0 to 3.
std::array<BingoTrack, kPlayTrackCount> BuildPlayTracks();

}  // namespace bingo
