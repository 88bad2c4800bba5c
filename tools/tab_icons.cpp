/*
 * Lists the tab icon files and renders any one of them as an opaque square picture. tabIconFiles()
 * combines shades, stems and sizes into entries; renderTabIcon() takes one entry, finds the draw
 * function for its stem, has renderSymbol() draw it large on a transparent image and scale it
 * down, and lays the result over a plain or pressed background. The stems in kStems must all be
 * keys in symbols(), because the lookup throws on an unknown one.
 */
#include "tab_icons.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>

namespace {

// Symbols are drawn in a 100 x 100 box at four times the final size, then scaled down,
// which gives clean edges at every size.
constexpr int kOversample = 4;

const QColor kInk(47, 61, 79);      // slate: the symbol's body
const QColor kAccent(46, 125, 215); // Kelvo blue: one detail per symbol

using Painter = std::function<void(QPainter&)>;

// Round caps reach half the width past both ends: a line of width 7 from 14 to 86 inks 10.5 to
// 89.5. Keep end points that far inside the 100 x 100 box.
QPen stroke(const QColor& c, double width) { return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void drawGear(QPainter& p)
{
    QPainterPath gear;
    gear.addEllipse(QPointF(50, 50), 30, 30);
    for (int i = 0; i < 8; ++i) {
        QPainterPath tooth;
        tooth.addRoundedRect(QRectF(-8, -44, 16, 22), 3, 3);
        // The transform added last applies first, so the tooth turns about the origin and then
        // moves to the centre. Its inner end lies at radius 22, well inside the disc's 30, so the
        // union leaves no gap. The extra 22.5 degrees puts a space, not a tooth, straight up.
        QTransform t;
        t.translate(50, 50);
        t.rotate(i * 45.0 + 22.5);
        gear = gear.united(t.map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(QPointF(50, 50), 13, 13);
    p.fillPath(gear.subtracted(hole), kInk);
    // Width 5 at radius 20.5 covers 18 to 23, which stays between the hole's edge at 13 and the
    // disc's at 30.
    p.setPen(stroke(kAccent, 5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(50, 50), 20.5, 20.5);
}

void drawSliders(QPainter& p)
{
    const double rows[3] = {26, 50, 74};
    const double knobs[3] = {34, 66, 46};
    for (int i = 0; i < 3; ++i) {
        p.setPen(stroke(kInk, 7));
        p.drawLine(QPointF(14, rows[i]), QPointF(86, rows[i]));
        p.setPen(stroke(kInk, 4));
        // The knob comes after its track so that it hides the line beneath; a centre of 34 gives a
        // knob from 26 to 42.
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(knobs[i] - 8, rows[i] - 11, 16, 22), 4, 4);
    }
}

void drawCrosshair(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(stroke(kInk, 7));
    p.drawEllipse(QPointF(50, 50), 29, 29);
    p.drawLine(QPointF(50, 8), QPointF(50, 30));
    p.drawLine(QPointF(50, 70), QPointF(50, 92));
    p.drawLine(QPointF(8, 50), QPointF(30, 50));
    p.drawLine(QPointF(70, 50), QPointF(92, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(50, 50), 9, 9);
}

void drawLetters(QPainter& p)
{
    // Qt substitutes another font where this one is not installed, and the letters' widths then
    // change while their positions stay fixed.
    QFont big(QStringLiteral("DejaVu Serif"));
    big.setBold(true);
    big.setPixelSize(74);
    QFont small = big;
    small.setPixelSize(50);
    p.setPen(kInk);
    p.setFont(big);
    // The point is the left end of the baseline, so both letters stand on y = 80 despite their
    // different sizes.
    p.drawText(QPointF(6, 80), QStringLiteral("A"));
    p.setPen(kAccent);
    p.setFont(small);
    p.drawText(QPointF(58, 80), QStringLiteral("a"));
}

void drawBrackets(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(stroke(kInk, 8));
    p.drawPolyline(QPolygonF({QPointF(32, 24), QPointF(10, 50), QPointF(32, 76)}));
    p.drawPolyline(QPolygonF({QPointF(68, 24), QPointF(90, 50), QPointF(68, 76)}));
    p.setPen(stroke(kAccent, 8));
    p.drawLine(QPointF(57, 18), QPointF(43, 82));
}

void drawSpeaker(QPainter& p)
{
    p.setPen(stroke(kInk, 4));
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF(
        {QPointF(10, 38), QPointF(26, 38), QPointF(46, 20), QPointF(46, 80), QPointF(26, 62), QPointF(10, 62)}));
    p.setBrush(Qt::NoBrush);
    p.setPen(stroke(kAccent, 6.5));
    // Angles are in sixteenths of a degree, counted anticlockwise from three o'clock. Starting at
    // -50 and spanning 100 centres the arc on the right-hand side; the three right edges lie at
    // 62, 78 and 90.
    p.drawArc(QRectF(38, 34, 24, 32), -50 * 16, 100 * 16);
    p.drawArc(QRectF(36, 22, 42, 56), -52 * 16, 104 * 16);
    p.drawArc(QRectF(34, 12, 56, 76), -54 * 16, 108 * 16);
}

void drawWindow(QPainter& p)
{
    const QRectF frame(10, 16, 80, 68);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(10, 16, 80, 20), 6, 6);
    // Squares off the lower half of the rounded bar, so that it meets the dividing line at y = 36
    // without notches.
    p.drawRect(QRectF(10, 26, 80, 10));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(77, 26), 4, 4);
    p.drawEllipse(QPointF(65, 26), 4, 4);
    p.setBrush(Qt::NoBrush);
    // The outline goes on last, to cover the edges of the coloured bar.
    p.setPen(stroke(kInk, 6));
    p.drawRoundedRect(frame, 6, 6);
    p.drawLine(QPointF(10, 36), QPointF(90, 36));
}

void drawInfo(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(50, 50), 40, 40);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(50, 29), 6.5, 6.5);
    p.drawRoundedRect(QRectF(43.5, 41, 13, 35), 4, 4);
}

