#pragma once
// The ordinary windows (preferences, help) keep their places as the top-left corner of their
// frame, the title bar and borders the window manager draws, while Qt places the client area
// inside it. This is the one place that converts between the two, and that keeps a title bar
// on the screen.
#include <QMargins>
#include <QPoint>
#include <QRect>

#include <functional>

class QWidget;

// The frame around the window's client area, logical pixels: as the window manager has it, or
// for a window not shown yet, as it will draw it.
QMargins frameMargins(const QWidget* window);
// The window with its frame, in screen pixels.
QRect outerGeometry(const QWidget* window);
// Puts the frame's top-left corner at the point, moved only as far as needed for the window to
// stand on the screen with its title bar (the whole window where it fits). A frame that turns
// out other than expected when the window manager draws it is corrected then.
void placeOuter(QWidget* window, const QPoint& outerTopLeft);
// Where a window's frame goes for a given size of window and frame: a place that depends on the
// size (a centred window) is worked out again when the frame turns out other than expected.
using OuterPlace = std::function<QPoint(const QSize& outer)>;
void placeOuter(QWidget* window, const OuterPlace& place);
