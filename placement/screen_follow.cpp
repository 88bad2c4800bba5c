// The rotation timer's tick lives beside the placement it runs: the timers sit below placement,
// which asks them whether a hide is counting its minutes.
#include "base/screen_model.h"
#include "placement/placement.h"
#include "placement/widget_timers.h"
#include "platform/platform.h"

// Follows the screen: re-placed only when the pixel size or the set of monitors changed. The twips
// factors stay as measured at start.
void WidgetTimers::followScreen()
{
    const QSize size = platform::screen().size();
    screenModel().height = size.height();
    screenModel().width = size.width();
    // A monitor unplugged (or the primary one changed) may leave the widget where nothing shows it.
    const QList<QRect> monitors = platform::screen().monitors();
    const bool monitorsChanged = monitors != monitors_;
    monitors_ = monitors;
    if (screenModel().oldHeight != screenModel().height || screenModel().oldWidth != screenModel().width
        || monitorsChanged) {
        mainScreen();
        screenModel().oldHeight = screenModel().height;
        screenModel().oldWidth = screenModel().width;
    }
}
