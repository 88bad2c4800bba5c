// Painting: the planet drawn from the image cache against a bare drawImage of a pre-scaled
// picture, the same at the window level (a repaint request and the paint event it brings), and
// one frame of the about panel's fade.
#include "bench_world.h"
#include "micro.h"

#include "widget/about_panel.h"
#include "widget/drawing_context.h"
#include "widget/image_list.h"
#include "widget/planet_widget.h"
#include "widget/widget_base.h"
#include "widget/widget_form.h"
#include "widget/widget_forms.h"
#include "widget/widget_windows.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace bench {
namespace {

// The picture's place and size at a zoom, as the widget puts it on its form.
QRect planetRect(double zoom)
{
    return QRect(int(std::lround(15 * zoom)), int(std::lround(27 * zoom)), int(std::lround(570 * zoom)),
                 int(std::lround(570 * zoom)));
}

QImage prescaledPlanet(const QSize& size)
{
    const QString path = testing::buildTreeProgramFolder() + QStringLiteral("/resources/images/Kelvo.png");
    return QImageReader(path)
        .read()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QStringList atZoom(double zoom) { return fullSettings({QStringLiteral("gaugeSize=") + QString::number(zoom * 100)}); }

// A window's pending repaint, painted now, as the message loop would.
void paintPending(QWidget* window) { QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest); }

// Counts the paint events a window gets: a benchmark whose request did not paint measured nothing.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window) { window->installEventFilter(this); }
    void check(benchmark::State& state) const
    {
        if (paints < state.iterations())
            state.SkipWithError("a repaint request did not paint");
    }
    qint64 paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// The floor's window: one pre-scaled picture, nothing else.
class BareWindow : public QWidget {
public:
    BareWindow(const QImage& picture, QPoint at) : picture_(picture), at_(at)
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_NoSystemBackground);
        setFixedSize(1200, 1200);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(at_, picture_);
    }

private:
    QImage picture_;
    QPoint at_;
};

void planetDraw(benchmark::State& state, double zoom)
{
    World world(atZoom(zoom));
    QImage target(1200, 1200, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    for (auto _ : state) {
        QPainter p(&target);
        PaintRecord record;
        DrawingContext cc(p, sharedImageList(), &record, QRectF(0, 0, 1000, 1000));
        planetWidget()->Draw(cc, 1000, 1000, planetWidget()->opacity());
    }
}

void bareDraw(benchmark::State& state, double zoom)
{
    const QRect r = planetRect(zoom);
    const QImage picture = prescaledPlanet(r.size());
    QImage target(1200, 1200, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    for (auto _ : state) {
        QPainter p(&target);
        p.drawImage(r.topLeft(), picture);
    }
}

void planetRepaint(benchmark::State& state, double zoom)
{
    World world(atZoom(zoom));
    WidgetForm* form = world.planetForm();
    const PaintCounter counter(form);
    for (auto _ : state) {
        planetWidget()->Widget()->Refresh();
        paintPending(form);
    }
    counter.check(state);
}

void bareRepaint(benchmark::State& state, double zoom)
{
    const QRect r = planetRect(zoom);
    BareWindow window(prescaledPlanet(r.size()), r.topLeft());
    window.show();
    World::settle();
    const PaintCounter counter(&window);
    for (auto _ : state) {
        window.update(r);
        paintPending(&window);
    }
    counter.check(state);
}

// One tick of the fade-in and the paint it asks for (text included), half-way through the fade.
void aboutFadeFrame(benchmark::State& state)
{
    World world;
    aboutClickEvent();
    aboutWidget()->fadeInTimer()->stop();
    World::settle();
    WidgetForm* form = world.aboutForm();
    const PaintCounter counter(form);
    for (auto _ : state) {
        aboutWidget()->setOpacity(0.5);
        aboutWidget()->fadeInStep();
        paintPending(form);
    }
    counter.check(state);
}

} // namespace

std::vector<Micro> paintBenchmarks()
{
    std::vector<Micro> list;
    for (double zoom : {0.25, 1.2}) {
        const std::string z = zoom == 0.25 ? "0.25" : "1.2";
        list.push_back({"planet_draw/" + z, [zoom](benchmark::State& s) { planetDraw(s, zoom); }});
        list.push_back({"bare_draw/" + z, [zoom](benchmark::State& s) { bareDraw(s, zoom); }});
        list.push_back({"planet_repaint/" + z, [zoom](benchmark::State& s) { planetRepaint(s, zoom); }});
        list.push_back({"bare_repaint/" + z, [zoom](benchmark::State& s) { bareRepaint(s, zoom); }});
    }
    list.push_back({"about_fade_frame", aboutFadeFrame});
    return list;
}

} // namespace bench
