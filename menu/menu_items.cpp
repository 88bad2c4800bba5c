// The right-click menu's items and the commands they run, in menu order: the one place that
// joins the menu window to its commands.
#include "menu/menu_commands.h"
#include "menu/menu_window.h"
#include "placement/timers.h"

namespace {

// A submenu's row must stand before the rows that name it as parent: the menu window builds from
// top to bottom, and a parent not yet built sends the item to the main menu. The names are the
// keys by which items are looked up later. The rows mnuSwitchOff, mnuTurnFunctionsOn and
// mnuLockWidget must exist, because the constructor makes them checkable without testing for null.
// A command on a separator row is not connected.
const MenuWindow::ItemRow kItems[] = {
    {"mnuAbout", "About Kelvo Cairo widget", nullptr, &showAbout},
    {"mnuBlank5", "-", nullptr, nullptr},
    {"mnuProgramPreferences", "Widget Preferences", nullptr, &showPreferences},
    {"mnublank1", "-", nullptr, &doNothing},
    {"mnuCoffee", "Donate a coffee with KoFi", nullptr, &openDonatePage},
    {"blank7", "", nullptr, nullptr},
    {"mnuHelpSplash", "Kelvo One-Page Help", nullptr, &showHelpWindow},
    {"mnuOnline", "Online Help and other options", nullptr, nullptr},
    {"mnuWidgets", "See the other widgets", "mnuOnline", &openOtherWidgetsPage},
    {"mnuLatest", "Download Latest Version from Github", "mnuOnline", &openLatestVersionPage},
    {"mnuSupport", "Contact Support", "mnuOnline", &contactSupport},
    {"mnuFacebook", "Chat about the widget on Facebook", "mnuOnline", &openFacebookPage},
    {"mnuHelpHTM", "Open Help CHM", "mnuOnline", &openHelpPage},
    {"blank2", "", nullptr, nullptr},
    {"mnuAppFolder", "Reveal Widget in Windows Explorer", nullptr, &revealProgramFolder},
    {"blank4", "", nullptr, nullptr},
    {"menuRestart", "Reload Widget (F5)", nullptr, &reloadFromMenu},
    {"mnuEditWidget", "Edit Widget using...", nullptr, &editWidget},
    {"mnuSwitchOff", "Switch off my functions", nullptr, &switchFunctionsOff},
    {"mnuTurnFunctionsOn", "Turn all functions ON", nullptr, &switchFunctionsOn},
    {"mnuseparator1", "-", nullptr, nullptr},
    {"mnuLockWidget", "Lock Widget", nullptr, &toggleLock},
    {"mnuHideWidget", "Hide Widget", nullptr, &hideWidgetForAWhile},
    {"mnuQuit", "Close Widget", nullptr, &quitWidget},
};

} // namespace

const MenuWindow::ItemRow* MenuWindow::items(int* count)
{
    // The count comes from the array itself, so a new row needs no other change here; a caller
    // that passes null gets just the table.
    if (count)
        *count = int(sizeof(kItems) / sizeof(kItems[0]));
    // The table is static, so the pointer stays valid and the caller must not free it.
    return kItems;
}
