#include "platform/display_session.h"

#include <xcb/xcb.h>

namespace platform {

QString prepareDisplay()
{
    DisplayEnvironment env;
    env.display = qEnvironmentVariable("DISPLAY");
    env.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    env.qpaPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");

    // Qt aborts when it cannot reach the display; asking first lets us say why.
    const DisplayChoice choice = chooseDisplay(env, [](const QString& display) {
        xcb_connection_t* c = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        const bool ok = c && xcb_connection_has_error(c) == 0;
        xcb_disconnect(c);
        return ok;
    });
    if (!choice.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", choice.platform.toUtf8());
    return choice.problem;
}

} // namespace platform
