#pragma once
// Pictures loaded once under a key, with cached scaled copies, so painting never rescales a
// picture it has scaled before. Scaled copies are made in device pixels for a device pixel
// ratio and drawn 1:1, so a picture stays as sharp as its file allows on any screen.
#include <QHash>
#include <QImage>
#include <QRegion>
#include <QString>

#include <vector>

#include "widget/scale_chain.h"

class ImageList {
public:
    // Loads the file under the key; false when it is missing or not a picture.
    bool AddImage(const QString& key, const QString& path);
    bool Exists(const QString& key) const;
    // The picture's own size, known without decoding it.
    QSize size(const QString& key) const;
    QImage image(const QString& key);
    // The picture at the given size in device pixels, tagged with the device pixel ratio it is
    // drawn at; smooth filtering unless filter is 0.
    const QImage& scaled(const QString& key, const QSize& deviceSize, qreal ratio, int filter);
    // The pixels of the smoothly scaled picture whose alpha is at least minAlpha (0..255), in
    // device pixels; by default every pixel that is not fully transparent.
    const QRegion& opaqueRegion(const QString& key, const QSize& deviceSize, qreal ratio, int minAlpha = 1);
    // While a picture is resized step after step (the mouse wheel turning), a size it has no
    // smooth copy of is scaled the fast way, and its shapes come from that copy; when the steps
    // end, the fast copies go and the next paint scales smoothly.
    void setQuickNewSizes(const QString& key, bool quick);
    // Whether a smooth paint at the size would draw a fast copy now.
    bool drawsQuickly(const QString& key, const QSize& deviceSize, qreal ratio) const;
    void Clear();

private:
    // A copy is known by its size in device pixels, the ratio it is drawn at and its filter.
    struct ScaledKey {
        QSize size;
        int ratioMilli;
        bool smooth;
        bool operator==(const ScaledKey& o) const
        {
            return size == o.size && ratioMilli == o.ratioMilli && smooth == o.smooth;
        }
    };
    friend size_t qHash(const ScaledKey& k, size_t seed)
    {
        return qHashMulti(seed, k.size.width(), k.size.height(), k.ratioMilli, k.smooth);
    }
    struct RegionKey {
        QSize size;
        int minAlpha;
        bool operator==(const RegionKey& o) const { return size == o.size && minAlpha == o.minAlpha; }
    };
    friend size_t qHash(const RegionKey& k, size_t seed)
    {
        return qHashMulti(seed, k.size.width(), k.size.height(), k.minAlpha);
    }
    // A picture is decoded when it is first drawn: the about card, for one, may never be.
    struct Entry {
        QString path;
        QSize size;
        QImage original;
        QHash<ScaledKey, QImage> scaled;
        QHash<RegionKey, QRegion> regions;
        bool quickNewSizes = false;
        QHash<ScaledKey, QImage> quick;         // fast copies of sizes without a smooth one
        QHash<RegionKey, QRegion> quickRegions; // their shapes
        std::vector<int> thresholds;            // every minAlpha asked for, so a new size makes them all at once
        ScaleChain chain;                       // smaller copies that new sizes are scaled from
    };
    static const QImage& original(Entry& e);
    static bool quickAt(const Entry& e, const ScaledKey& smoothKey);
    const QImage& smoothCopy(Entry& e, const QImage& full, const ScaledKey& k, qreal ratio);
    QHash<QString, Entry> entries_;
};

// The program's one image list, which every widget form draws from.
ImageList& sharedImageList();
