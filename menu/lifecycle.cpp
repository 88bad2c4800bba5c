/*
 * Tears the windows down in a fixed order: the two widget collections are emptied first, then the
 * side windows are unloaded, then the two forms, whose pointers are cleared last. A reload is that
 * teardown without the ending flag, followed by the start routine.
 */
#include "menu/lifecycle.h"

#include "app/globals.h"
#include "app/startup.h"
#include "menu/help_form.h"
#include "menu/menu_form.h"
#include "placement/timers.h"
#include "prefs/prefs_window.h"
#include "widget/about_panel.h"
#include "widget/framework.h"
#include "widget/planet_widget.h"
#include "widget/widget_forms.h"

#include <QApplication>

namespace {
bool gEnding = false;
}

bool programEnding() { return gEnding; }

void getkeypress(short KeyCode, short Shift)
{
    if (gblShiftHeld)
        gblShiftHeld = false;
    if (Shift != 0)
        gblShiftHeld = true;
    if (KeyCode == 16)
        gblShiftHeld = true;
    if (KeyCode == 116)
        reloadWidget();
}

void reloadWidget()
{
    unloadAllForms(false);
    main_routine();
}

void unloadAllForms(bool endProgram)
{
    if (gblAboutWidget)
        gblAboutWidget->Widgets().RemoveAll();
    if (gblPlanetWidget)
        gblPlanetWidget->Widgets().RemoveAll();

    unloadPlanetPrefs();
    unloadHelpForm();
    unloadFrmTimer();
    unloadMenuForm();

    cfMain* main = fMain();
    if (WidgetForm* about = main->aboutForm())
        about->Unload();
    if (WidgetForm* planet = main->planetForm())
        planet->Unload();
    main->setAboutForm(nullptr);
    main->setPlanetForm(nullptr);

    if (endProgram) {
        gEnding = true;
        // QApplication::exit has no effect before the event loop runs, so then the flag alone
        // carries the request to end.
        if (Cairo().widgetForms().IsRunning())
            QApplication::exit(0);
    }
}
