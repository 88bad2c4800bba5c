/*
 * Provides the vector and colour arithmetic for shading. Colours enter linear light through
 * fromSrgb(), are combined there, and go back one channel at a time through linearToSrgb().
 */
#pragma once

#include <algorithm>
#include <cmath>

// Small 3-vector for shading maths: positions, normals and linear RGB colours.
struct Vec3 {
    double x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    // Multiplies component by component, as when light of one colour falls on a surface of
    // another; for the scalar product use dot().
    Vec3 operator*(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    Vec3& operator+=(const Vec3& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
};

inline double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double length(const Vec3& a) { return std::sqrt(dot(a, a)); }
// The vector must not have zero length, since the division would yield NaN components.
inline Vec3 normalised(const Vec3& a) { return a * (1.0 / length(a)); }
// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate.
inline Vec3 mix(const Vec3& a, const Vec3& b, double t) { return a + (b - a) * t; }

inline double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// The edges must differ. With edges 0.2 and 0.6, v = 0.3 gives t = 0.25 and a result of about
// 0.156.
inline double smoothstep(double edge0, double edge1, double v)
{
    const double t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

// Colours are authored in sRGB but lit in linear light, so terminators fall off naturally.
inline double srgbToLinear(double c) { return std::pow(c, 2.2); }
// Clamping first keeps a negative value from becoming NaN in pow and caps overbright light at 1.
inline double linearToSrgb(double c) { return std::pow(clamp01(c), 1.0 / 2.2); }

inline Vec3 fromSrgb(int r, int g, int b)
{
    return {srgbToLinear(r / 255.0), srgbToLinear(g / 255.0), srgbToLinear(b / 255.0)};
}
