#pragma once

#include "vec3.h"

#include <array>
#include <cstdint>

// Seeded 3D gradient noise. Sampling it on the unit sphere gives seamless planet
// textures with no pinching at the poles. The same seed always gives the same field,
// so regenerating the assets reproduces the committed files.
class GradientNoise {
public:
    explicit GradientNoise(std::uint32_t seed);

    // Roughly in [-1, 1], smooth, zero at integer lattice points.
    double at(const Vec3& p) const;

    // Fractal sum of `octaves` layers, each twice the frequency and `gain` times the amplitude.
    double fbm(const Vec3& p, int octaves, double gain = 0.5) const;

    // fbm of |noise| folded upside down: sharp ridges, for mountain chains and cloud streaks.
    double ridged(const Vec3& p, int octaves) const;

private:
    std::array<std::uint8_t, 512> m_perm{};
};
