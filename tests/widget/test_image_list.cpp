// The picture cache: sizes the mouse wheel asks for one after another are scaled from a chain of
// halved copies and must look as if scaled from the file's own pixels; the click region is
// exactly the pixels that reach the alpha asked for.
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "support/test_support.h"
#include "widget/image_list.h"

namespace {

// A disc with a soft edge, a hole and a stripe of half alpha: rows with one run, with several,
// and bands of rows alike.
QImage testPicture()
{
    QImage img(760, 760, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shade(380, 380, 360);
    shade.setColorAt(0, QColor(40, 120, 220));
    shade.setColorAt(0.9, QColor(20, 60, 160));
    shade.setColorAt(1, QColor(20, 60, 160, 0));
    p.setBrush(shade);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(380, 380), 360, 360);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawEllipse(QPointF(300, 420), 70, 50);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.fillRect(QRect(100, 200, 560, 40), QColor(255, 255, 255, 128));
    return img;
}

// The mean difference of the channels over all pixels, in 1/255.
double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q))
                + qAbs(qAlpha(p) - qAlpha(q));
        }
    return sum / (4.0 * a.width() * a.height());
}

} // namespace

class TestImageList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        path = dir.filePath(QStringLiteral("picture.png"));
        QVERIFY(testPicture().save(path));
        original = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    // Every size of a wheel run from large to small and back, as the widget asks for them.
    void newSizesLookAsIfScaledFromTheFile()
    {
        ImageList images;
        QVERIFY(images.AddImage(QStringLiteral("p"), path));
        QList<int> sides;
        for (int side = 684; side >= 28; side -= 37)
            sides << side;
        for (int side = 40; side <= 690; side += 53)
            sides << side;
        for (int side : sides) {
            const QSize size(side, side);
            const QImage& cached = images.scaled(QStringLiteral("p"), size, 1, 1);
            QCOMPARE(cached.size(), size);
            const QImage direct = original.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const double mean = meanDifference(cached, direct);
            QVERIFY2(mean <= 1.5, qPrintable(QString::number(side) + QStringLiteral(": ") + QString::number(mean)));
        }
    }

    void regionIsThePixelsOfTheAlpha_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("minAlpha");
        QTest::newRow("default size, any alpha") << 143 << 1;
        QTest::newRow("half alpha") << 285 << 128;
        QTest::newRow("full size, opaque only") << 760 << 255;
        QTest::newRow("tiny") << 3 << 1;
    }

    void regionIsThePixelsOfTheAlpha()
    {
        QFETCH(int, side);
        QFETCH(int, minAlpha);
        ImageList images;
        QVERIFY(images.AddImage(QStringLiteral("p"), path));
        // The row's threshold alone, then with a second one at the same size, then both at a new
        // size, where they are made together.
        const int other = minAlpha == 200 ? 1 : 200;
        const struct {
            int side;
            int minAlpha;
        } asks[] = {{side, minAlpha}, {side, other}, {side + 7, minAlpha}, {side + 7, other}};
        for (const auto& ask : asks) {
            const QSize size(ask.side, ask.side);
            const QRegion region = images.opaqueRegion(QStringLiteral("p"), size, 1, ask.minAlpha);
            const QRegion expected =
                testing::pixelsWithAlpha(images.scaled(QStringLiteral("p"), size, 1, 1), ask.minAlpha);
            // The same pixels (however the rectangles fall).
            QVERIFY(!expected.isEmpty());
            QVERIFY2(region.xored(expected).isEmpty(),
                     qPrintable(QStringLiteral("%1 px, alpha %2").arg(ask.side).arg(ask.minAlpha)));
        }
    }

private:
    QTemporaryDir dir;
    QString path;
    QImage original;
};

QTEST_MAIN(TestImageList)
#include "test_image_list.moc"
