#pragma once
// Small helpers on Qt's own X connection, shared by the X11 services.
#include <QRegion>
#include <QVector>

#include <xcb/xcb.h>

namespace platform::x11 {

// Qt's connection; nullptr on any other platform (tests on the offscreen platform).
xcb_connection_t* connection();
xcb_atom_t atom(xcb_connection_t* c, const char* name);
// The X screen the program's windows are on (from the display name) and its root window.
int screenNumber();
xcb_window_t rootWindow(xcb_connection_t* c);
QVector<xcb_rectangle_t> rectangles(const QRegion& region);

} // namespace platform::x11
