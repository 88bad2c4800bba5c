#include "platform/system_services.h"

#include "platform/linux/compositor_shape_linux.h"
#include "platform/linux/x11.h"

#include <QElapsedTimer>
#include <QThread>
#include <QVector>
#include <QWidget>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>

namespace platform::system {
namespace {

using x11::atom;

// Adds or removes _NET_WM_STATE entries: through the window manager while the window is mapped,
// and in the property itself before it is mapped (the manager reads it when it maps the window).
void setNetWmState(QWidget* window, bool on, const char* first, const char* second)
{
    xcb_connection_t* c = x11::connection();
    if (!c || !window)
        return;
    const xcb_window_t win = xcb_window_t(window->winId());
    const xcb_atom_t netWmState = atom(c, "_NET_WM_STATE");
    const xcb_atom_t a1 = atom(c, first);
    const xcb_atom_t a2 = second ? atom(c, second) : xcb_atom_t(XCB_ATOM_NONE);

    if (window->isVisible()) {
        xcb_client_message_event_t ev = {};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = win;
        ev.type = netWmState;
        ev.data.data32[0] = on ? 1 : 0;
        ev.data.data32[1] = a1;
        ev.data.data32[2] = a2;
        ev.data.data32[3] = 1; // a normal application
        xcb_send_event(c, 0, x11::rootWindow(c),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&ev));
    } else {
        QVector<xcb_atom_t> atoms;
        xcb_get_property_cookie_t ck = xcb_get_property(c, 0, win, netWmState, XCB_ATOM_ATOM, 0, 64);
        if (xcb_get_property_reply_t* r = xcb_get_property_reply(c, ck, nullptr)) {
            const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
            const int n = xcb_get_property_value_length(r) / int(sizeof(xcb_atom_t));
            for (int i = 0; i < n; ++i)
                if (data[i] != a1 && data[i] != a2)
                    atoms.append(data[i]);
            free(r);
        }
        if (on) {
            atoms.append(a1);
            if (a2 != XCB_ATOM_NONE)
                atoms.append(a2);
        }
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, netWmState, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                            atoms.constData());
    }
    xcb_flush(c);
}

// _NET_FRAME_EXTENTS of a window (left, right, top, bottom, device pixels); false when not set.
bool frameExtents(xcb_connection_t* c, xcb_window_t win, xcb_atom_t property, uint32_t out[4])
{
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, win, property, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    const bool found = r && r->format == 32 && xcb_get_property_value_length(r) == 16;
    if (found)
        std::copy_n(static_cast<const uint32_t*>(xcb_get_property_value(r)), 4, out);
    free(r);
    return found;
}

bool windowManagerSupports(xcb_connection_t* c, xcb_atom_t feature)
{
    const xcb_atom_t supported = atom(c, "_NET_SUPPORTED");
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, x11::rootWindow(c), supported, XCB_ATOM_ATOM, 0, 1024), nullptr);
    bool found = false;
    if (r) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        const int n = xcb_get_property_value_length(r) / int(sizeof(xcb_atom_t));
        found = std::find(atoms, atoms + n, feature) != atoms + n;
    }
    free(r);
    return found;
}

class X11WindowSystem final : public WindowSystem {
public:
    explicit X11WindowSystem(xcb_connection_t* c) : c_(c), shape_(c) {}

    void setTaskbarButton(QWidget* window, bool shown) override
    {
        setNetWmState(window, !shown, "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER");
    }

    void setInputRegion(QWidget* window, const QRegion& deviceRegion) override
    {
        if (!window)
            return;
        const QVector<xcb_rectangle_t> rects = x11::rectangles(deviceRegion);
        xcb_shape_rectangles(c_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                             xcb_window_t(window->winId()), 0, 0, uint32_t(rects.size()), rects.constData());
        xcb_flush(c_);
    }

    void setWindowLevel(QWidget* window, int level) override
    {
        if (!window)
            return;
        switch (level) {
        case 0:
            setNetWmState(window, false, "_NET_WM_STATE_ABOVE", nullptr);
            setNetWmState(window, true, "_NET_WM_STATE_BELOW", nullptr);
            break;
        case 1:
            // Raise within the current layer: a window kept above stays above.
            setNetWmState(window, false, "_NET_WM_STATE_BELOW", nullptr);
            bringToFront(window);
            break;
        case 2:
            setNetWmState(window, false, "_NET_WM_STATE_BELOW", nullptr);
            setNetWmState(window, true, "_NET_WM_STATE_ABOVE", nullptr);
            break;
        default: break;
        }
    }

    void bringToFront(QWidget* window) override
    {
        if (window)
            window->raise();
    }

