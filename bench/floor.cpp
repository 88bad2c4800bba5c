// The floor: a bare Qt program that shows what Qt alone costs for the widget's job. One frameless
// translucent 1200 x 1200 window paints the planet picture pre-scaled to the widget's default size
// (zoom 0.25) at the widget's place in it, and only the drawn pixels take the mouse, as on the
// widget. Nothing else: no settings, no menu, no timers.
//
//   floor [--image PATH]    (default: resources/images/Kelvo.png of the build tree)
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegion>
#include <QVector>
#include <QWidget>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The widget's default zoom and the picture's place and size in its unscaled units.
constexpr double kZoom = 0.25;
constexpr double kLeft = 15, kTop = 27, kSide = 570;

xcb_connection_t* x11()
{
    auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return native ? native->connection() : nullptr;
}

// A compositing manager blends the alpha channel; without one the window is cut to its shape.
bool compositing(xcb_connection_t* c)
{
    static const char name[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (!a)
        return false;
    xcb_get_selection_owner_reply_t* o = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, a->atom), nullptr);
    const bool owned = o && o->owner != XCB_WINDOW_NONE;
    free(o);
    free(a);
    return owned;
}

void setShape(QWidget* window, const QRegion& region)
{
    xcb_connection_t* c = x11();
    if (!c)
        return;
    QVector<xcb_rectangle_t> rects;
    for (const QRect& r : region)
        rects.append({int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
    const auto win = xcb_window_t(window->winId());
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, win, 0, 0,
                         uint32_t(rects.size()), rects.constData());
    if (!compositing(c))
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, win, 0, 0,
                             uint32_t(rects.size()), rects.constData());
    xcb_flush(c);
}

// The pixels with any alpha at all.
QRegion drawnPixels(const QImage& img, QPoint at)
{
    QRegion region;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int x = 0;
        while (x < img.width()) {
            while (x < img.width() && qAlpha(line[x]) == 0)
                ++x;
            const int start = x;
            while (x < img.width() && qAlpha(line[x]) != 0)
                ++x;
            if (x > start)
                region += QRect(at.x() + start, at.y() + y, x - start, 1);
        }
    }
    return region;
}

class FloorWindow : public QWidget {
public:
    explicit FloorWindow(const QImage& picture) : picture_(picture)
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_NoSystemBackground);
        setWindowTitle(QStringLiteral("floor"));
        setFixedSize(1200, 1200);
        winId();
        setShape(this, QRegion()); // nothing drawn yet: no clicks
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QRect target(int(std::lround(kLeft * kZoom)), int(std::lround(kTop * kZoom)),
                           int(std::lround(kSide * kZoom)), int(std::lround(kSide * kZoom)));
        if (scaled_.size() != target.size())
            scaled_ = picture_.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPainter p(this);
        p.drawImage(target.topLeft(), scaled_);
        if (!shaped_) {
            setShape(this, drawnPixels(scaled_, target.topLeft()));
            shaped_ = true;
        }
    }

private:
    QImage picture_;
    QImage scaled_;
    bool shaped_ = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QString path;
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--image") == 0)
            path = QString::fromLocal8Bit(argv[i + 1]);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    if (path.isEmpty())
        path = QCoreApplication::applicationDirPath() + QStringLiteral("/../resources/images/Kelvo.png");
    const QImage picture = QImageReader(path).read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) {
        std::fprintf(stderr, "floor: cannot read %s\n", qPrintable(QDir::toNativeSeparators(path)));
        return 1;
    }
    FloorWindow window(picture);
    window.move(0, 0);
    window.show();
    return app.exec();
}
