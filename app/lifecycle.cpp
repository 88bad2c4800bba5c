#include "app/lifecycle.h"

#include "app/event_loop.h"
#include "menu/menu_windows.h"
#include "placement/timers.h"
#include "prefs/prefs_window.h"
#include "settings/deferred_writes.h"
#include "widget/about_panel.h"
#include "widget/planet_widget.h"
#include "widget/widget_base.h"
#include "widget/widget_forms.h"
#include "widget/widget_windows.h"

#include <QApplication>

namespace {

std::function<void(const char*)> gTeardownObserver;

void unloadWidgetForm(WidgetForm* form)
{
    if (form)
        form->Unload();
}

// The teardown, in its fixed order. Every window is destroyed with deleteLater, so the handler
// that asked for a reload or quit may still be running on one of them.
const struct {
    const char* name;
    void (*run)();
} kTeardown[] = {
    {"aboutWidgets",
     [] {
         if (aboutWidget())
             aboutWidget()->Widgets().RemoveAll();
     }},
    {"planetWidgets",
     [] {
         if (planetWidget())
             planetWidget()->Widgets().RemoveAll();
     }},
    {"planetPrefs", &unloadPreferences},
    {"helpForm", &unloadHelpWindow},
    {"frmTimer", &unloadWidgetTimers},
    {"menuForm", &unloadMenuWindow},
    {"aboutForm", [] { unloadWidgetForm(planetForms()->aboutForm()); }},
    {"planetForm", [] { unloadWidgetForm(planetForms()->planetForm()); }},
    // The loaders above already forgot their windows; the planet forms go here.
    {"references",
     [] {
         planetForms()->setAboutForm(nullptr);
         planetForms()->setPlanetForm(nullptr);
     }},
};

} // namespace

bool programEnding() { return eventLoop().ending(); }

void setTeardownObserver(std::function<void(const char*)> observer) { gTeardownObserver = std::move(observer); }

void unloadAllForms(bool endProgram)
{
    // What the widget changed just before goes to the file before a reload reads it again.
    flushPendingSettings();
    for (const auto& step : kTeardown) {
        step.run();
        if (gTeardownObserver)
            gTeardownObserver(step.name);
    }
    if (endProgram) {
        eventLoop().setEnding();
        if (eventLoop().running())
            QApplication::exit(0);
    }
}
