#pragma once
// Pictures loaded once under a key, with cached scaled copies, so painting never rescales a
// picture it has scaled before.
#include <QHash>
#include <QImage>
#include <QRegion>
#include <QString>

class ImageList {
public:
    // Loads the file under the key; false when it is missing or not a picture.
    bool AddImage(const QString& key, const QString& path);
    bool Exists(const QString& key) const;
    // The picture's own size, known without decoding it.
    QSize size(const QString& key) const;
    QImage image(const QString& key);
    // The picture at the given pixel size; smooth filtering unless filter is 0.
    const QImage& scaled(const QString& key, const QSize& size, int filter);
    // The pixels of the scaled picture whose alpha is at least minAlpha (0..255); by default
    // every pixel that is not fully transparent.
    const QRegion& opaqueRegion(const QString& key, const QSize& size, int minAlpha = 1);
    void Clear();

private:
    // A picture is decoded when it is first drawn: the about card, for one, may never be.
    struct Entry {
        QString path;
        QSize size;
        QImage original;
        QHash<quint64, QImage> scaled;
        QHash<quint64, QRegion> regions;
    };
    static const QImage& original(Entry& e);
    QHash<QString, Entry> entries_;
};
