#pragma once
// The panels' help balloons, the about text's scroll-bar cover, the link label's hover colours and
// the window's popup menu (with the theme items).
class QWidget;

// Wires the window's panels and controls once its controls exist.
void installPrefsHelpBalloons(QWidget* prefsWindow);
