// SPDX-License-Identifier: MIT
#pragma once
// Small value types shared by the whole engine. Design space: 1920x1080 units,
// origin at the centre, y up; rotations are degrees about z.
#include <cmath>

namespace paw {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

constexpr float kDegToRad = 0.017453292519943295f;

inline Vec2 rotate(Vec2 v, float degrees) {
    const float r = degrees * kDegToRad;
    // Most objects are not turned: the cosine and sine of ±0 are exactly 1 and ±0.
    const float c = r == 0 ? 1.0f : std::cos(r), s = r == 0 ? r : std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)}; }

}  // namespace paw
