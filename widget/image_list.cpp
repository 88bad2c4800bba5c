#include "widget/image_list.h"

#include "app/run_time_files.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// A handful of zoom steps are in use at a time; older sizes are dropped.
constexpr int kMaxCachedSizes = 6;

// The pixels whose alpha reaches minAlpha, made in one pass: each row's runs of such pixels, and
// rows with the same runs as the row above joined into one band of taller rectangles, which is the
// sorted, banded form a region keeps.
QRegion regionOfAlpha(const QImage& picture, int minAlpha)
{
    const QImage img = picture.format() == QImage::Format_ARGB32_Premultiplied || picture.format() == QImage::Format_ARGB32
        ? picture
        : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    using Runs = std::vector<std::pair<int, int>>; // [first, end) columns
    QVector<QRect> rects;
    Runs band;
    Runs row;
    int bandTop = 0;
    auto closeBand = [&](int bottom) {
        for (const auto& [first, end] : band)
            rects.append(QRect(first, bandTop, end - first, bottom - bandTop));
    };
    const auto minimum = uint(minAlpha);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        row.clear();
        int x = 0;
        while (x < img.width()) {
            while (x < img.width() && uint(qAlpha(line[x])) < minimum)
                ++x;
            const int first = x;
            while (x < img.width() && uint(qAlpha(line[x])) >= minimum)
                ++x;
            if (x > first)
                row.emplace_back(first, x);
        }
        if (y == 0 || row != band) {
            closeBand(y);
            band.swap(row);
            bandTop = y;
        }
    }
    closeBand(img.height());
    QRegion region;
    if (!rects.isEmpty())
        region.setRects(rects.constData(), int(rects.size()));
    return region;
}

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
    QImage copy = deviceSize == full.size() ? full.copy()
        : filter                             ? e.chain.smoothlyScaled(full, deviceSize)
                                             : full.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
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
    const QRegion region = regionOfAlpha(scaled(key, deviceSize, ratio, 1), minAlpha);
    return entries_[key].regions.insert(k, region).value();
}

void ImageList::Clear() { entries_.clear(); }
