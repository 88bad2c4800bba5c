/*
 * Builds a repeatable noise field from a seeded shuffle of 0 to 255. The constructor fills the
 * table once, and at() uses it to pick a gradient for each corner of the cell around a point.
 * fbm() and ridged() call at() on scaled, shifted copies of the point and average the layers.
 */
#include "noise.h"

#include <cmath>
#include <random>

namespace {

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without a crease.
double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// The twelve edge directions of a cube: an even spread of gradients.
double gradient(int hash, double x, double y, double z)
{
    // Sixteen values cover twelve directions with four repeats: 12 gives x + y, just as 0 does.
    const int h = hash & 15;
    const double u = h < 8 ? x : y;
    const double v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

} // namespace

GradientNoise::GradientNoise(std::uint32_t seed)
{
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i)
        p[i] = static_cast<std::uint8_t>(i);
    // mt19937's raw output is fixed by the standard; the library's distributions are not,
    // so shuffle by hand to stay identical across compilers.
    std::mt19937 rng(seed);
    for (int i = 255; i > 0; --i) {
        const int j = static_cast<int>(rng() % static_cast<std::uint32_t>(i + 1));
        std::swap(p[i], p[j]);
    }
    // Stored twice so at() needs no wrapping: its largest index is 255 + 255 + 1 = 511.
    for (int i = 0; i < 512; ++i)
        m_perm[i] = p[i & 255];
}

double GradientNoise::at(const Vec3& pt) const
{
    const double fx = std::floor(pt.x), fy = std::floor(pt.y), fz = std::floor(pt.z);
    // The mask also wraps negative cells: -0.25 lies in cell 255 at offset 0.75. The field repeats
    // every 256 units.
    const int X = static_cast<int>(fx) & 255, Y = static_cast<int>(fy) & 255, Z = static_cast<int>(fz) & 255;
    const double x = pt.x - fx, y = pt.y - fy, z = pt.z - fz;
    const double u = fade(x), v = fade(y), w = fade(z);

    const auto& P = m_perm;
    const int A = P[X] + Y, AA = P[A] + Z, AB = P[A + 1] + Z;
    const int B = P[X + 1] + Y, BA = P[B] + Z, BB = P[B + 1] + Z;

    return lerp(lerp(lerp(gradient(P[AA], x, y, z), gradient(P[BA], x - 1, y, z), u),
                     lerp(gradient(P[AB], x, y - 1, z), gradient(P[BB], x - 1, y - 1, z), u), v),
                lerp(lerp(gradient(P[AA + 1], x, y, z - 1), gradient(P[BA + 1], x - 1, y, z - 1), u),
                     lerp(gradient(P[AB + 1], x, y - 1, z - 1), gradient(P[BB + 1], x - 1, y - 1, z - 1), u), v),
                w);
}

double GradientNoise::fbm(const Vec3& p, int octaves, double gain) const
{
    double sum = 0, amplitude = 1, norm = 0;
    Vec3 q = p;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * at(q);
        norm += amplitude;
        amplitude *= gain;
        // Offset each octave so lattice zeros of different octaves do not line up.
        q = q * 2.03 + Vec3(17.3, -9.1, 4.7);
    }
    // Dividing by the summed amplitudes keeps the range independent of the octave count, which
    // must be at least 1.
    return sum / norm;
}

double GradientNoise::ridged(const Vec3& p, int octaves) const
{
    double sum = 0, amplitude = 1, norm = 0;
    Vec3 q = p;
    for (int i = 0; i < octaves; ++i) {
        // Peaks at 1 where the noise crosses zero; squaring narrows the ridge, so noise of 0.5
        // gives 0.25.
        const double r = 1.0 - std::fabs(at(q));
        sum += amplitude * r * r;
        norm += amplitude;
        amplitude *= 0.5;
        q = q * 2.07 + Vec3(-5.2, 11.9, 3.3);
    }
    return sum / norm;
}
