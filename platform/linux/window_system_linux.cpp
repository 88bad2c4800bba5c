#include "platform/system_services.h"

#include <QGuiApplication>
#include <QVector>
#include <QWidget>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace platform::system {
namespace {

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t a = reply->atom;
    free(reply);
    return a;
}

// Adds or removes _NET_WM_STATE entries: through the window manager while the window is mapped,
// and in the property itself before it is mapped (the manager reads it when it maps the window).
void setNetWmState(QWidget* window, bool on, const char* first, const char* second)
{
    xcb_connection_t* c = x11Connection();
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
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_send_event(c, 0, root,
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
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, netWmState, XCB_ATOM_ATOM, 32,
                            uint32_t(atoms.size()), atoms.constData());
    }
    xcb_flush(c);
}

QVector<xcb_rectangle_t> rectangles(const QRegion& region)
{
    QVector<xcb_rectangle_t> rects;
    rects.reserve(region.rectCount());
    for (const QRect& r : region)
        rects.append({int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
    return rects;
}

// A compositing manager owns the _NET_WM_CM_S<screen> selection while it runs (desktops use
// X screen 0; several X screens are not multi-monitor setups any more).
bool compositing(xcb_connection_t* c)
{
    const xcb_atom_t selection = atom(c, "_NET_WM_CM_S0");
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    free(reply);
    return owned;
}

class X11WindowSystem final : public WindowSystem {
public:
    void setTaskbarButton(QWidget* window, bool shown) override
    {
        setNetWmState(window, !shown, "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER");
    }

    void setInputRegion(QWidget* window, const QRegion& region) override
    {
        xcb_connection_t* c = x11Connection();
        if (!c || !window)
            return;
        const QVector<xcb_rectangle_t> rects = rectangles(region);
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                             xcb_window_t(window->winId()), 0, 0, uint32_t(rects.size()), rects.constData());
        xcb_flush(c);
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
        default:
            break;
        }
    }

    void bringToFront(QWidget* window) override
    {
        if (window)
            window->raise();
    }

    void setSolidRegion(QWidget* window, const QRegion& region) override
    {
        xcb_connection_t* c = x11Connection();
        // With a compositing manager the alpha channel blends; the window keeps its full shape.
        if (!c || !window || compositing(c))
            return;
        // Without one, transparent pixels would show black and faint ones dark: the window is
        // cut to its clearly opaque pixels.
        const QVector<xcb_rectangle_t> rects = rectangles(region);
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED,
                             xcb_window_t(window->winId()), 0, 0, uint32_t(rects.size()), rects.constData());
        xcb_flush(c);
    }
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
    if (x11Connection())
        return std::make_unique<X11WindowSystem>();
    return std::make_unique<PlainWindowSystem>();
}

} // namespace platform::system
