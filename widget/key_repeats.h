#pragma once
// Tells the first press of a key from the presses the window system repeats while it stays down.
// Qt marks a repeat only when it sees the release and the press of the pair together, which it
// often does not while a reload keeps the message loop busy; the form that gets the repeats may
// also be a new one. So the program keeps its own record, for the whole run.
#include <QHash>
#include <QtGlobal>

class KeyRepeats {
public:
    // True when this press only repeats a key still held down. time is the window system's
    // event time in milliseconds (0 when unknown).
    bool isRepeat(int key, quint64 time, bool markedRepeat);
    void released(int key, quint64 time);

    // A press alone counts as a repeat only this soon after the last one: the window system
    // repeats a held key many times a second, while the release of a real press can be lost
    // when that press's form is replaced (F5), and the next real press must still count.
    static constexpr quint64 kHeldMs = 100;

private:
    struct State {
        bool down = false;
        quint64 pressedAt = 0;
        quint64 releasedAt = 0;
    };
    QHash<int, State> keys_;
};

KeyRepeats& keyRepeats();
