/*
 * Loads the menu and help windows on first use and unloads them on request, behind free functions
 * that forward to the current MenuWindows. Unloading takes the window out of its holder before
 * disposing of it.
 */
#include "menu/menu_windows.h"

#include <QMenu>

#include "base/handed_over.h"
#include "menu/help_window.h"
#include "menu/menu_window.h"

namespace {
HandedOver<MenuWindows> gWindows;
}

MenuWindow* MenuWindows::menuWindow() { return menuForm_.get(); }

void MenuWindows::unloadMenuWindow()
{
    if (MenuWindow* form = menuForm_.take()) {
        form->mnuMainMenu()->close();
        // Deletion waits for the event loop, since a command of this very menu may still be
        // running.
        form->deleteLater();
    }
}

HelpWindow* MenuWindows::helpWindow() { return helpForm_.get(); }

void MenuWindows::unloadHelpWindow()
{
    if (HelpWindow* help = helpForm_.take()) {
        help->hide();
        help->deleteLater();
    }
}

void setMenuWindows(MenuWindows* windows) { gWindows.set(windows); }

MenuWindow* menuWindow() { return gWindows.get().menuWindow(); }

bool menuWindowLoaded() { return gWindows.get().menuWindowLoaded(); }

void unloadMenuWindow() { gWindows.get().unloadMenuWindow(); }

HelpWindow* helpWindow() { return gWindows.get().helpWindow(); }

bool helpWindowLoaded() { return gWindows.get().helpWindowLoaded(); }

void unloadHelpWindow() { gWindows.get().unloadHelpWindow(); }
