#pragma once
// The program's own timers: coarse, because idle wake-ups cost power, and all sped up together
// when the tests ask for it.
class QObject;
class QTimer;

// Test seam: every timer made afterwards runs this many times faster (1 = real time).
void setTimerSpeedUp(double factor);
// What an interval of ms milliseconds becomes under the speed-up; never below 1 ms.
int scaledInterval(int ms);
// A stopped coarse timer of intervalMs (scaled), owned by owner.
QTimer* makeCoarseTimer(int intervalMs, QObject* owner);
