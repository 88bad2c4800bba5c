/*
 * Divides each interval by one shared speed-up factor, read when a timer is made; timers made
 * earlier keep theirs.
 */
#include "base/coarse_timer.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
double gSpeedUp = 1.0;
}

void setTimerSpeedUp(double factor) { gSpeedUp = factor > 0 ? factor : 1.0; }

// With factor 100, 250 ms becomes 3 and 20 ms becomes 1.
int scaledInterval(int ms) { return std::max(1, int(std::lround(ms / gSpeedUp))); }

QTimer* makeCoarseTimer(int intervalMs, QObject* owner)
{
    auto* timer = new QTimer(owner);
    timer->setTimerType(Qt::CoarseTimer);
    timer->setInterval(scaledInterval(intervalMs));
    return timer;
}
