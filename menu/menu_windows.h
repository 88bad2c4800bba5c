#pragma once
// The right-click menu's hidden window and the help window of the running program: each loaded on
// first use and unloaded at shutdown and reload.
#include "base/loaded_on_first_use.h"

class HelpForm;
class MenuForm;

class MenuWindows {
public:
    MenuForm* menuForm();
    bool menuFormLoaded() const { return menuForm_.loaded(); }
    // Closes the menu; the window is deleted when the event loop comes back.
    void unloadMenuForm();

    // Hidden rather than unloaded when closed.
    HelpForm* helpForm();
    bool helpFormLoaded() const { return helpForm_.loaded(); }
    // Hides the window; it is deleted when the event loop comes back.
    void unloadHelpForm();

private:
    LoadedOnFirstUse<MenuForm> menuForm_;
    LoadedOnFirstUse<HelpForm> helpForm_;
};

// The menu's windows of the running program, which its owner hands over with setMenuWindows; a
// part used alone (a test of one window) gets its own. These read them.
void setMenuWindows(MenuWindows* windows);
MenuForm* menuForm();
bool menuFormLoaded();
void unloadMenuForm();
HelpForm* helpForm();
bool helpFormLoaded();
void unloadHelpForm();
