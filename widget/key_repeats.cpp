#include "widget/key_repeats.h"

bool KeyRepeats::isRepeat(int key, quint64 time, bool markedRepeat)
{
    State& s = keys_[key];
    // A repeat comes either as a press alone while the key is down, or as a release and a press
    // with one and the same time.
    const bool heldDown = s.down && time >= s.pressedAt && time - s.pressedAt < kHeldMs;
    const bool pairedWithRelease = time != 0 && s.releasedAt == time;
    const bool repeat = markedRepeat || heldDown || pairedWithRelease;
    s.down = true;
    s.pressedAt = time;
    return repeat;
}

void KeyRepeats::released(int key, quint64 time)
{
    State& s = keys_[key];
    s.down = false;
    s.releasedAt = time;
}

KeyRepeats& keyRepeats()
{
    static KeyRepeats repeats;
    return repeats;
}
