#include "menu/menu_windows.h"

#include <QMenu>

#include "base/handed_over.h"
#include "menu/help_form.h"
#include "menu/menu_form.h"

namespace {
HandedOver<MenuWindows> gWindows;
}

MenuForm* MenuWindows::menuForm() { return menuForm_.get(); }

void MenuWindows::unloadMenuForm()
{
    if (MenuForm* form = menuForm_.take()) {
        form->mnuMainMenu()->close();
        form->deleteLater();
    }
}

HelpForm* MenuWindows::helpForm() { return helpForm_.get(); }

void MenuWindows::unloadHelpForm()
{
    if (HelpForm* help = helpForm_.take()) {
        help->hide();
        help->deleteLater();
    }
}

void setMenuWindows(MenuWindows* windows) { gWindows.set(windows); }

MenuForm* menuForm() { return gWindows.get().menuForm(); }

bool menuFormLoaded() { return gWindows.get().menuFormLoaded(); }

void unloadMenuForm() { gWindows.get().unloadMenuForm(); }

HelpForm* helpForm() { return gWindows.get().helpForm(); }

bool helpFormLoaded() { return gWindows.get().helpFormLoaded(); }

void unloadHelpForm() { gWindows.get().unloadHelpForm(); }
