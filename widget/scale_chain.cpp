#include "widget/scale_chain.h"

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