    void setSolidRegion(QWidget* window, const QRegion& deviceRegion) override
    {
        shape_.setSolidRegion(window, deviceRegion);
    }

    std::optional<QMargins> frameMargins(const QWidget* window) override
    {
        if (!window || !window->isWindow())
            return std::nullopt;
        const xcb_atom_t extents = atom(c_, "_NET_FRAME_EXTENTS");
        uint32_t e[4] = {0, 0, 0, 0};
        // The window's own figures count once the window manager has mapped it; before (a hidden
        // window, or one just shown) they are none, or zeros left from its last withdrawal.
        const auto win = xcb_window_t(window->winId());
        const bool found = !window->isVisible() ? standInExtents(win, extents, e)
                                                : viewable(win) && frameExtents(c_, win, extents, e);
        if (!found)
            return std::nullopt;
        const qreal ratio = window->devicePixelRatioF();
        auto logical = [ratio](uint32_t v) { return int(std::lround(v / ratio)); };
        return QMargins(logical(e[0]), logical(e[2]), logical(e[1]), logical(e[3]));
    }

    std::optional<QPoint> windowPosition(const QWidget* window) override
    {
        if (!window || !window->isWindow() || !window->isVisible())
            return std::nullopt;
        const auto win = xcb_window_t(window->winId());
        xcb_translate_coordinates_reply_t* r =
            xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, win, x11::rootWindow(c_), 0, 0), nullptr);
        if (!r)
            return std::nullopt;
        const qreal ratio = window->devicePixelRatioF();
        const QPoint at(int(std::lround(r->dst_x / ratio)), int(std::lround(r->dst_y / ratio)));
        free(r);
        return at;
    }

private:
    bool viewable(xcb_window_t win)
    {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, win), nullptr);
        const bool mapped = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        free(a);
        return mapped;
    }

    void copyProperty(xcb_window_t from, xcb_window_t to, xcb_atom_t property)
    {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, from, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
        if (r && r->type != XCB_ATOM_NONE)
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, to, property, r->type, r->format,
                                uint32_t(xcb_get_property_value_length(r) / (r->format / 8)),
                                xcb_get_property_value(r));
        free(r);
    }

    // What the window manager will draw around a window not mapped yet, asked for a stand-in with
    // the same hints (kind of window, decorations, fixed size): window managers place a window
    // they are asked about inside a frame of their own for a moment, which the program's own
    // window must not go through. They answer within milliseconds.
    bool standInExtents(xcb_window_t window, xcb_atom_t extents, uint32_t out[4])
    {
        if (standInMisses_ >= kStandInMissesToGiveUp
            || !windowManagerSupports(c_, atom(c_, "_NET_REQUEST_FRAME_EXTENTS")))
            return false;
        const xcb_window_t root = x11::rootWindow(c_);
        const xcb_window_t standIn = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, standIn, root, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        for (const char* hint : {"WM_NORMAL_HINTS", "_MOTIF_WM_HINTS", "_NET_WM_WINDOW_TYPE"})
            copyProperty(window, standIn, atom(c_, hint));
        xcb_client_message_event_t ev = {};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = standIn;
        ev.type = atom(c_, "_NET_REQUEST_FRAME_EXTENTS");
        xcb_send_event(c_, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&ev));
        xcb_flush(c_);
        bool found = false;
        QElapsedTimer waited;
        waited.start();
        while (!(found = frameExtents(c_, standIn, extents, out)) && waited.elapsed() < 300)
            QThread::msleep(2);
        xcb_destroy_window(c_, standIn);
        xcb_flush(c_);
        // A window manager that never answers is not asked again; one slow to answer once (busy
        // starting, or on a loaded machine) is asked the next time.
        standInMisses_ = found ? 0 : standInMisses_ + 1;
        return found;
    }

    xcb_connection_t* c_;
    x11::CompositorShape shape_;
    static constexpr int kStandInMissesToGiveUp = 3;
    int standInMisses_ = 0; // requests in a row left unanswered
};

// Platforms without X11 (tests on the offscreen platform): Qt's own means where there are any.
class PlainWindowSystem final : public WindowSystem {
public:
    void setTaskbarButton(QWidget*, bool) override {}
    void setInputRegion(QWidget*, const QRegion&) override {}
    // There is no stacking to change without a window system.
    void setWindowLevel(QWidget*, int) override {}
    void bringToFront(QWidget*) override {}
};

} // namespace

std::unique_ptr<WindowSystem> makeWindowSystem()
{
    if (xcb_connection_t* c = x11::connection())
        return std::make_unique<X11WindowSystem>(c);
    return std::make_unique<PlainWindowSystem>();
}

} // namespace platform::system
