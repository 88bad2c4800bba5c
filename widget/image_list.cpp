#include "widget/image_list.h"

#include "base/run_time_files.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// A handful of zoom steps are in use at a time; older sizes are dropped.
constexpr int kMaxCachedSizes = 6;

// For each threshold, the pixels whose alpha reaches it, all made in one pass over the pixels:
// each row's runs of such pixels, and rows with the same runs as the row above joined into one band
// of taller rectangles, which is the sorted, banded form a region keeps.
std::vector<QRegion> regionsOfAlpha(const QImage& picture, const std::vector<int>& minAlphas)
{
    const QImage img = picture.format() == QImage::Format_ARGB32_Premultiplied
            || picture.format() == QImage::Format_ARGB32
        ? picture
        : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    using Runs = std::vector<std::pair<int, int>>; // [first, end) columns
    struct Shape {
        quint32 minimum; // alpha is a pixel's top byte: it reaches minAlpha when the pixel >= minAlpha << 24
        QVector<QRect> rects;
        Runs band;
        Runs row;
        int bandTop = 0;
        bool inside = false;
        int first = 0;
        void closeBand(int bottom)
        {
            for (const auto& [from, to] : band)
                rects.append(QRect(from, bandTop, to - from, bottom - bandTop));
        }
    };
    std::vector<Shape> shapes;
    for (int a : minAlphas)
        shapes.push_back(Shape{quint32(a) << 24, {}, {}, {}, 0, false, 0});
    // Plain pointers and one read of each pixel: a large picture has half a million of them.
    const int width = img.width();
    const int height = img.height();
    const uchar* bits = img.constBits();
    const qsizetype stride = img.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        const quint32* const line = reinterpret_cast<const quint32*>(bits + y * stride);
        for (Shape& s : shapes) {
            s.row.clear();
            s.inside = false;
        }
        for (int x = 0; x < width; ++x) {
            const quint32 pixel = line[x];
            for (Shape& s : shapes) {
                const bool in = pixel >= s.minimum;
                if (in == s.inside)
                    continue;
                if (in)
                    s.first = x;
                else
                    s.row.emplace_back(s.first, x);
                s.inside = in;
            }
        }
        for (Shape& s : shapes) {
            if (s.inside)
                s.row.emplace_back(s.first, width);
            if (y == 0 || s.row != s.band) {
                s.closeBand(y);
                s.band.swap(s.row);
                s.bandTop = y;
            }
        }
    }
    std::vector<QRegion> regions;
    for (Shape& s : shapes) {
        s.closeBand(height);
        QRegion region;
        if (!s.rects.isEmpty())
            region.setRects(s.rects.constData(), int(s.rects.size()));
        regions.push_back(region);
    }
    return regions;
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
        : filter                            ? e.chain.smoothlyScaled(full, deviceSize)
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
    // Every threshold asked for before is asked for again at a new size (the click shape and the
    // solid shape): made together in one pass over the pixels.
    std::vector<int>& thresholds = it.value().thresholds;
    if (std::find(thresholds.begin(), thresholds.end(), minAlpha) == thresholds.end())
        thresholds.push_back(minAlpha);
    const std::vector<QRegion> regions = regionsOfAlpha(scaled(key, deviceSize, ratio, 1), thresholds);
    Entry& e = entries_[key];
    for (size_t i = 0; i < thresholds.size(); ++i)
        e.regions.insert(RegionKey{deviceSize, thresholds[i]}, regions[i]);
    return e.regions.find(k).value();
}

void ImageList::Clear() { entries_.clear(); }

ImageList& sharedImageList()
{
    static ImageList* images = new ImageList; // lives as long as the process; widgets may outlive main()
    return *images;
}
