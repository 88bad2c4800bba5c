// The settings file: one key written against a plain QSaveFile write of the same bytes, every key
// read against a plain read of the file, and a Ctrl+wheel step from the event to the written key.
#include "bench_world.h"
#include "micro.h"

#include "settings/deferred_writes.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "widget/planet_widget.h"
#include "widget/widget_forms.h"
#include "widget/widget_windows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QWheelEvent>

#include <cmath>

namespace bench {
namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void settingsWrite(benchmark::State& state)
{
    World world(fullSettings(), false);
    // Two values in turn: writing the value the file holds leaves the file alone.
    const QString sizes[] = {QStringLiteral("25"), QStringLiteral("26")};
    int turn = 0;
    for (auto _ : state) {
        widgetSettings().gaugeSize = sizes[turn ^= 1];
        writeSetting("gaugeSize");
    }
}

void plainSaveFile(benchmark::State& state)
{
    World world(fullSettings(), false);
    const QString path = world.env.settingsFile();
    const QByteArray bytes = fileBytes(path);
    for (auto _ : state) {
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            state.SkipWithError("cannot write the file");
    }
}

void readAllKeys(benchmark::State& state)
{
    World world(fullSettings(), false);
    for (auto _ : state)
        readSettingsFile(settingsLocation().section, settingsLocation().file);
}

void plainRead(benchmark::State& state)
{
    World world(fullSettings(), false);
    const QString path = world.env.settingsFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(fileBytes(path));
}

// One Ctrl+wheel line on the planet: zoom, repaint and click shape, timed up to the painted frame;
// then the settings write that follows the frame in the same turn of the event loop, timed on its
// own and reported as the counter "write" (seconds per step). The wheel starts at gaugeSize start
// and goes steps lines one way before it turns: 1 stays on two sizes the cache holds, 12 makes
// every size a new one.
void wheelStep(benchmark::State& state, int start, int steps)
{
    World world(fullSettings({QStringLiteral("gaugeSize=") + QString::number(start)}));
    WidgetForm* form = world.planetForm();
    const QPointF local(300, 300);
    const QPointF global = local + QPointF(form->Left(), form->Top());
    const double first = planetWidget()->Zoom();
    bool resized = false;
    bool written = true;
    double writeSeconds = 0;
    int position = 0;
    int direction = 1;
    for (auto _ : state) {
        if (position + direction > steps || position + direction < 0)
            direction = -direction;
        position += direction;
        QWheelEvent wheel(local, global, QPoint(), QPoint(0, -120 * direction), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(form, &wheel);
        QCoreApplication::sendPostedEvents(form, QEvent::UpdateRequest);
        state.PauseTiming();
        QElapsedTimer write;
        write.start();
        QCoreApplication::sendPostedEvents(); // what is left of the turn: the write
        writeSeconds += write.nsecsElapsed() * 1e-9;
        written = written && !settingsWritePending()
            && world.env.fileValue(QStringLiteral("gaugeSize")) == widgetSettings().gaugeSize;
        state.ResumeTiming();
        resized = resized || planetWidget()->Zoom() != first;
    }
    state.counters["write"] = benchmark::Counter(writeSeconds, benchmark::Counter::kAvgIterations);
    if (!resized)
        state.SkipWithError("the wheel did not resize the widget");
    else if (!written)
        state.SkipWithError("the size was not written after the frame");
}

// What a bare Qt window does for a new size, the floor's way: the picture smoothly scaled from the
// file's pixels to the new size and drawn, over the same sizes as wheelStep's new ones.
void floorRescale(benchmark::State& state, int start, int steps)
{
    const QImage picture =
        QImageReader(testing::buildTreeProgramFolder() + QStringLiteral("/resources/images/Kelvo.png"))
            .read()
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage target(1200, 1200, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    int position = 0;
    int direction = 1;
    for (auto _ : state) {
        if (position + direction > steps || position + direction < 0)
            direction = -direction;
        position += direction;
        const int side = int(std::lround(570 * (start + 2 * position) / 100.0));
        const QImage scaled = picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPainter p(&target);
        p.drawImage(QPoint(4, 7), scaled);
    }
}

} // namespace

std::vector<Micro> settingsBenchmarks()
{
    return {
        {"settings_write", settingsWrite},
        {"qsavefile_write", plainSaveFile},
        {"read_all_keys", readAllKeys},
        {"qfile_read", plainRead},
        {"wheel_step/cached", [](benchmark::State& s) { wheelStep(s, 50, 1); }},
        {"wheel_step/new_size", [](benchmark::State& s) { wheelStep(s, 50, 12); }},
    };
}

std::vector<Micro> wheelBenchmarks()
{
    // Small, middle and large sizes: gaugeSize 5 to 29, 50 to 74 and 96 to 120 for new sizes.
    std::vector<Micro> list;
    for (int start : {5, 50, 96}) {
        const std::string z = std::to_string(start);
        list.push_back({"wheel_zoom/new/" + z, [start](benchmark::State& s) { wheelStep(s, start, 12); }});
        list.push_back({"wheel_zoom/cached/" + z, [start](benchmark::State& s) { wheelStep(s, start, 1); }});
        list.push_back({"wheel_zoom/floor/" + z, [start](benchmark::State& s) { floorRescale(s, start, 12); }});
    }
    return list;
}

} // namespace bench
