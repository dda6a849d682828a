#pragma once

#include "runtime/Vector.h"

namespace bingo {

/// A 2D affine map p -> (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    /// Translation, then rotation by degrees counter-clockwise (y up), then scale: the local
    /// map of an element, applied to a point as scale first.
    static Affine2D Local(Vec2 position, float degrees, Vec2 scale);

    /// The map that applies inner first, then this one.
    Affine2D Then(const Affine2D& inner) const;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// The inverse map; false (and the identity) when the map squashes the plane to a line.
    bool Invert(Affine2D& inverse) const;

    friend constexpr bool operator==(const Affine2D&, const Affine2D&) = default;
};

}  // namespace bingo
