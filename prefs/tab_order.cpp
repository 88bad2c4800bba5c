#include "prefs/tab_order.h"

#include "prefs/control_kinds.h"

#include <QWidget>

namespace {

// Every control the keyboard reaches, in the order Tab visits them. Only one panel is shown at a
// time, so the panels' runs follow each other here as the tabs do.
const char* const kTabOrder[] = {
    "prefsTabBar",
    // General
    "chkGenStartup",
    "chkGaugeFunctions",
    // Configuration
    "sliGaugeSize",
    "cmbScrollWheelDirection",
    "chkEnableTooltips",
    "chkEnableBalloonTooltips",
    "chkShowTaskbar",
    // Fonts
    "txtPrefsFont",
    "btnPrefsFont",
    "txtPrefsFontSize",
    "txtPrefsFontCurrentSize",
    // Sounds
    "chkEnableSounds",
    // Position
    "cmbAspectHidden",
    "cmbWidgetPosition",
    "cmbWidgetLandscape",
    "cmbWidgetPortrait",
    "chkPreventDragging",
    "txtLandscapeHoffset",
    "txtLandscapeVoffset",
    "txtPortraitHoffset",
    "txtPortraitYoffset",
    // Development
    "cmbDebug",
    "txtDblClickCommand",
    "txtOpenFile",
    "btnOpenFile",
    "txtDefaultEditor",
    "btnDefaultEditor",
    "lblGitHub",
    // Window
    "cmbWindowLevel",
    "sliOpacity",
    "chkIgnoreMouse",
    "chkWidgetHidden",
    "cmbHidingTime",
    // About
    "btnDonate",
    "btnFacebook",
    "btnUpdate",
    "btnAboutDebugInfo",
    "txtAboutText",
    // Under the panels
    "btnHelp",
    "chkEnableResizing",
    "btnSave",
    "btnCancel",
};

} // namespace

void applyPrefsTabOrder(QWidget* prefsWindow)
{
    QWidget* previous = nullptr;
    for (const char* name : kTabOrder) {
        QWidget* w = prefsControl(prefsWindow, QLatin1String(name));
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}
