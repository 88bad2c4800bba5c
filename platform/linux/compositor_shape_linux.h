#pragma once
// Per-pixel alpha needs a compositing manager to blend a window with what lies below it. While
// one runs (it owns the _NET_WM_CM_S<screen> selection) the windows keep their full shape; while
// none runs, each is cut to its clearly opaque pixels, since the rest would show black. The
// selection's owner is followed through XFixes events as it changes, both ways and any number of
// times, without polling.
#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>
#include <QRegion>

#include <xcb/xcb.h>

class QWidget;

namespace platform::x11 {

class CompositorShape final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit CompositorShape(xcb_connection_t* c);
    ~CompositorShape() override;

    // Remembers the window's opaque pixels (device pixels) and cuts it to them when needed.
    void setSolidRegion(QWidget* window, const QRegion& deviceRegion);
    bool compositing() const { return compositing_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void apply(QWidget* window, const QRegion& deviceRegion) const;

    xcb_connection_t* c_;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    uint8_t selectionNotify_ = 0; // the XFixes event code; 0 when the server has no XFixes
    bool compositing_ = false;
    QHash<QWidget*, QRegion> windows_;
};

} // namespace platform::x11
