#pragma once

#include <QByteArray>

#include <vector>

constexpr int kSampleRate = 44100;

// A mono 16-bit PCM WAV file holding `samples` (each in [-1, 1], clipped beyond).
QByteArray wavFile(const std::vector<double>& samples, int sampleRate = kSampleRate);
