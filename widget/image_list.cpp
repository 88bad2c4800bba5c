#include "widget/image_list.h"

#include "app/run_time_files.h"

#include <QBitmap>

#include <algorithm>
#include <cmath>

namespace {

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

const QImage& ImageList::scaled(const QString& key, const QSize& deviceSize, qreal ratio, int filter)
{
    static const QImage none;
    auto it = entries_.find(key);
    if (it == entries_.end() || deviceSize.isEmpty() || !(ratio > 0))
        return none;
    Entry& e = it.value();
    const QImage& full = original(e);
    if (full.isNull())
        return none;
    if (deviceSize == full.size() && ratio == 1)
        return full;
    const ScaledKey k{deviceSize, int(std::lround(ratio * 1000)), filter != 0};
    auto s = e.scaled.find(k);
    if (s != e.scaled.end())
        return s.value();
    if (e.scaled.size() >= kMaxCachedSizes) {
        e.scaled.clear();
        e.regions.clear();
    }
    QImage copy = deviceSize == full.size()
        ? full.copy()
        : full.scaled(deviceSize, Qt::IgnoreAspectRatio, filter ? Qt::SmoothTransformation : Qt::FastTransformation);
    copy.setDevicePixelRatio(ratio);
    return e.scaled.insert(k, std::move(copy)).value();
}

const QRegion& ImageList::opaqueRegion(const QString& key, const QSize& deviceSize, qreal ratio, int minAlpha)
{
    static const QRegion none;
    auto it = entries_.find(key);
    if (it == entries_.end() || deviceSize.isEmpty())
        return none;
    minAlpha = std::clamp(minAlpha, 1, 255);
    const RegionKey k{deviceSize, minAlpha};
    auto r = it.value().regions.find(k);
    if (r != it.value().regions.end())
        return r.value();
    const QImage& img = scaled(key, deviceSize, ratio, 1);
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
