#pragma once
// What the micro-benchmarks run in: the real start-up sequence in a temporary config folder with
// the message loop marked running (as the widget tests do), every dialog answered, and a window
// system that does nothing, so the work measured is the program's own.
#include <QByteArray>
#include <QStringList>

#include "support/test_support.h"

class WidgetForm;

namespace bench {

// Every key with its default, firstTimeRun=false, and the given lines in front (the first line of
// a key counts).
QStringList fullSettings(const QStringList& overrides = {});

class World {
public:
    // Writes the settings and, with start, runs the start-up sequence and paints the first frame.
    explicit World(const QStringList& settings = fullSettings(), bool start = true);
    ~World();

    testing::Environment env;

    WidgetForm* planetForm() const;
    WidgetForm* aboutForm() const;
    // Runs the events that are due (paints, deferred deletes); timers are stopped in a World.
    static void settle();
    // One reload as the menu or F5 runs it, followed by what the message loop does next.
    static void reload();
};

// Heap bytes in use (from the allocator) and the resident set (kB, from /proc).
qint64 heapInUse();
qint64 residentKb();

} // namespace bench
