#pragma once
// The panels' help balloons, the about text's scroll-bar cover, the link label's hover colours and
// the window's popup menu (with the theme items).
#include <QString>

class QPoint;
class QWidget;

// Wires the window's panels and controls once its controls exist; a second call does nothing.
void installPrefsHelpBalloons(QWidget* prefsWindow);

// The mouse handlers by control name; the window's own are named "planetPrefs" (Form_MouseMove,
// Form_MouseDown). button is 1 left, 2 right, 4 middle.
void mouseOverControl(QWidget* prefsWindow, const QString& control);
void mousePressedOnControl(QWidget* prefsWindow, const QString& control, int button, const QPoint& globalPos);

// The help balloon of a control: which setting must be "1", and its title and text.
struct PanelBalloon {
    const char* control;
    const char* gate; // "enableTooltips" or "enableBalloonTooltips"
    const char* title;
    const char* text;
};
const PanelBalloon* panelBalloons(int* count);
