#pragma once

namespace bingo {

/// Two floats: a point or an extent in a plane.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
};

/// Three floats: a local position or scale (x, y, and z towards the viewer).
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};

}  // namespace bingo
