// kelvo-icon-render: the application icon at the usual theme sizes, scaled from the planet picture.
// Usage: kelvo-icon-render <planet.png> <output-folder> <size>...  writes kelvo-<size>.png
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace {

// The smallest rectangle that holds every pixel with any opacity.
QRect drawnRect(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The drawn part, centred on a transparent square with a thin margin, at size x size.
QImage icon(const QImage& planet, const QRect& drawn, int size)
{
    const int side = qMax(drawn.width(), drawn.height());
    const int margin = qMax(1, side / 32);
    QImage square(side + 2 * margin, side + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    {
        QPainter p(&square);
        p.drawImage(QPoint(margin + (side - drawn.width()) / 2, margin + (side - drawn.height()) / 2), planet, drawn);
    }
    return square.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fputs("usage: kelvo-icon-render <planet.png> <output-folder> <size>...\n", stderr);
        return 2;
    }
    QImage planet(QString::fromLocal8Bit(argv[1]));
    if (planet.isNull()) {
        std::fprintf(stderr, "kelvo-icon-render: cannot read %s\n", argv[1]);
        return 1;
    }
    planet = planet.convertToFormat(QImage::Format_ARGB32);
    const QRect drawn = drawnRect(planet);
    if (drawn.isEmpty()) {
        std::fprintf(stderr, "kelvo-icon-render: %s is fully transparent\n", argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "kelvo-icon-render: cannot create %s\n", argv[2]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > 1024) {
            std::fprintf(stderr, "kelvo-icon-render: bad size %s\n", argv[i]);
            return 2;
        }
        const QString path = folder + QStringLiteral("/kelvo-%1.png").arg(size);
        if (!icon(planet, drawn, size).save(path, "PNG")) {
            std::fprintf(stderr, "kelvo-icon-render: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
