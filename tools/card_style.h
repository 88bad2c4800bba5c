#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// Shared look of the about and help pictures: one font family and the Kelvo palette.
namespace card {

inline QFont font(int pixelSize, QFont::Weight weight = QFont::Normal, double letterSpacing = 0)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    f.setHintingPreference(QFont::PreferNoHinting);
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

const QColor kSpaceTop(9, 16, 34);
const QColor kSpaceMid(18, 38, 70);
const QColor kSpaceBottom(8, 13, 27);
const QColor kAccent(46, 125, 215);
const QColor kAccentLight(138, 190, 255);
const QColor kInk(33, 44, 60);
const QColor kMuted(96, 108, 126);

} // namespace card
