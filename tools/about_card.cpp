/*
 * Paints the about card as one picture with clear corners, from a given picture of the planet. The
 * layers go on from back to front: sky, glow, planet, texts and last the rim, so the order of the
 * calls decides what covers what. The sky is made apart as an opaque image, first by a painter,
 * then pixel by pixel, then by a painter again. Its noise and stars use fixed seeds rather than
 * the clock.
 */
#include "about_card.h"

#include "card_style.h"
#include "noise.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <random>

namespace {

constexpr int kWidth = 350;
constexpr int kHeight = 670;
constexpr double kCorner = 24;

// Deep-space backdrop: a vertical gradient with a faint nebula and scattered stars.
QImage spaceBackdrop()
{
    QImage sky(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&sky);
    QLinearGradient g(0, 0, 0, kHeight);
    g.setColorAt(0.0, card::kSpaceTop);
    g.setColorAt(0.55, card::kSpaceMid);
    g.setColorAt(1.0, card::kSpaceBottom);
    p.fillRect(sky.rect(), g);
    // The painter has to be finished before the pixels are written directly through scanLine().
    p.end();

    const GradientNoise nebula(2718);
    for (int y = 0; y < kHeight; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(sky.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            // Dividing by 170 makes the card about 2 by 4 noise units in size, so the clouds are
            // broad. The third coordinate just picks one slice of the noise.
            const Vec3 q(x / 170.0, y / 170.0, 0.37);
            const double cloud = smoothstep(-0.05, 0.45, nebula.fbm(q, 5));
            // Sampled at another scale and place, so that the colour does not simply follow the
            // cloud's density.
            const double tint = smoothstep(-0.2, 0.4, nebula.fbm(q * 0.7 + Vec3(4, 1, 2), 3));
            const QColor base = QColor::fromRgb(line[x]);
            // Violet fading to teal, never more than a faint wash over the gradient.
            const double r = 70 + (30 - 70) * tint, gg = 40 + (110 - 40) * tint, b = 120 + (140 - 120) * tint;
            const double a = cloud * 0.22;
            // Moves each channel part of the way to the cloud's colour: a red of 10 under full
            // cloud with tint 0 becomes 10 + 60 * 0.22, cut to 23. qRgb() sets full alpha, so the
            // premultiplied format needs no further scaling.
            line[x] = qRgb(int(base.red() + (r - base.red()) * a), int(base.green() + (gg - base.green()) * a),
                           int(base.blue() + (b - base.blue()) * a));
        }
    }

    QPainter stars(&sky);
    stars.setRenderHint(QPainter::Antialiasing);
    std::mt19937 rng(1975);
    auto unit = [&rng] { return static_cast<double>(rng()) / static_cast<double>(std::mt19937::max()); };
    for (int i = 0; i < 190; ++i) {
        const QPointF at(unit() * kWidth, unit() * kHeight);
        // The sixth power keeps most stars tiny: a draw of 0.5 gives a radius of about 0.37, and
        // only draws near 1 approach 1.65.
        const double size = 0.35 + std::pow(unit(), 6.0) * 1.3;
        const int alpha = static_cast<int>(60 + 170 * unit());
        const QColor colour = unit() < 0.8 ? QColor(225, 235, 255, alpha) : QColor(255, 226, 190, alpha);
        stars.setPen(Qt::NoPen);
        stars.setBrush(colour);
        stars.drawEllipse(at, size, size);
    }
    return sky;
}

void drawCentred(QPainter& p, const QFont& font, const QColor& colour, int baselineY, const QString& text)
{
    p.setFont(font);
    p.setPen(colour);
    // The text's bottom edge lies 10 below baselineY: 560 gives a box from 520 to 570.
    const QRect box(0, baselineY - 40, kWidth, 50);
    p.drawText(box, Qt::AlignHCenter | Qt::AlignBottom, text);
}

} // namespace

QImage renderAboutCard(const QImage& planet)
{
    QImage cardImage(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and those outside the rounded shape are not painted by
    // the clipped layers.
    cardImage.fill(Qt::transparent);
    QPainter p(&cardImage);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    QPainterPath shape;
    shape.addRoundedRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1), kCorner, kCorner);
    p.setClipPath(shape);
    p.drawImage(0, 0, spaceBackdrop());

    // The planet, with a soft glow behind it.
    const QPointF centre(kWidth / 2.0, 372);
    const double side = 270;
    // The glow reaches 202.5 from the centre, past the planet's half side of 135. Its last colour
    // has no alpha, so filling the whole card leaves the rest unchanged.
    QRadialGradient glow(centre, side * 0.75);
    glow.setColorAt(0.0, QColor(70, 130, 230, 70));
    glow.setColorAt(0.6, QColor(60, 110, 210, 25));
    glow.setColorAt(1.0, QColor(60, 110, 210, 0));
    p.fillRect(cardImage.rect(), glow);
    const QImage small = planet.scaled(int(side), int(side), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A square picture fills the box of 270 from (40, 237).
    p.drawImage(QPointF(centre.x() - side / 2, centre.y() - side / 2), small);

    // Name and tag line at the top left; the version text goes to the right of them.
    p.setFont(card::font(46, QFont::Bold, 1.0));
    p.setPen(Qt::white);
    p.drawText(QPointF(28, 84), QStringLiteral("Kelvo"));
    p.setFont(card::font(12, QFont::Normal, 2.4));
    p.setPen(card::kAccentLight);
    p.drawText(QPointF(31, 110), QStringLiteral("DESKTOP PLANET"));

    drawCentred(p, card::font(14), QColor(214, 226, 244), 560, QStringLiteral("A small world to keep you company."));
    p.fillRect(QRectF(kWidth / 2.0 - 28, 583, 56, 2), card::kAccent);
    drawCentred(p, card::font(12), QColor(160, 178, 204), 616, QStringLiteral("Made with Qt by the Kelvo developers"));
    drawCentred(p, card::font(11), QColor(112, 130, 158), 642, QStringLiteral("Click anywhere to close"));

    // A faint rim light along the edge of the card.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 190, 255, 70), 1.2));
    p.drawRoundedRect(QRectF(0.75, 0.75, kWidth - 1.5, kHeight - 1.5), kCorner - 0.5, kCorner - 0.5);
    p.end();
    return cardImage;
}
