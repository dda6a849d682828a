/*
 * Walks both draw lists with one index each, stepping over equal quads and adding the bounds of
 * the rest to the region. At a difference it looks for the nearest match in either list, and
 * whatever is left at the end of a list counts as removed or added.
 */
#include "runtime/sdl/DrawListDiff.h"

#include <cstddef>

namespace bingo {

namespace {

// How far past a difference the lists are searched for the place where they agree again.
constexpr size_t kLookAhead = 48;

}  // namespace

void AddChangedBounds(const std::vector<PaintQuad>& shown, const std::vector<PaintQuad>& next,
                      DirtyRegion& region) {
    size_t i = 0;  // in shown
    size_t j = 0;  // in next
    while (i < shown.size() && j < next.size() && !region.Full()) {
        if (SameQuad(shown[i], next[j])) {
            ++i;
            ++j;
            continue;
        }
        size_t removed = 0;
        size_t added = 0;
        for (size_t d = 1; d <= kLookAhead; ++d) {
            // From A B C to A C, the C found one ahead in shown gives removed = 1, so only B's
            // bounds are added.
            if (i + d < shown.size() && SameQuad(shown[i + d], next[j])) {
                removed = d;
                break;
            }
            if (j + d < next.size() && SameQuad(shown[i], next[j + d])) {
                added = d;
                break;
            }
        }
        // No match within reach: both quads are spent as a replacement, so each pass advances and
        // the loop ends.
        if (removed == 0 && added == 0) {
            region.Add(shown[i++].bounds);  // replaced
            region.Add(next[j++].bounds);
            continue;
        }
        for (; removed > 0; --removed) {
            region.Add(shown[i++].bounds);
        }
        for (; added > 0; --added) {
            region.Add(next[j++].bounds);
        }
    }
    for (; i < shown.size() && !region.Full(); ++i) {
        region.Add(shown[i].bounds);
    }
    for (; j < next.size() && !region.Full(); ++j) {
        region.Add(next[j].bounds);
    }
}

}  // namespace bingo
