// The program reads these files at run time and fails quietly when one is missing or
// wrong (a tab keeps its built-in icon, a sound stays silent), so check them here.
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QtTest>

#include "version.h"

namespace {

QString resource(const QString& relative) { return QStringLiteral(KELVO_SOURCE_RESOURCES "/") + relative; }

// Mean colour of the outermost ring of pixels. JPEG tints single pixels near coloured
// strokes by a few levels; the mean stays within a level or two of the painted colour.
QColor borderColour(const QImage& image)
{
    double r = 0, g = 0, b = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (x != 0 && y != 0 && x != image.width() - 1 && y != image.height() - 1)
                continue;
            const QRgb p = image.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++count;
        }
    }
    return QColor(qRound(r / count), qRound(g / count), qRound(b / count));
}

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

struct Wav {
    quint16 format = 0, channels = 0, bits = 0;
    quint32 rate = 0;
    QVector<qint16> samples;
};

// Reads the chunks of a RIFF/WAVE file; empty samples when the file is not one.
Wav readWav(const QByteArray& bytes)
{
    Wav wav;
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return wav;
    const uchar* data = reinterpret_cast<const uchar*>(bytes.constData());
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(data + at + 4);
        const qsizetype body = at + 8;
        if (body + size > bytes.size())
            break;
        if (id == "fmt " && size >= 16) {
            wav.format = qFromLittleEndian<quint16>(data + body);
            wav.channels = qFromLittleEndian<quint16>(data + body + 2);
            wav.rate = qFromLittleEndian<quint32>(data + body + 4);
            wav.bits = qFromLittleEndian<quint16>(data + body + 14);
        } else if (id == "data") {
            for (quint32 i = 0; i + 1 < size; i += 2)
                wav.samples.append(qFromLittleEndian<qint16>(data + body + i));
        }
        at = body + size + (size & 1);
    }
    return wav;
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

class TestResources : public QObject {
    Q_OBJECT

private slots:
    void tabIcons_data();
    void tabIcons();
    void pictures_data();
    void pictures();
    void sounds_data();
    void sounds();
    void aboutTextNamesThisVersion();
    void helpPageIsSelfContained();
};

void TestResources::tabIcons_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("shade");
    QTest::addColumn<QColor>("background");
    const QStringList stems = {QStringLiteral("config"),  QStringLiteral("general"),     QStringLiteral("position"),
                               QStringLiteral("font"),    QStringLiteral("development"), QStringLiteral("sounds"),
                               QStringLiteral("windows"), QStringLiteral("about")};
    for (const QString& stem : stems) {
        QTest::addRow("%s dark", qPrintable(stem)) << stem << QStringLiteral("dark") << QColor(212, 208, 199);
        QTest::addRow("%s light", qPrintable(stem)) << stem << QStringLiteral("light") << QColor(240, 240, 240);
    }
}

void TestResources::tabIcons()
{
    QFETCH(QString, stem);
    QFETCH(QString, shade);
    QFETCH(QColor, background);

    // Square, larger for each larger size class, and painted on the theme's own face colour
    // so the picture blends into its button.
    int previous = 0;
    for (int sizeClass : {600, 730, 834, 940, 1010}) {
        const QString name = QStringLiteral("images/%1-icon-%2-%3.jpg").arg(stem, shade).arg(sizeClass);
        const QImage icon(resource(name));
        QVERIFY2(!icon.isNull(), qPrintable(name));
        QCOMPARE(icon.width(), icon.height());
        QVERIFY2(icon.width() > previous, qPrintable(name));
        // Sharp on screens of up to three device pixels per pixel: a size class of N twips is
        // N / 15 pixels at 96 dpi, three times that in device pixels.
        QVERIFY2(icon.width() >= sizeClass / 15 * 3, qPrintable(name));
        const QColor border = borderColour(icon);
        QVERIFY2(near(border, background, 4), qPrintable(name + QStringLiteral(" border ") + border.name()));
        previous = icon.width();
    }

    const QString pressedName = QStringLiteral("images/%1-icon-%2-600-clicked.jpg").arg(stem, shade);
    const QImage pressed(resource(pressedName));
    const QImage normal(resource(QStringLiteral("images/%1-icon-%2-600.jpg").arg(stem, shade)));
    QVERIFY2(!pressed.isNull(), qPrintable(pressedName));
    QCOMPARE(pressed.size(), normal.size());
    QVERIFY2(pressed != normal, "the pressed picture must look pressed");
}

