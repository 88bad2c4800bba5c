#pragma once
// The commands of the right-click menu, some shared with the preferences window.
void showAbout();
void showPreferences();
void openDonatePage();
void showHelpWindow();
void openOtherWidgetsPage();
void openLatestVersionPage();
void contactSupport();
void openFacebookPage();
void openHelpPage();
void revealProgramFolder();
void reloadFromMenu();
void editWidget();
void switchFunctionsOff();
void switchFunctionsOn();
void toggleLock();
void quitWidget();
void doNothing();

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
