#include "menu/menu_commands.h"

#include "app/globals.h"
#include "menu/lifecycle.h"
#include "widget/about_panel.h"
#include "widget/widget_forms.h"

void mnuAbout_Click() { aboutClickEvent(); }
void mnuProgramPreferences_Click() { makeProgramPreferencesAvailable(); }
void mnuCoffee_Click() { mnuCoffee_ClickEvent(); }
void mnuHelpSplash_Click() {}
void mnuWidgets_Click() {}
void mnuLatest_Click() {}
void mnuSupport_Click() { mnuSupport_ClickEvent(); }
void mnuFacebook_Click() {}
void mnuHelpHTM_Click() {}
void mnuAppFolder_Click() {}
void menuRestart_Click() { reloadWidget(); }
void mnuEditWidget_Click() {}
void mnuSwitchOff_Click() {}
void mnuTurnFunctionsOn_Click() {}
void mnuLockWidget_Click() {}
void mnuQuit_Click() { fMain()->Form_Unload(); }
void mnublank1_Click() {}
void mnuCoffee_ClickEvent() {}
void mnuSupport_ClickEvent() {}
void makeProgramPreferencesAvailable() {}
