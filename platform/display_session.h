#pragma once
// Choosing the windowing platform before the application object exists. The widget places its
// windows at absolute positions, which only X11 allows, so a Wayland session runs it on XWayland.
#include <QString>
#include <functional>

namespace platform {

struct DisplayEnvironment {
    QString display;        // DISPLAY
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString qpaPlatform;    // QT_QPA_PLATFORM, the user's own choice when set
};

struct DisplayChoice {
    QString platform; // value to give QT_QPA_PLATFORM; empty: leave it as it is
    QString problem;  // what is missing; empty when the program can start
};

// The rule itself. x11Answers says whether an X server answers on the given display name.
DisplayChoice chooseDisplay(const DisplayEnvironment& env, const std::function<bool(const QString&)>& x11Answers);

// Applies the system's rule to this process. Returns what is missing, or an empty text when the
// application object can be created.
QString prepareDisplay();

} // namespace platform
