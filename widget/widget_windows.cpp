/*
 * Looks up both widgets through the current window set on every call, so a replaced set takes
 * effect at once.
 */
#include "widget/widget_windows.h"

#include "base/error_report.h"
#include "base/handed_over.h"
#include "widget/about_panel.h"
#include "widget/planet_widget.h"
#include "widget/widget_base.h"

namespace {
HandedOver<WidgetWindows> gWindows;
}

WidgetWindows::WidgetWindows() = default;

WidgetWindows::~WidgetWindows() = default;

// The conversion from QPointer needs the complete class, which the header only forward-declares.
PlanetWidget* WidgetWindows::planet() const { return planet_; }

void WidgetWindows::setPlanet(PlanetWidget* widget) { planet_ = widget; }

AboutPanel* WidgetWindows::about() const { return about_; }

void WidgetWindows::setAbout(AboutPanel* widget) { about_ = widget; }

WidgetWindows& widgetWindows() { return gWindows.get(); }

void setWidgetWindows(WidgetWindows* windows) { gWindows.set(windows); }

PlanetWidget* planetWidget() { return widgetWindows().planet(); }

AboutPanel* aboutWidget() { return widgetWindows().about(); }

void aboutClickEvent()
{
    AboutPanel* about = aboutWidget();
    // A deleted panel reads as null here, so this test must precede about->Widget(); a missing
    // form gives the same error.
    if (!about || !about->Widget()->form()) {
        reportError(ErrorCode::ObjectRequired, QStringLiteral("aboutClickEvent"), QStringLiteral("Module Module1"));
        return;
    }
    about->showCentred();
}
