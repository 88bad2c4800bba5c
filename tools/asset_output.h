#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Writes generated assets below the resources folder and remembers what it wrote.
// A failed write is remembered too, so the run can end with a non-zero status.
class AssetOutput {
public:
    explicit AssetOutput(const QString& resourcesDir);

    void png(const QString& relativePath, const QImage& image);
    void jpeg(const QString& relativePath, const QImage& image);
    void bytes(const QString& relativePath, const QByteArray& data);

    bool ok() const { return m_ok; }
    int written() const { return m_written; }

private:
    QString prepare(const QString& relativePath);
    void record(const QString& path, bool success);

    QString m_root;
    bool m_ok = true;
    int m_written = 0;
};
