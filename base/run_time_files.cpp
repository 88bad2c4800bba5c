#include "base/run_time_files.h"

#include "platform/files.h"

#include <QBuffer>
#include <QImageReader>

QByteArray runTimeFileBytes(const QString& path, qint64 maxBytes, QString* reason)
{
    QByteArray bytes;
    platform::readRegularFile(path, maxBytes, &bytes, reason);
    return bytes;
}

namespace {

// Decodes from memory: a reader given the path would open it itself, and wait on a named pipe.
template <typename Use>
auto withReader(const QString& path, Use use)
{
    QByteArray bytes = runTimeFileBytes(path, kMaxPictureBytes);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return use(reader);
}

} // namespace

QImage pictureFromFile(const QString& path)
{
    return withReader(path, [](QImageReader& reader) { return reader.read(); });
}

QSize pictureSize(const QString& path)
{
    return withReader(path, [](QImageReader& reader) { return reader.canRead() ? reader.size() : QSize(); });
}
