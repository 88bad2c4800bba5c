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
