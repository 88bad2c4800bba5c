#pragma once
// The right-click menu's hidden window and the help window of the running program: each loaded on
// first use and unloaded at shutdown and reload.
#include "base/loaded_on_first_use.h"

class HelpWindow;
class MenuWindow;

class MenuWindows {
public:
    MenuWindow* menuWindow();
    bool menuWindowLoaded() const { return menuForm_.loaded(); }
    // Closes the menu; the window is deleted when the event loop comes back.
    void unloadMenuWindow();

    // Hidden rather than unloaded when closed.
    HelpWindow* helpWindow();
    bool helpWindowLoaded() const { return helpForm_.loaded(); }
    // Hides the window; it is deleted when the event loop comes back.
    void unloadHelpWindow();

private:
    LoadedOnFirstUse<MenuWindow> menuForm_;
    LoadedOnFirstUse<HelpWindow> helpForm_;
};

// The menu's windows of the running program, which its owner hands over with setMenuWindows; a
// part used alone (a test of one window) gets its own. These read them.
void setMenuWindows(MenuWindows* windows);
MenuWindow* menuWindow();
bool menuWindowLoaded();
void unloadMenuWindow();
HelpWindow* helpWindow();
bool helpWindowLoaded();
void unloadHelpWindow();
