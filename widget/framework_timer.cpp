/*
 * The QTimer's running state doubles as the enabled flag, and each timeout calls Timer if set. The
 * shared time scale applies only at a start, so running timers keep their old pace.
 */
#include "widget/framework_timer.h"

#include <algorithm>
#include <cmath>

namespace {
double gTimeScale = 1.0;
}

cTimer::cTimer(int intervalMs, QObject* owner) : QObject(owner), interval_(intervalMs)
{
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (Timer)
            Timer();
    });
}

// At scale 20, 250 ms gives 12.5, rounded to 13; the floor of 1 prevents a zero interval.
int cTimer::scaledInterval() const { return std::max(1, int(std::lround(interval_ / gTimeScale))); }

void cTimer::setInterval(int ms)
{
    interval_ = ms;
    if (timer_.isActive())
        timer_.start(scaledInterval());
}

void cTimer::setEnabled(bool on)
{
    if (on == timer_.isActive())
        return;
    if (on)
        timer_.start(scaledInterval());
    else
        timer_.stop();
}

void cTimer::setTimeScale(double factor) { gTimeScale = factor > 0 ? factor : 1.0; }
double cTimer::timeScale() { return gTimeScale; }
