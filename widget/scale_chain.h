#pragma once
// Smaller copies of a picture, each half the size of the one before, made as sizes are asked for:
// a new size is scaled from the smallest copy at least as large, so a step of the mouse wheel
// reads at most four source pixels for each one it makes, however small the picture is drawn.
#include <QImage>
#include <QSize>

#include <vector>

class ScaleChain {
public:
    // The picture smoothly scaled to the size. The first size asked for is scaled from the
    // original's own pixels (one size may be all a picture ever needs); later ones start from
    // the chain, which is made then.
    QImage smoothlyScaled(const QImage& original, const QSize& size);
    void clear();

private:
    // The smallest copy whose width and height both reach the size (the original when none).
    const QImage& sourceFor(const QImage& original, const QSize& size);

    std::vector<QImage> halves_; // halves_[i] is the original halved i + 1 times
    bool used_ = false;
};

// The picture scaled to the size by taking the nearest source pixel, for a frame that must be
// out at once: Qt's own fast scale goes through its general transform, several times slower.
// Takes and gives 32-bit pixels.
QImage nearestScaled(const QImage& picture, const QSize& size);
