#include "platform/display_session.h"

namespace platform {
namespace {

// "xcb", "xcb:option=value" and the like name the X11 platform.
bool namesX11(const QString& platform)
{
    return platform.section(QLatin1Char(':'), 0, 0).trimmed() == QLatin1String("xcb");
}

QString x11Silent(const QString& display)
{
    return QStringLiteral("cannot connect to the X11 display \"%1\" named by DISPLAY: is the X server "
                          "(or XWayland) running, and may this user connect to it?")
        .arg(display);
}

} // namespace

DisplayChoice chooseDisplay(const DisplayEnvironment& env, const std::function<bool(const QString&)>& x11Answers)
{
    const bool hasX11 = !env.display.isEmpty();
    const bool hasWayland = !env.waylandDisplay.isEmpty();

    if (!env.qpaPlatform.isEmpty()) {
        // The user chose a platform; only the X11 one can be checked here without Qt aborting.
        if (!namesX11(env.qpaPlatform))
            return {};
        if (!hasX11)
            return {
                QString(),
                QStringLiteral("QT_QPA_PLATFORM chooses X11 (\"%1\"), but DISPLAY is not set.").arg(env.qpaPlatform)};
        if (!x11Answers(env.display))
            return {QString(), x11Silent(env.display)};
        return {};
    }

    if (hasX11) {
        if (!x11Answers(env.display))
            return {QString(), x11Silent(env.display)};
        // Qt might pick the native Wayland platform, where windows cannot be placed.
        return {hasWayland ? QStringLiteral("xcb") : QString(), QString()};
    }
    if (hasWayland)
        return {QString(),
                QStringLiteral("this Wayland session offers no X11 display (DISPLAY is not set). Kelvo "
                               "places its windows at absolute positions and needs X11: enable "
                               "XWayland, or choose a platform with QT_QPA_PLATFORM.")};
    return {QString(),
            QStringLiteral("no graphical display: neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) "
                           "is set. Start kelvo from a desktop session.")};
}

} // namespace platform
