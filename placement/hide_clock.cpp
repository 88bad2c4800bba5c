/*
 * Gives callers one shared hide clock, which its owner can replace.
 */
#include "placement/hide_clock.h"

#include "base/handed_over.h"

namespace {
HandedOver<HideClock> gClock;
}

HideClock& hideClock() { return gClock.get(); }

void setHideClock(HideClock* clock) { gClock.set(clock); }
