// The right-click menu's items and the commands they run, in menu order: the one place that
// joins the menu window to its commands.
#include "menu/menu_commands.h"
#include "menu/menu_form.h"
#include "placement/timers.h"

namespace {

const MenuForm::ItemRow kItems[] = {
    {"mnuAbout", "About Kelvo Cairo widget", nullptr, &mnuAbout_Click},
    {"mnuBlank5", "-", nullptr, nullptr},
    {"mnuProgramPreferences", "Widget Preferences", nullptr, &mnuProgramPreferences_Click},
    {"mnublank1", "-", nullptr, &mnublank1_Click},
    {"mnuCoffee", "Donate a coffee with KoFi", nullptr, &mnuCoffee_Click},
    {"blank7", "", nullptr, nullptr},
    {"mnuHelpSplash", "Kelvo One-Page Help", nullptr, &mnuHelpSplash_Click},
    {"mnuOnline", "Online Help and other options", nullptr, nullptr},
    {"mnuWidgets", "See the other widgets", "mnuOnline", &mnuWidgets_Click},
    {"mnuLatest", "Download Latest Version from Github", "mnuOnline", &mnuLatest_Click},
    {"mnuSupport", "Contact Support", "mnuOnline", &mnuSupport_Click},
    {"mnuFacebook", "Chat about the widget on Facebook", "mnuOnline", &mnuFacebook_Click},
    {"mnuHelpHTM", "Open Help CHM", "mnuOnline", &mnuHelpHTM_Click},
    {"blank2", "", nullptr, nullptr},
    {"mnuAppFolder", "Reveal Widget in Windows Explorer", nullptr, &mnuAppFolder_Click},
    {"blank4", "", nullptr, nullptr},
    {"menuRestart", "Reload Widget (F5)", nullptr, &menuRestart_Click},
    {"mnuEditWidget", "Edit Widget using...", nullptr, &mnuEditWidget_Click},
    {"mnuSwitchOff", "Switch off my functions", nullptr, &mnuSwitchOff_Click},
    {"mnuTurnFunctionsOn", "Turn all functions ON", nullptr, &mnuTurnFunctionsOn_Click},
    {"mnuseparator1", "-", nullptr, nullptr},
    {"mnuLockWidget", "Lock Widget", nullptr, &mnuLockWidget_Click},
    {"mnuHideWidget", "Hide Widget", nullptr, &mnuHideWidget_Click},
    {"mnuQuit", "Close Widget", nullptr, &mnuQuit_Click},
};

} // namespace

const MenuForm::ItemRow* MenuForm::items(int* count)
{
    if (count)
        *count = int(sizeof(kItems) / sizeof(kItems[0]));
    return kItems;
}