const std::map<QString, Painter>& symbols()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::map<QString, Painter> table = {
        {QStringLiteral("config"), drawGear},          {QStringLiteral("general"), drawSliders},
        {QStringLiteral("position"), drawCrosshair},   {QStringLiteral("font"), drawLetters},
        {QStringLiteral("development"), drawBrackets}, {QStringLiteral("sounds"), drawSpeaker},
        {QStringLiteral("windows"), drawWindow},       {QStringLiteral("about"), drawInfo},
    };
    return table;
}

QImage renderSymbol(const Painter& draw, int pixels)
{
    const int big = pixels * kOversample;
    QImage symbol(big, big, QImage::Format_ARGB32_Premultiplied);
    symbol.fill(Qt::transparent);
    QPainter p(&symbol);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Maps the 100-unit box onto the enlarged image: 120 pixels give a 480 pixel image and 4.8
    // pixels per unit.
    p.scale(big / 100.0, big / 100.0);
    // A little breathing room inside the button.
    p.translate(50, 50);
    // Shrinks about the centre, because the translations on either side move (50, 50) to the
    // origin and back. The box edges 0 and 100 land on 4 and 96.
    p.scale(0.92, 0.92);
    p.translate(-50, -50);
    draw(p);
    p.end();
    return symbol.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A sunken button: darker face, shadow along the top and left inner edges, light along
// the bottom and right, and the symbol nudged down and right.
void paintPressedFrame(QPainter& p, const QColor& background, int pixels)
{
    // The strip is a twentieth of the icon but at least one pixel: 120 pixels give 6, and shadows
    // 15 deep.
    const double edge = std::max(1.0, pixels / 20.0);
    p.fillRect(QRectF(0, 0, pixels, pixels), background.darker(112));
    QLinearGradient top(0, 0, 0, edge * 2.5);
    top.setColorAt(0, QColor(0, 0, 0, 90));
    top.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(0, 0, pixels, edge * 2.5), top);
    QLinearGradient left(0, 0, edge * 2.5, 0);
    left.setColorAt(0, QColor(0, 0, 0, 70));
    left.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(0, 0, edge * 2.5, pixels), left);
    p.fillRect(QRectF(0, pixels - edge, pixels, edge), QColor(255, 255, 255, 110));
    p.fillRect(QRectF(pixels - edge, 0, edge, pixels), QColor(255, 255, 255, 110));
}

// The name becomes part of the file name; the colour fills the icon behind the symbol.
struct Shade {
    QString name;
    QColor background;
};

// The preferences window's two theme colours.
const Shade kShades[] = {
    {QStringLiteral("dark"), QColor(212, 208, 199)},
    {QStringLiteral("light"), QColor(240, 240, 240)},
};

// 600 twips is 40 pixels at 96 dpi; the larger classes follow the window's growth. Each file
// holds three device pixels for every one of those, so the icons stay sharp on screens of up to
// three times the usual density, and are drawn smaller (finely) on the others.
constexpr int kDensity = 3;
// The class 600 entry must stay first: tabIconFiles() takes the pressed picture's pixel size from
// element 0 and writes 600 into its name.
const struct {
    int sizeClass;
    int pixels;
} kSizes[] = {
    {600, 40 * kDensity}, {730, 48 * kDensity}, {834, 56 * kDensity}, {940, 64 * kDensity}, {1010, 72 * kDensity}};

// A new stem needs an entry in symbols() as well, or renderTabIcon() throws std::out_of_range.
const QString kStems[] = {
    QStringLiteral("config"),      QStringLiteral("general"), QStringLiteral("position"), QStringLiteral("font"),
    QStringLiteral("development"), QStringLiteral("sounds"),  QStringLiteral("windows"),  QStringLiteral("about"),
};

} // namespace

// Two shades, eight stems and six pictures per pair make 96 entries. Size class 834 of the dark
// font icon, for example, becomes font-icon-dark-834.jpg at 168 pixels.
std::vector<TabIconFile> tabIconFiles()
{
    std::vector<TabIconFile> files;
    for (const Shade& shade : kShades) {
        for (const QString& stem : kStems) {
            const QString base = QStringLiteral("%1-icon-%2-").arg(stem, shade.name);
            for (const auto& size : kSizes)
                files.push_back({base + QString::number(size.sizeClass) + QStringLiteral(".jpg"), stem,
                                 shade.background, size.pixels, false});
            // Pressed pictures exist in the smallest class only.
            files.push_back({base + QStringLiteral("600-clicked.jpg"), stem, shade.background, kSizes[0].pixels, true});
        }
    }
    return files;
}

QImage renderTabIcon(const TabIconFile& file)
{
    const int pixels = file.pixels;
    const QImage symbol = renderSymbol(symbols().at(file.stem), pixels);
    // The new image holds undefined pixels, so both branches below must fill the whole square
    // before the symbol is blended on.
    QImage icon(pixels, pixels, QImage::Format_RGB32);
    QPainter p(&icon);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (file.pressed) {
        paintPressedFrame(p, file.background, pixels);
        // At 120 pixels the symbol moves by 3, less than the 4.8 pixel margin renderSymbol()
        // leaves, so the far side of its box is not cut off.
        const double nudge = std::max(1.0, pixels / 40.0);
        p.setOpacity(0.9);
        p.drawImage(QPointF(nudge, nudge), symbol);
    } else {
        p.fillRect(icon.rect(), file.background);
        p.drawImage(QPointF(0, 0), symbol);
    }
    return icon;
}
