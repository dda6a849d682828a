/*
 * Keeps a short list of changed rectangles, each clipped to the target. Add merges a new one with
 * its neighbours, then enforces the count limit and the area limit in turn; once full, the region
 * ignores further additions until Reset.
 */
#include "runtime/sdl/DirtyRegion.h"

#include <limits>

namespace bingo {

namespace {

// Pixels that drawing the union of a and b draws beyond what a and b cover.
int64_t Waste(const PixelRect& a, const PixelRect& b) {
    return Union(a, b).Area() - a.Area() - b.Area() + Intersection(a, b).Area();
}

}  // namespace

void DirtyRegion::Reset(int32_t width, int32_t height) {
    bounds_ = {0, 0, width, height};
    rects_.clear();
    full_ = false;
}

void DirtyRegion::MarkFull() {
    rects_.clear();
    full_ = true;
    if (!bounds_.Empty()) {
        rects_.push_back(bounds_);
    }
}

bool DirtyRegion::Worth(const PixelRect& a, const PixelRect& b) {
    const int64_t waste = Waste(a, b);
    // Two 100x100 rectangles 50 pixels apart waste 5000 pixels, exactly a quarter of their 20000,
    // so they merge; at 51 apart they do not.
    return Overlap(a, b) || waste <= kMergeSlack ||
           static_cast<double>(waste) <= kMergeShare * static_cast<double>(a.Area() + b.Area());
}

void DirtyRegion::Add(const PixelRect& rect) {
    if (full_) {
        return;
    }
    PixelRect r = Intersection(rect, bounds_);
    if (r.Empty()) {
        return;
    }
    // A merged rectangle may now meet others, so merging goes on until none is worth it.
    for (size_t i = 0; i < rects_.size();) {
        if (Worth(rects_[i], r)) {
            r = Union(rects_[i], r);
            rects_[i] = rects_.back();
            rects_.pop_back();
            // Restarts because the grown rectangle may reach ones already passed; each merge
            // shortens the list, so this ends.
            i = 0;
        } else {
            ++i;
        }
    }
    rects_.push_back(r);
    if (static_cast<int32_t>(rects_.size()) > kMaxRects) {
        MergeCheapestPair();
    }
    if (static_cast<double>(Area()) > kFullShare * static_cast<double>(bounds_.Area())) {
        MarkFull();
    }
}

void DirtyRegion::MergeCheapestPair() {
    size_t best = 0;
    size_t other = 1;
    int64_t cheapest = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < rects_.size(); ++i) {
        for (size_t j = i + 1; j < rects_.size(); ++j) {
            const int64_t waste = Waste(rects_[i], rects_[j]);
            if (waste < cheapest) {
                cheapest = waste;
                best = i;
                other = j;
            }
        }
    }
    const PixelRect merged = Union(rects_[best], rects_[other]);
    // best is below other, so moving the last rectangle into other's place leaves best's index
    // valid for the erase.
    rects_[other] = rects_.back();
    rects_.pop_back();
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(best));
    // Two are out and at most one comes back, so the list is within the limit again.
    Add(merged);
}

int64_t DirtyRegion::Area() const {
    int64_t area = 0;
    for (const PixelRect& r : rects_) {
        area += r.Area();
    }
    return area;
}

}  // namespace bingo
