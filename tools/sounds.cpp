#include "sounds.h"

#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

struct Partial {
    double ratio; // frequency as a multiple of the note's
    double amplitude;
    double decay; // seconds for the partial to fall to 1/e
};

std::vector<double> silence(double seconds)
{
    return std::vector<double>(static_cast<size_t>(seconds * kSampleRate), 0.0);
}

// A struck note: partials that die away at their own rates, after a short rounded attack.
void addNote(std::vector<double>& buffer, double start, double frequency, double gain,
             std::initializer_list<Partial> partials, double attack = 0.004)
{
    const size_t first = static_cast<size_t>(start * kSampleRate);
    for (size_t i = first; i < buffer.size(); ++i) {
        const double t = static_cast<double>(i - first) / kSampleRate;
        double v = 0;
        for (const Partial& p : partials)
            v += p.amplitude * std::exp(-t / p.decay) * std::sin(2.0 * M_PI * frequency * p.ratio * t);
        const double rise = t < attack ? 0.5 - 0.5 * std::cos(M_PI * t / attack) : 1.0;
        buffer[i] += gain * rise * v;
    }
}

// Deterministic white noise, so the click sounds the same on every run.
class Noise {
public:
    double next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    }

private:
    std::uint32_t m_state = 0x4b454c56u;
};

// Noise rung through a two-pole resonator: a short knock with a pitch of its own.
void addKnock(std::vector<double>& buffer, double start, double centre, double q, double decay, double gain)
{
    Noise noise;
    const double w = 2.0 * M_PI * centre / kSampleRate;
    const double r = std::exp(-w / (2.0 * q));
    const double a1 = 2.0 * r * std::cos(w), a2 = -r * r;
    double y1 = 0, y2 = 0;
    const size_t first = static_cast<size_t>(start * kSampleRate);
    for (size_t i = first; i < buffer.size(); ++i) {
        const double t = static_cast<double>(i - first) / kSampleRate;
        const double excitation = noise.next() * std::exp(-t / decay) * std::min(1.0, t / 0.0004);
        const double y = (1.0 - r) * excitation + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        buffer[i] += gain * y;
    }
}

// Scale to the given peak and fade the last `tail` seconds out with a half cosine.
std::vector<double> finish(std::vector<double> buffer, double peak, double tail)
{
    double highest = 0;
    for (double s : buffer)
        highest = std::max(highest, std::fabs(s));
    const double scale = highest > 0 ? peak / highest : 0;
    const size_t tailSamples = static_cast<size_t>(tail * kSampleRate);
    for (size_t i = 0; i < buffer.size(); ++i) {
        double s = buffer[i] * scale;
        const size_t fromEnd = buffer.size() - 1 - i;
        if (fromEnd < tailSamples)
            s *= 0.5 - 0.5 * std::cos(M_PI * static_cast<double>(fromEnd) / tailSamples);
        buffer[i] = s;
    }
    if (!buffer.empty())
        buffer.front() = 0.0;
    return buffer;
}

} // namespace

std::vector<double> tillSound()
{
    // A rising fifth, A5 then E6, soft and round like a small glass bell.
    auto buffer = silence(0.6);
    const std::initializer_list<Partial> bell = {
        {1.0, 1.0, 0.20}, {2.0, 0.22, 0.09}, {3.0, 0.07, 0.05}, {4.16, 0.03, 0.03}};
    addNote(buffer, 0.0, 880.0, 0.8, bell, 0.006);
    addNote(buffer, 0.13, 1318.5, 1.0, bell, 0.006);
    return finish(buffer, 0.5, 0.12);
}

std::vector<double> lockSound()
{
    // Two knocks 55 ms apart: the bolt starts with a small high click and seats with a
    // lower, heavier latch.
    auto buffer = silence(0.17);
    addKnock(buffer, 0.0, 3400.0, 9.0, 0.004, 2.4);
    addNote(buffer, 0.0, 1900.0, 0.3, {{1.0, 1.0, 0.006}}, 0.0005);
    addKnock(buffer, 0.055, 1250.0, 6.0, 0.006, 1.6);
    addNote(buffer, 0.055, 430.0, 0.5, {{1.0, 1.0, 0.018}, {2.3, 0.4, 0.008}}, 0.0008);
    addNote(buffer, 0.055, 150.0, 0.35, {{1.0, 1.0, 0.03}}, 0.002);
    return finish(buffer, 0.6, 0.03);
}

std::vector<double> tingSound()
{
    // One C7 strike with the inharmonic overtones of a small metal bar.
    auto buffer = silence(0.45);
    addNote(buffer, 0.0, 2093.0, 1.0, {{1.0, 1.0, 0.16}, {2.76, 0.3, 0.05}, {5.40, 0.1, 0.025}}, 0.002);
    return finish(buffer, 0.5, 0.1);
}
