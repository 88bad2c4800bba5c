/*
 * Switches windows between their full rectangle and a cut to their opaque pixels, depending on
 * whether the compositing selection of this screen has an owner. The constructor subscribes to
 * owner changes and then reads the present state. setSolidRegion() stores a window's region and
 * applies it at once; when nativeEventFilter() sees the state flip, it replays the stored regions
 * through apply().
 */
#include "platform/linux/compositor_shape_linux.h"

#include "platform/linux/x11.h"

#include <QCoreApplication>
#include <QWidget>

#include <xcb/shape.h>
#include <xcb/xfixes.h>

#include <cstdlib>

namespace platform::x11 {
namespace {

// Waits for the server's answer. A failed request gives a null reply and counts as not owned; the
// reply is the caller's to free.
bool selectionOwned(xcb_connection_t* c, xcb_atom_t selection)
{
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    free(reply);
    return owned;
}

} // namespace

CompositorShape::CompositorShape(xcb_connection_t* c) : c_(c)
{
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber());
    selection_ = atom(c_, name.constData());
    if (selection_ == XCB_ATOM_NONE)
        return;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &xcb_xfixes_id);
    if (ext && ext->present) {
        // XFixes wants the client's version announced before its other requests; the answer itself
        // is not needed.
        free(xcb_xfixes_query_version_reply(c_, xcb_xfixes_query_version(c_, 1, 0), nullptr));
        const uint32_t mask = XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE;
        xcb_xfixes_select_selection_input(c_, rootWindow(c_), selection_, mask);
        selectionNotify_ = uint8_t(ext->first_event + XCB_XFIXES_SELECTION_NOTIFY);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    // Asked after the events are selected, so that no change falls between the two.
    compositing_ = selectionOwned(c_, selection_);
}

CompositorShape::~CompositorShape()
{
    // A non-zero code means the filter was installed; the application object may be gone before
    // this one.
    if (selectionNotify_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void CompositorShape::setSolidRegion(QWidget* window, const QRegion& deviceRegion)
{
    if (!window)
        return;
    // Checked before the insert, so repeated calls connect once. A destroyed window must leave the
    // hash, or the next flip would use a dangling pointer.
    if (!windows_.contains(window))
        connect(window, &QObject::destroyed, this, [this, window] { windows_.remove(window); });
    windows_.insert(window, deviceRegion);
    apply(window, deviceRegion);
}

void CompositorShape::apply(QWidget* window, const QRegion& deviceRegion) const
{
    const auto win = xcb_window_t(window->winId());
    if (compositing_) {
        // No mask: the window's own rectangle, blended by the compositor.
        xcb_shape_mask(c_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, win, 0, 0, XCB_NONE);
    } else {
        const QVector<xcb_rectangle_t> rects = rectangles(deviceRegion);
        xcb_shape_rectangles(c_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, win, 0, 0,
                             uint32_t(rects.size()), rects.constData());
    }
    xcb_flush(c_);
}

bool CompositorShape::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!selectionNotify_ || eventType != "xcb_generic_event_t")
        return false;
    const auto* ev = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client: 0xD7 & 0x7f gives 0x57.
    if ((ev->response_type & 0x7f) != selectionNotify_)
        return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(ev);
    if (notify->selection != selection_)
        return false;
    const bool now = notify->owner != XCB_WINDOW_NONE;
    // One owner directly replacing another is no flip, so nothing is reshaped.
    if (now != compositing_) {
        compositing_ = now;
        for (auto it = windows_.cbegin(); it != windows_.cend(); ++it) {
            apply(it.key(), it.value());
            // What the window showed was either cut away or never blended: all of it anew.
            it.key()->update();
        }
    }
    return false; // Qt follows the compositor too
}

} // namespace platform::x11
