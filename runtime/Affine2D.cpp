/*
 * Builds, chains and inverts 2D affine maps held as two columns (a, b), (c, d) and an offset.
 */
#include "runtime/Affine2D.h"

#include <cmath>
#include <numbers>

namespace bingo {

// At 90 degrees with scale (2, 1), the point (1, 0) scales to (2, 0), then turns to about (0, 2).
Affine2D Affine2D::Local(Vec2 position, float degrees, Vec2 scale) {
    float cosine = 1.0f;
    float sine = 0.0f;
    // Skipping the trigonometry for zero degrees keeps an unrotated map's scale exact.
    if (degrees != 0.0f) {
        const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
        cosine = static_cast<float>(std::cos(radians));
        sine = static_cast<float>(std::sin(radians));
    }
    return {cosine * scale.x, sine * scale.x, -sine * scale.y,
            cosine * scale.y, position.x,     position.y};
}

Affine2D Affine2D::Then(const Affine2D& inner) const {
    return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

bool Affine2D::Invert(Affine2D& inverse) const {
    const float det = a * d - b * c;
    if (det == 0.0f || !std::isfinite(det)) {
        inverse = {};
        return false;
    }
    const float ia = d / det;
    const float ib = -b / det;
    const float ic = -c / det;
    const float id = a / det;
    // Undoing the offset comes first in the inverse, so its own offset is minus (tx, ty) passed
    // through the inverted columns.
    inverse = {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    return true;
}

}  // namespace bingo
