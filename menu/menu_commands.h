#pragma once
// The commands of the right-click menu, some shared with the preferences window.
void mnuAbout_Click();
void mnuProgramPreferences_Click();
void mnuCoffee_Click();
void mnuHelpSplash_Click();
void mnuWidgets_Click();
void mnuLatest_Click();
void mnuSupport_Click();
void mnuFacebook_Click();
void mnuHelpHTM_Click();
void mnuAppFolder_Click();
void menuRestart_Click();
void mnuEditWidget_Click();
void mnuSwitchOff_Click();
void mnuTurnFunctionsOn_Click();
void mnuLockWidget_Click();
void mnuQuit_Click();
void mnublank1_Click();

void mnuCoffee_ClickEvent();
void mnuSupport_ClickEvent();
// Brings the preferences window up beside the widget.
void makeProgramPreferencesAvailable();

// Where the preferences window goes, in twips, once it has its stored or centred place: a window
// at Left 0 stands 200 twips left of the widget when it would not fit on its right, and nothing
// goes above or left of the screen. The widget's Left and width are in pixels.
struct TwipsPosition {
    double left;
    double top;
};
TwipsPosition prefsPositionBesideWidget(TwipsPosition window, double windowWidth, double widgetLeft,
                                        double widgetWidth);
