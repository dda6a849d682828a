#pragma once

#include <cstdint>
#include <vector>

#include "runtime/sdl/PixelRect.h"

namespace bingo {

/// The part of a frame that has to be drawn again, as a short list of rectangles inside the
/// target. Rectangles that overlap, or lie so close that drawing them as one costs little
/// more, are merged; past a set number of rectangles the cheapest pairs are merged; past a
/// share of the target's area the whole target counts as changed, since drawing it all at
/// once is then cheaper than drawing it in pieces.
class DirtyRegion {
public:
    /// Starts an empty region on a target of width x height pixels.
    void Reset(int32_t width, int32_t height);

    /// Adds a changed rectangle; the part outside the target is dropped.
    void Add(const PixelRect& rect);

    /// Marks the whole target as changed.
    void MarkFull();

    bool Empty() const { return rects_.empty(); }
    bool Full() const { return full_; }

    /// The rectangles to draw; the whole target once it is full.
    const std::vector<PixelRect>& Rects() const { return rects_; }

    /// Pixels inside the rectangles (counting overlaps twice, as drawing does).
    int64_t Area() const;

    /// At most this many rectangles are kept.
    static constexpr int32_t kMaxRects = 24;
    /// Two rectangles are drawn as one when that adds at most this many pixels...
    static constexpr int64_t kMergeSlack = 32 * 32;
    /// ...or at most this share of what they cover.
    static constexpr double kMergeShare = 0.25;
    /// Beyond this share of the target, the whole target is drawn.
    static constexpr double kFullShare = 0.5;

private:
    static bool Worth(const PixelRect& a, const PixelRect& b);
    void MergeCheapestPair();

    PixelRect bounds_;
    std::vector<PixelRect> rects_;
    bool full_ = false;
};

}  // namespace bingo
