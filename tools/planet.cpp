#include "planet.h"

#include "noise.h"
#include "vec3.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace {

constexpr double kDiscFraction = 0.465; // disc radius as a fraction of the square's side
constexpr double kHaloWidth = 0.07;     // halo thickness beyond the disc, in disc radii
constexpr int kSubsamples = 3;          // per axis: 9 shading samples per pixel
constexpr double kOceanShare = 0.6;
constexpr double kCloudShare = 0.42;

// Sun from the upper left and slightly in front, so most of the face is lit.
const Vec3 kLight = normalised(Vec3(-0.5, 0.36, 0.79));
const Vec3 kView(0, 0, 1);

struct Rgba {
    Vec3 rgb; // linear, premultiplied
    double a = 0;
};

// Rotates view-space points into the planet's own frame: axial tilt, then spin.
Vec3 toBody(const Vec3& n)
{
    constexpr double tilt = 0.36, spin = 2.1, nod = 0.28;
    const double ct = std::cos(tilt), st = std::sin(tilt);
    Vec3 p(ct * n.x + st * n.y, -st * n.x + ct * n.y, n.z);
    const double cn = std::cos(nod), sn = std::sin(nod);
    p = Vec3(p.x, cn * p.y - sn * p.z, sn * p.y + cn * p.z);
    const double cs = std::cos(spin), ss = std::sin(spin);
    return {cs * p.x + ss * p.z, p.y, -ss * p.x + cs * p.z};
}

class PlanetShader {
public:
    PlanetShader() : m_terrain(7331), m_warp(4242), m_clouds(9001), m_detail(1234) { calibrate(); }

    Rgba shadeSurface(const Vec3& n) const;
    Rgba shadeHalo(double x, double y, double r) const;

private:
    struct Terrain {
        double height;
        Vec3 warped; // the warped sample point, reused for relief
    };

    Terrain terrainAt(const Vec3& b) const;
    double heightAtWarped(const Vec3& q) const { return m_terrain.fbm(q, 8, 0.52); }
    double cloudField(const Vec3& b) const;
    Vec3 landColour(const Vec3& b, double elevation, double latitude) const;
    Vec3 oceanColour(double depth) const;
    void calibrate();

    GradientNoise m_terrain, m_warp, m_clouds, m_detail;
    double m_seaLevel = 0, m_peak = 1, m_cloudLow = 0, m_cloudHigh = 1;
};

PlanetShader::Terrain PlanetShader::terrainAt(const Vec3& b) const
{
    const Vec3 q = b * 1.55;
    const Vec3 w(m_warp.fbm(q + Vec3(3.1, 7.7, 1.3), 4), m_warp.fbm(q + Vec3(-8.2, 2.4, 5.5), 4),
                 m_warp.fbm(q + Vec3(4.6, -3.9, -7.1), 4));
    const Vec3 warped = q + w * 1.1;
    return {heightAtWarped(warped), warped};
}

// A storm: clouds within a few radii of `centre` are wound around it, strongest near
// the eye, turning the noise into spiral arms.
struct Storm {
    Vec3 centre;   // body space, unit length
    double radius; // angular, in radians
    double twist;  // radians at the eye; the sign gives the turning sense
};

Vec3 rotateAbout(const Vec3& v, const Vec3& axis, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    const Vec3 cross(axis.y * v.z - axis.z * v.y, axis.z * v.x - axis.x * v.z, axis.x * v.y - axis.y * v.x);
    return v * c + cross * s + axis * (dot(axis, v) * (1.0 - c));
}

Vec3 onFace(double x, double y) { return toBody(Vec3(x, y, std::sqrt(1.0 - x * x - y * y))); }

const Storm kStorms[] = {
    {onFace(0.36, -0.36), 0.2, 3.4},
    {onFace(-0.1, 0.56), 0.11, -2.2},
};

double PlanetShader::cloudField(const Vec3& input) const
{
    Vec3 b = input;
    double stormCloud = 0;
    for (const Storm& storm : kStorms) {
        const double d = std::acos(std::clamp(dot(b, storm.centre), -1.0, 1.0)) / storm.radius;
        if (d > 3.0)
            continue;
        const double fall = 1.0 / (1.0 + 2.5 * d * d);
        b = rotateAbout(b, storm.centre, storm.twist * fall);
        stormCloud += 0.06 * std::exp(-d * d * 0.5) - 0.18 * std::exp(-d * d * 60.0);
    }
    // Stretched along the latitude axis, so clouds drift in east-west streaks.
    const Vec3 s(b.x * 2.6, b.y * 4.0, b.z * 2.6);
    const Vec3 w(m_warp.fbm(s * 0.6 + Vec3(1.7, 9.2, -3.3), 4), m_warp.fbm(s * 0.6 + Vec3(-6.1, 0.8, 2.2), 4),
                 m_warp.fbm(s * 0.6 + Vec3(2.9, -4.4, 8.8), 4));
    const double latitude = std::asin(std::clamp(b.y, -1.0, 1.0));
    // Wet belts at the equator and near 60 degrees, dry ones near 30.
    const double belts = 0.07 * std::cos(6.0 * latitude);
    return m_clouds.fbm(s + w * 1.3, 8, 0.62) + belts + stormCloud;
}

