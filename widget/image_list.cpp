#include "widget/image_list.h"

#include "app/run_time_files.h"

#include <QBitmap>

#include <algorithm>

namespace {

quint64 sizeKey(const QSize& size, int filter)
{
    return (quint64(quint32(size.width())) << 33) | (quint64(quint32(size.height())) << 1) | quint64(filter ? 1 : 0);
}

// A handful of zoom steps are in use at a time; older sizes are dropped.
constexpr int kMaxCachedSizes = 6;

} // namespace

bool ImageList::AddImage(const QString& key, const QString& path)
{
    // The header says whether it is a picture and how big; the pixels wait until needed.
    const QSize size = pictureSize(path);
    if (!size.isValid())
        return false;
    Entry e;
    e.path = path;
    e.size = size;
    entries_.insert(key, std::move(e));
    return true;
}

const QImage& ImageList::original(Entry& e)
{
    // A file that turns out to be damaged past its header decodes to nothing, drawn as nothing.
    if (e.original.isNull() && !e.path.isEmpty()) {
        e.original = pictureFromFile(e.path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        e.path.clear();
    }
    return e.original;
}

bool ImageList::Exists(const QString& key) const { return entries_.contains(key); }

QSize ImageList::size(const QString& key) const { return entries_.value(key).size; }

QImage ImageList::image(const QString& key)
{
    auto it = entries_.find(key);
    return it == entries_.end() ? QImage() : original(it.value());
}

const QImage& ImageList::scaled(const QString& key, const QSize& size, int filter)
{
    static const QImage none;
    auto it = entries_.find(key);
    if (it == entries_.end() || size.isEmpty())
        return none;
    Entry& e = it.value();
    const QImage& full = original(e);
    if (full.isNull() || size == full.size())
        return full;
    const quint64 k = sizeKey(size, filter);
    auto s = e.scaled.find(k);
    if (s != e.scaled.end())
        return s.value();
    if (e.scaled.size() >= kMaxCachedSizes) {
        e.scaled.clear();
        e.regions.clear();
    }
    return e.scaled.insert(k, full.scaled(size, Qt::IgnoreAspectRatio,
                                           filter ? Qt::SmoothTransformation : Qt::FastTransformation))
        .value();
}

const QRegion& ImageList::opaqueRegion(const QString& key, const QSize& size, int minAlpha)
{
    static const QRegion none;
    auto it = entries_.find(key);
    if (it == entries_.end() || size.isEmpty())
        return none;
    minAlpha = std::clamp(minAlpha, 1, 255);
    const quint64 k = sizeKey(size, 1) | (quint64(minAlpha) << 56);
    auto r = it.value().regions.find(k);
    if (r != it.value().regions.end())
        return r.value();
    const QImage& img = scaled(key, size, 1);
    QImage solid(img.size(), QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(solid.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            out[x] = qAlpha(in[x]) >= minAlpha ? 0xff000000u : 0u;
    }
    const QRegion region(QBitmap::fromImage(solid.createAlphaMask()));
    return entries_[key].regions.insert(k, region).value();
}

void ImageList::Clear() { entries_.clear(); }
