#pragma once

#include <QImage>

// The one-page help picture, 681 x 520: the planet's gestures on the left, the menu on
// the right, and where the settings live along the bottom.
QImage renderHelpCard(const QImage& planet);
