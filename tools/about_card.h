#pragma once

#include <QImage>

// The about panel's picture: a 350 x 670 card with rounded corners (transparent outside
// them), showing the name, the planet, a one-line description and the credits. The
// program draws its version text over the top 280 pixels, so the upper right is kept calm.
QImage renderAboutCard(const QImage& planet);
