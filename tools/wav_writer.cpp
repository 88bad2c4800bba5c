/*
 * Builds the whole WAV file in memory, a 44-byte header followed by the samples. Chunk names are
 * written raw because the stream operator would put a length before them.
 */
#include "wav_writer.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <cmath>

QByteArray wavFile(const std::vector<double>& samples, int sampleRate)
{
    const quint32 dataBytes = static_cast<quint32>(samples.size() * 2);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);

    out.writeRawData("RIFF", 4);
    // Counts everything after this field: 4 for WAVE, 24 for the format chunk and 8 for the data
    // chunk's header.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVE", 4);

    out.writeRawData("fmt ", 4);
    out << quint32(16) << quint16(1) /* PCM */ << quint16(1) /* mono */ << quint32(sampleRate)
        << quint32(sampleRate * 2) /* bytes per second */ << quint16(2) /* block align */ << quint16(16);

    out.writeRawData("data", 4);
    out << dataBytes;
    for (double s : samples)
        out << qint16(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0));
    return bytes;
}
