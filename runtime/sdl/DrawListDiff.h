#pragma once

#include <vector>

#include "runtime/sdl/DirtyRegion.h"
#include "runtime/sdl/PaintQuad.h"

namespace bingo {

/// Adds to `region` the bounds of every quad that the step from `shown` to `next` leaves
/// out, brings in or changes, so that every pixel outside the region is covered by the same
/// quads in the same order in both frames and therefore keeps its colour.
///
/// The two lists are matched in order: equal quads pair off, and at a difference the nearest
/// place where the lists agree again (looking ahead a short way in either list) decides
/// whether quads were added, removed or replaced. Any such pairing is safe; a close one only
/// keeps the region small. Stops early once the region covers the whole frame.
void AddChangedBounds(const std::vector<PaintQuad>& shown, const std::vector<PaintQuad>& next,
                      DirtyRegion& region);

}  // namespace bingo
