#include "widget/scale_chain.h"

#include <vector>

namespace {

QSize halved(const QSize& s) { return QSize((s.width() + 1) / 2, (s.height() + 1) / 2); }

bool covers(const QSize& copy, const QSize& wanted)
{
    return copy.width() >= wanted.width() && copy.height() >= wanted.height();
}

} // namespace

QImage ScaleChain::smoothlyScaled(const QImage& original, const QSize& size)
{
    const QImage& source = used_ ? sourceFor(original, size) : original;
    used_ = true;
    if (source.size() == size)
        return source.copy(); // a copy of its own, which the caller may tag
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

const QImage& ScaleChain::sourceFor(const QImage& original, const QSize& size)
{
    const QImage* best = &original;
    for (size_t i = 0;; ++i) {
        const QSize next = halved(best->size());
        // Halving stops where the next copy would be smaller than the size, or a copy of a
        // pixel or two.
        if (!covers(next, size) || next.width() < 2 || next.height() < 2)
            return *best;
        if (i == halves_.size())
            halves_.push_back(best->scaled(next, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        best = &halves_[i];
    }
}

void ScaleChain::clear()
{
    halves_.clear();
    used_ = false;
}

QImage nearestScaled(const QImage& picture, const QSize& size)
{
    if (picture.depth() != 32 || picture.isNull() || size.isEmpty())
        return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage out(size, picture.format());
    if (out.isNull())
        return out;
    const int w = size.width();
    const int h = size.height();
    // The centre of each target pixel, mapped to the source.
    std::vector<int> columns(w);
    for (int x = 0; x < w; ++x)
        columns[x] = int((2 * qint64(x) + 1) * picture.width() / (2 * qint64(w)));
    for (int y = 0; y < h; ++y) {
        const int sy = int((2 * qint64(y) + 1) * picture.height() / (2 * qint64(h)));
        const auto* from = reinterpret_cast<const quint32*>(picture.constScanLine(sy));
        auto* to = reinterpret_cast<quint32*>(out.scanLine(y));
        for (int x = 0; x < w; ++x)
            to[x] = from[columns[x]];
    }
    return out;
}