void PlanetShader::calibrate()
{
    // Pick sea level and cloud thresholds from the field itself, so the shares of ocean
    // and cloud do not depend on the noise's exact range.
    std::vector<double> heights, clouds;
    const int count = 6000;
    const double golden = M_PI * (3.0 - std::sqrt(5.0));
    for (int i = 0; i < count; ++i) {
        const double y = 1.0 - 2.0 * (i + 0.5) / count;
        const double r = std::sqrt(1.0 - y * y);
        const Vec3 p(std::cos(golden * i) * r, y, std::sin(golden * i) * r);
        heights.push_back(terrainAt(p).height);
        clouds.push_back(cloudField(p));
    }
    std::sort(heights.begin(), heights.end());
    std::sort(clouds.begin(), clouds.end());
    auto quantile = [](const std::vector<double>& v, double q) { return v[static_cast<size_t>(q * (v.size() - 1))]; };
    m_seaLevel = quantile(heights, kOceanShare);
    m_peak = quantile(heights, 0.995);
    m_cloudLow = quantile(clouds, 1.0 - kCloudShare);
    m_cloudHigh = quantile(clouds, 0.9);
}

Vec3 PlanetShader::oceanColour(double depth) const
{
    static const Vec3 shallow = fromSrgb(40, 132, 160), mid = fromSrgb(18, 72, 134), deep = fromSrgb(9, 32, 86);
    const double d = clamp01(depth);
    if (d < 0.07)
        return mix(shallow, mid, std::sqrt(smoothstep(0.0, 0.07, d)));
    return mix(mid, deep, smoothstep(0.07, 0.5, d));
}

Vec3 PlanetShader::landColour(const Vec3& b, double e, double latitude) const
{
    static const Vec3 beach = fromSrgb(196, 182, 132), lowland = fromSrgb(58, 112, 48), forest = fromSrgb(34, 80, 38),
                      highland = fromSrgb(122, 106, 70), rock = fromSrgb(110, 100, 92), snow = fromSrgb(236, 240, 244),
                      desert = fromSrgb(204, 164, 104), steppe = fromSrgb(150, 146, 84),
                      tundra = fromSrgb(122, 126, 108);

    const double moisture = m_detail.fbm(b * 2.2 + Vec3(5.0, 1.0, -2.0), 5);
    const double absLat = std::fabs(latitude);

    Vec3 c = mix(lowland, forest, smoothstep(-0.05, 0.2, moisture));
    // Deserts in the dry subtropical belts, steppe around them.
    const double dryBelt = std::exp(-std::pow((absLat - 0.42) / 0.2, 2.0));
    const double dryness = clamp01(dryBelt * 0.9 - 0.25 - moisture * 2.5);
    c = mix(c, steppe, smoothstep(0.15, 0.45, dryness));
    c = mix(c, desert, smoothstep(0.4, 0.75, dryness));
    c = mix(c, tundra, smoothstep(0.95, 1.15, absLat));

    c = mix(beach, c, smoothstep(0.0, 0.025, e));
    c = mix(c, highland, smoothstep(0.3, 0.55, e));
    c = mix(c, rock, smoothstep(0.55, 0.75, e));
    c = mix(c, snow, smoothstep(0.82, 0.92, e + absLat * 0.2));
    // Fine mottling, so large plains are not flat colour.
    return c * (1.0 + 0.22 * m_detail.fbm(b * 38.0, 3));
}

