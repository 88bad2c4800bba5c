#include "widget/image_list.h"

#include "base/run_time_files.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// A handful of zoom steps are in use at a time; older sizes are dropped.
constexpr int kMaxCachedSizes = 6;

// For each threshold, the pixels whose alpha reaches it, all made in one pass over the rows:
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
        void closeBand(int bottom)
        {
            for (const auto& [from, to] : band)
                rects.append(QRect(from, bandTop, to - from, bottom - bandTop));
        }
    };
    std::vector<Shape> shapes;
    shapes.reserve(minAlphas.size());
    for (int a : minAlphas)
        shapes.push_back(Shape{quint32(a) << 24, {}, {}, {}, 0});
    // Plain pointers: a large picture has half a million pixels.
    const int width = img.width();
    const int height = img.height();
    const uchar* bits = img.constBits();
    const qsizetype stride = img.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        const quint32* const line = reinterpret_cast<const quint32*>(bits + y * stride);
        // Each threshold on its own while the row is in the cache: tight loops along the runs.
        for (Shape& s : shapes) {
            s.row.clear();
            const quint32 m = s.minimum;
            int x = 0;
            while (x < width) {
                while (x < width && line[x] < m)
                    ++x;
                if (x == width)
                    break;
                const int first = x;
                while (x < width && line[x] >= m)
                    ++x;
                s.row.emplace_back(first, x);
            }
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
    entries_.emplace(key, std::move(e));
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

bool ImageList::quickAt(const Entry& e, const ScaledKey& smoothKey)
{
    return e.quickNewSizes && smoothKey.smooth && !e.scaled.contains(smoothKey);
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
    if (!quickAt(e, k))
        return smoothCopy(e, full, k, ratio);
    auto q = e.quick.find(k);
    if (q != e.quick.end())
        return q.value();
    if (e.quick.size() >= kMaxCachedSizes) {
        e.quick.clear();
        e.quickRegions.clear();
    }
    QImage copy = nearestScaled(full, deviceSize);
    copy.setDevicePixelRatio(ratio);
    return e.quick.emplace(k, std::move(copy)).value();
}

const QImage& ImageList::smoothCopy(Entry& e, const QImage& full, const ScaledKey& k, qreal ratio)
{
    auto s = e.scaled.find(k);
    if (s != e.scaled.end())
        return s.value();
    if (e.scaled.size() >= kMaxCachedSizes) {
        e.scaled.clear();
        e.regions.clear();
    }
    QImage copy = k.size == full.size() ? full.copy()
        : k.smooth                      ? e.chain.smoothlyScaled(full, k.size)
                                        : full.scaled(k.size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    copy.setDevicePixelRatio(ratio);
    return e.scaled.emplace(k, std::move(copy)).value();
}

void ImageList::setQuickNewSizes(const QString& key, bool quick)
{
    auto it = entries_.find(key);
    if (it == entries_.end() || it->quickNewSizes == quick)
        return;
    it->quickNewSizes = quick;
    it->quick.clear();
    it->quickRegions.clear();
}

bool ImageList::drawsQuickly(const QString& key, const QSize& deviceSize, qreal ratio) const
{
    auto it = entries_.find(key);
    return it != entries_.end() && quickAt(it.value(), ScaledKey{deviceSize, int(std::lround(ratio * 1000)), true});
}

const QRegion& ImageList::opaqueRegion(const QString& key, const QSize& deviceSize, qreal ratio, int minAlpha)
{
    static const QRegion none;
    auto it = entries_.find(key);
    if (it == entries_.end() || deviceSize.isEmpty())
        return none;
    minAlpha = std::clamp(minAlpha, 1, 255);
    const RegionKey k{deviceSize, minAlpha};
    // The shape of the copy a paint draws: the fast one while new sizes are drawn quickly.
    const bool quick = drawsQuickly(key, deviceSize, ratio);
    QHash<RegionKey, QRegion>& cached = quick ? it.value().quickRegions : it.value().regions;
    auto r = cached.find(k);
    if (r != cached.end())
        return r.value();
    // Every threshold asked for before is asked for again at a new size (the click shape and the
    // solid shape): made together in one pass over the rows.
    std::vector<int>& thresholds = it.value().thresholds;
    if (std::find(thresholds.begin(), thresholds.end(), minAlpha) == thresholds.end())
        thresholds.push_back(minAlpha);
    const std::vector<QRegion> regions = regionsOfAlpha(scaled(key, deviceSize, ratio, 1), thresholds);
    Entry& e = entries_[key];
    QHash<RegionKey, QRegion>& into = quick ? e.quickRegions : e.regions;
    for (size_t i = 0; i < thresholds.size(); ++i)
        into.insert(RegionKey{deviceSize, thresholds[i]}, regions[i]);
    return into.find(k).value();
}

void ImageList::Clear() { entries_.clear(); }

ImageList& sharedImageList()
{
    static ImageList* images = new ImageList; // lives as long as the process; widgets may outlive main()
    return *images;
}
