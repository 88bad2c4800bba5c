#pragma once

#include <QImage>

// The planet picture: a lit ocean world with continents, ice caps, clouds and a soft
// atmospheric halo, on a transparent square of `size` pixels. The disc fills about 93%
// of the square; the halo fades out before the edge.
QImage renderPlanet(int size);
