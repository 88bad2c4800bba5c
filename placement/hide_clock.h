#pragma once
// How long the widget hides for a while: the reveal timer's ticks since the hide and the hide's
// length in minutes (twelve ticks make a minute).
#include <cstdint>

struct HideClock {
    std::int16_t revealCount = 0;
    std::int16_t minutes = 0;
};

// The hide clock of the running program, which its owner hands over with setHideClock; a part
// used alone (a test of one window) gets one of its own.
HideClock& hideClock();
void setHideClock(HideClock* clock);
