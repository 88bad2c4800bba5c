// kelvo-icon-render: the application icon at the usual theme sizes, scaled from the planet picture.
// Usage: kelvo-icon-render <planet.png> <output-folder> <size>...  writes kelvo-<size>.png
//        kelvo-icon-render <planet.png> <file.ico> <size>...       writes one Windows icon file
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>

namespace {

// The smallest rectangle that holds every pixel with any opacity.
QRect drawnRect(const QImage& image)
{
    // The bounds start inside out, so the first drawn pixel sets all four. If none is found, right
    // stays -1 and the result is an empty rectangle, which main reports.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Reading the line as QRgb needs a 32-bit format; main converts the picture to ARGB32
        // beforehand.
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
    // A drawn part of 640 x 320 gives side 640, margin 20 and a square of 680, with the picture at
    // x = 20 and y = 20 + 160 = 180. The margin is at least one pixel.
    const int side = qMax(drawn.width(), drawn.height());
    const int margin = qMax(1, side / 32);
    QImage square(side + 2 * margin, side + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    {
        // The inner block ends the painter before the square is scaled.
        QPainter p(&square);
        p.drawImage(QPoint(margin + (side - drawn.width()) / 2, margin + (side - drawn.height()) / 2), planet, drawn);
    }
    // Scaling happens on premultiplied pixels, so transparent ones do not tint the edges. The
    // result goes back to plain ARGB32, which dibEntry reads directly.
    return square.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// Writes the low byte first whatever the byte order of the machine.
void putLE16(QByteArray* out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out->append(b, 2);
}

void putLE32(QByteArray* out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out->append(b, 4);
}

// One icon image as Windows reads it everywhere: a 32-bit bottom-up DIB (alpha in the colour
// data) followed by the 1-bit AND mask, the header giving twice the height for the two.
QByteArray dibEntry(const QImage& image)
{
    const int size = image.width();
    // Mask rows are padded to whole 32-bit words: size 16 takes 4 bytes a row, size 48 takes (79 /
    // 32) * 4 = 8.
    const int maskStride = ((size + 31) / 32) * 4;
    QByteArray out;
    putLE32(&out, 40);
    putLE32(&out, quint32(size));
    putLE32(&out, quint32(2 * size));
    putLE16(&out, 1);
    putLE16(&out, 32);
    putLE32(&out, 0); // BI_RGB
    // Colour data plus mask, without the header: for size 32 that is 4096 + 4 * 32 = 4224 bytes.
    putLE32(&out, quint32(size * size * 4 + maskStride * size));
    putLE32(&out, 0);
    putLE32(&out, 0);
    putLE32(&out, 0);
    putLE32(&out, 0);
    for (int y = size - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            const char bgra[4] = {char(qBlue(line[x])), char(qGreen(line[x])), char(qRed(line[x])),
                                  char(qAlpha(line[x]))};
            out.append(bgra, 4);
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // A set bit marks a fully transparent pixel, the leftmost pixel in the highest bit. Pixel
        // 10 falls in byte 1 with the bit 0x80 >> 2 = 0x20.
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < size; ++x)
            if (qAlpha(line[x]) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

// An .ico file with one image per size; 256 is stored as PNG, as Windows expects at that size.
bool writeIco(const QString& path, const QImage& planet, const QRect& drawn, const QList<int>& sizes)
{
    // All images are encoded first, because the directory in front of them states their lengths
    // and offsets. A failed encoding also returns before the output file is opened.
    QList<QByteArray> images;
    for (int size : sizes) {
        const QImage image = icon(planet, drawn, size);
        if (size >= 256) {
            QByteArray png;
            QBuffer buffer(&png);
            if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
                return false;
            images.append(png);
        } else {
            images.append(dibEntry(image));
        }
    }
    QByteArray out;
    putLE16(&out, 0);
    putLE16(&out, 1);
    putLE16(&out, quint16(sizes.size()));
    // The image data starts after the 6-byte header and one 16-byte entry per image: with three
    // sizes, at 54. Each entry then moves the offset on by its image's length.
    quint32 offset = quint32(6 + 16 * sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        const int size = sizes[i];
        // One byte cannot hold 256, so the format writes that size as 0.
        out.append(char(size >= 256 ? 0 : size));
        out.append(char(size >= 256 ? 0 : size));
        out.append('\0');
        out.append('\0');
        putLE16(&out, 1);
        putLE16(&out, 32);
        putLE32(&out, quint32(images[i].size()));
        putLE32(&out, offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray& image : images)
        out.append(image);
    QFile file(path);
    // The flush brings out write errors that buffering would otherwise hide until the file closes.
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size() && file.flush();
}

} // namespace

// Returns 2 for bad arguments and 1 when a picture or file cannot be read, used or written.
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
    if (folder.endsWith(QLatin1String(".ico"))) {
        QList<int> sizes;
        for (int i = 3; i < argc; ++i) {
            // atoi gives 0 for text that is no number, so the range test refuses it too. All sizes
            // are checked before the icon file is written.
            const int size = std::atoi(argv[i]);
            if (size <= 0 || size > 256) {
                std::fprintf(stderr, "kelvo-icon-render: bad icon size %s\n", argv[i]);
                return 2;
            }
            sizes.append(size);
        }
        if (!writeIco(folder, planet, drawn, sizes)) {
            std::fprintf(stderr, "kelvo-icon-render: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "kelvo-icon-render: cannot create %s\n", argv[2]);
        return 1;
    }
    // Here each picture is written as its size is read, so a bad size later in the list leaves the
    // earlier files in place.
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
