/*
 * Writes finished images and byte arrays as files below one root folder and keeps the tally behind
 * the program's exit status. Each public writer takes the same path: prepare() builds the full
 * path, the writer encodes and saves, and record() reports the outcome. A failed write does not
 * stop the ones after it.
 */
#include "asset_output.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QTextStream>

AssetOutput::AssetOutput(const QString& resourcesDir) : m_root(QDir(resourcesDir).absolutePath()) {}

QString AssetOutput::prepare(const QString& relativePath)
{
    const QString path = m_root + QLatin1Char('/') + relativePath;
    // QImageWriter and QSaveFile do not create missing folders, so this must come before either
    // opens the file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

void AssetOutput::record(const QString& path, bool success)
{
    QTextStream out(success ? stdout : stderr);
    if (success) {
        ++m_written;
        out << "wrote " << QDir(m_root).relativeFilePath(path) << " (" << QFileInfo(path).size() << " bytes)\n";
    } else {
        // Nothing sets this back to true, so one failure marks the whole run.
        m_ok = false;
        out << "failed to write " << path << "\n";
    }
}

void AssetOutput::png(const QString& relativePath, const QImage& image)
{
    const QString path = prepare(relativePath);
    QImageWriter writer(path, "png");
    // For PNG, Qt maps quality 0 to the strongest zlib compression.
    writer.setQuality(0);
    // Straight alpha keeps PNG's own meaning of the colour channels.
    const bool hasAlpha = image.hasAlphaChannel();
    record(path, writer.write(image.convertToFormat(hasAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888)));
}

void AssetOutput::jpeg(const QString& relativePath, const QImage& image)
{
    const QString path = prepare(relativePath);
    QImageWriter writer(path, "jpeg");
    // High quality keeps thin icon strokes free of ringing on the flat background.
    writer.setQuality(95);
    writer.setOptimizedWrite(true);
    record(path, writer.write(image.convertToFormat(QImage::Format_RGB888)));
}

void AssetOutput::bytes(const QString& relativePath, const QByteArray& data)
{
    const QString path = prepare(relativePath);
    QSaveFile file(path);
    // QSaveFile fills a temporary file that only commit() moves into place, so a short write
    // leaves an earlier file untouched.
    const bool success = file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
    record(path, success);
}