Rgba PlanetShader::shadeSurface(const Vec3& n) const
{
    const Vec3 b = toBody(n);
    const double latitude = std::asin(std::clamp(b.y, -1.0, 1.0));
    const Terrain t = terrainAt(b);
    const bool land = t.height > m_seaLevel;

    Vec3 albedo;
    double relief = 1.0;
    if (land) {
        const double e = (t.height - m_seaLevel) / (m_peak - m_seaLevel);
        albedo = landColour(b, e, latitude);
        // Relief: compare the height a little towards the sun. The step is along the
        // body-space direction of the light, which is close enough on a sphere.
        const Vec3 towardSun = toBody(kLight) - b * dot(toBody(kLight), b);
        const double step = 0.004;
        const double ahead = heightAtWarped(t.warped + towardSun * (step * 1.55));
        relief = std::clamp(1.0 + (ahead - t.height) / step * 0.12, 0.5, 1.6);
    } else {
        albedo = oceanColour((m_seaLevel - t.height) / (m_seaLevel + 0.6));
    }

    // Polar ice with a ragged edge.
    const double iceEdge = 1.18 + 0.08 * m_detail.fbm(b * 6.0, 4);
    const double ice = smoothstep(iceEdge, iceEdge + 0.04, std::fabs(latitude));
    albedo = mix(albedo, fromSrgb(232, 238, 245), ice);

    const double cloudRaw = cloudField(b);
    const double cloud = std::pow(smoothstep(m_cloudLow, m_cloudHigh, cloudRaw), 0.75);

    const double ndl = dot(n, kLight);
    // Light wraps a little past the terminator, as the atmosphere scatters it.
    const double diffuse = std::pow(smoothstep(-0.12, 1.0, ndl), 1.15);

    Vec3 lit = albedo * (diffuse * relief);

    // Sun glint on open water.
    if (!land) {
        const Vec3 half = normalised(kLight + kView);
        const double nh = std::max(0.0, dot(n, half));
        const double glint = (std::pow(nh, 220.0) * 0.5 + std::pow(nh, 24.0) * 0.04) * (1.0 - ice);
        lit += Vec3(1.0, 0.95, 0.85) * glint * smoothstep(0.0, 0.2, ndl);
    }

    // Clouds: bright on the day side, with a shadow-like darkening of the ground beneath.
    const Vec3 cloudLit = fromSrgb(248, 250, 252) * std::pow(smoothstep(-0.08, 1.0, ndl), 0.9);
    lit = lit * (1.0 - 0.25 * cloud);
    lit = mix(lit, cloudLit, cloud);

    // Warm band along the terminator.
    const double dusk = std::exp(-std::pow((ndl - 0.02) / 0.06, 2.0));
    const double limb = std::pow(1.0 - std::max(0.0, n.z), 2.2);
    lit += Vec3(0.10, 0.03, 0.005) * (dusk * 0.2 * (1.0 - limb));

    // Faint earthshine so the night side still reads as a sphere.
    lit += albedo * 0.012 + Vec3(0.002, 0.004, 0.012);

    // Atmosphere: blue haze thickening towards the limb, lit from the sun's side.
    const double hazeLight = smoothstep(-0.25, 0.7, ndl);
    const Vec3 haze = fromSrgb(110, 170, 255) * hazeLight;
    lit = mix(lit, haze, limb * 0.75);
    lit += fromSrgb(90, 140, 230) * (0.06 * hazeLight * (1.0 - limb));

    return {lit, 1.0};
}

Rgba PlanetShader::shadeHalo(double x, double y, double r) const
{
    const double t = (r - 1.0) / kHaloWidth;
    if (t >= 1.0)
        return {};
    const double density = std::exp(-t * 3.2) * (1.0 - t) * (1.0 - t);
    const Vec3 rim(x / r, y / r, 0.15);
    const double light = smoothstep(-0.35, 0.75, dot(normalised(rim), kLight));
    const double alpha = density * (0.12 + 0.88 * light) * 0.95;
    const Vec3 colour = fromSrgb(120, 178, 255) * (0.25 + 0.75 * light);
    return {colour * alpha, alpha};
}

} // namespace

QImage renderPlanet(int size)
{
    const PlanetShader shader;
    QImage image(size, size, QImage::Format_RGBA8888_Premultiplied);
    const double centre = size / 2.0;
    const double radius = size * kDiscFraction;

    auto renderRows = [&](int firstRow, int rowStep) {
        for (int py = firstRow; py < size; py += rowStep) {
            uchar* line = image.scanLine(py);
            for (int px = 0; px < size; ++px) {
                Vec3 rgb;
                double alpha = 0;
                for (int sy = 0; sy < kSubsamples; ++sy) {
                    for (int sx = 0; sx < kSubsamples; ++sx) {
                        const double x = (px + (sx + 0.5) / kSubsamples - centre) / radius;
                        const double y = (centre - (py + (sy + 0.5) / kSubsamples)) / radius;
                        const double r = std::sqrt(x * x + y * y);
                        Rgba s;
                        if (r <= 1.0)
                            s = shader.shadeSurface(Vec3(x, y, std::sqrt(1.0 - r * r)));
                        else if (r < 1.0 + kHaloWidth)
                            s = shader.shadeHalo(x, y, r);
                        rgb += s.rgb;
                        alpha += s.a;
                    }
                }
                const double n = kSubsamples * kSubsamples;
                rgb = rgb * (1.0 / n);
                alpha /= n;
                uchar* out = line + px * 4;
                if (alpha <= 0.0) {
                    out[0] = out[1] = out[2] = out[3] = 0;
                    continue;
                }
                // Back to sRGB on straight colour, then premultiply for storage.
                const double a = clamp01(alpha);
                const double inv = 1.0 / alpha;
                const double channels[3] = {rgb.x * inv, rgb.y * inv, rgb.z * inv};
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<uchar>(std::lround(linearToSrgb(channels[c]) * a * 255.0));
                out[3] = static_cast<uchar>(std::lround(a * 255.0));
            }
        }
    };

    const int threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back(renderRows, i, threads);
    for (auto& w : workers)
        w.join();
    return image;
}