void TestResources::pictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<bool>("transparentCorners");
    // The planet is drawn 570 units wide at zoom up to 1.2: never scaled up means 684 pixels.
    QTest::newRow("planet") << QStringLiteral("images/Kelvo.png") << QSize(684, 684) << QSize(1200, 1200) << true;
    // The about form is 350 x 675 and the picture is drawn at its own size.
    QTest::newRow("about") << QStringLiteral("images/about.png") << QSize(350, 600) << QSize(350, 675) << true;
    QTest::newRow("help") << QStringLiteral("images/help.png") << QSize(681, 520) << QSize(681, 520) << false;
}

void TestResources::pictures()
{
    QFETCH(QString, name);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(bool, transparentCorners);

    const QImage image(resource(name));
    QVERIFY2(!image.isNull(), qPrintable(name));
    const QString size = QStringLiteral("%1 x %2").arg(image.width()).arg(image.height());
    QVERIFY2(image.width() >= minimum.width() && image.height() >= minimum.height(), qPrintable(size));
    QVERIFY2(image.width() <= maximum.width() && image.height() <= maximum.height(), qPrintable(size));
    const QImage rgba = image.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(rgba.pixel(rgba.width() / 2, rgba.height() / 2)), 255);
    if (transparentCorners) {
        QVERIFY(image.hasAlphaChannel());
        for (const QPoint corner : {QPoint(0, 0), QPoint(rgba.width() - 1, 0), QPoint(0, rgba.height() - 1),
                                    QPoint(rgba.width() - 1, rgba.height() - 1)})
            QCOMPARE(qAlpha(rgba.pixel(corner)), 0);
    }
}

void TestResources::sounds_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("till") << QStringLiteral("sounds/till.wav");
    QTest::newRow("lock") << QStringLiteral("sounds/lock.wav");
    QTest::newRow("ting") << QStringLiteral("sounds/ting.wav");
}

void TestResources::sounds()
{
    QFETCH(QString, name);
    QFile file(resource(name));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
    const Wav wav = readWav(file.readAll());

    QCOMPARE(wav.format, quint16(1)); // plain PCM, which every player takes
    QCOMPARE(wav.channels, quint16(1));
    QCOMPARE(wav.bits, quint16(16));
    QCOMPARE(wav.rate, quint32(44100));
    const double seconds = double(wav.samples.size()) / wav.rate;
    QVERIFY2(seconds >= 0.1 && seconds <= 0.6, qPrintable(QString::number(seconds)));

    int peak = 0;
    for (qint16 s : wav.samples)
        peak = std::max(peak, std::abs(int(s)));
    QVERIFY2(peak > 3000, "audible");
    QVERIFY2(peak < 32767, "not clipped");
    // Starting or stopping away from silence is heard as a click.
    QCOMPARE(wav.samples.first(), qint16(0));
    QVERIFY(std::abs(int(wav.samples.last())) < 64);
}

void TestResources::aboutTextNamesThisVersion()
{
    const QString text = readText(resource(QStringLiteral("txt/about.txt")));
    QVERIFY(!text.isEmpty());
    QVERIFY2(text.contains(QStringLiteral(KELVO_VERSION)), "about.txt must name the version being built");
}

void TestResources::helpPageIsSelfContained()
{
    const QString page = readText(resource(QStringLiteral("help/Help.html")));
    QVERIFY(page.contains(QStringLiteral("</html>")));
    // It opens from disk in any browser, offline: nothing fetched, nothing run.
    const QRegularExpression external(QStringLiteral("(src|href)\\s*=|url\\(\\s*['\"]?(https?:|//)|<script|@import"),
                                      QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = external.match(page);
    QVERIFY2(!match.hasMatch(), qPrintable(match.captured()));
}

QTEST_GUILESS_MAIN(TestResources)
#include "test_resources.moc"
