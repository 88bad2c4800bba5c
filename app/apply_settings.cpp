/*
 * Pushes the settings in memory out to the planet widget, its form and the menu.
 * adjustMainControls is the full pass: it validates first, sets the widget and the menu, then
 * calls setWindowZordering and setMainTooltips, which look up what they need themselves and so can
 * also be called alone. A missing widget or form is reported and ends that function early, and
 * whatever it applied before stays applied.
 */
#include "app/apply_settings.h"

#include "base/error_report.h"
#include "base/numbers.h"
#include "menu/menu_window.h"
#include "menu/menu_windows.h"
#include "placement/hide_clock.h"
#include "placement/timers.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "widget/planet_widget.h"
#include "widget/widget_base.h"
#include "widget/widget_forms.h"
#include "widget/widget_windows.h"

#include <cmath>

void adjustMainControls()
{
    validateInputs();
    if (!planetWidget()) {
        reportError(ErrorCode::ObjectRequired, QStringLiteral("adjustMainControls"), QStringLiteral("Module modMain"));
        return;
    }
    const WidgetSettings& s = widgetSettings();
    // Percentages become fractions: 75 gives 0.75. Dividing by 100.0 rather than 100 rules out
    // integer division.
    planetWidget()->setZoom(s.zoomPercent() / 100.0);
    planetWidget()->setZoomDirection(s.wheelDirection() == WheelDirection::Up ? QStringLiteral("up")
                                                                              : QStringLiteral("down"));
    // A hidden widget still gets its zoom, but neither the opacity nor the redraw from this pass.
    if (!planetWidget()->Hidden()) {
        planetWidget()->setOpacity(s.opacityPercent() / 100.0);
        planetWidget()->Widget()->Refresh();
    }

    MenuWindow* menu = menuWindow();
    const bool functionsOn = s.functionsOn();
    // One flag drives both items with opposite values, so exactly one of the two is ticked.
    menu->setChecked("mnuSwitchOff", !functionsOn);
    menu->setChecked("mnuTurnFunctionsOn", functionsOn);

    // The edit item needs both debug mode and an editor to name in its caption.
    if (!s.debugOn() || s.defaultEditor.isEmpty()) {
        menu->setItemVisible("mnuEditWidget", false);
    } else {
        menu->setCaption("mnuEditWidget", QStringLiteral("Edit Widget using ") + s.defaultEditor);
        menu->setItemVisible("mnuEditWidget", true);
    }

    const bool locked = s.locked();
    menu->setChecked("mnuLockWidget", locked);
    planetWidget()->setLocked(locked);

    WidgetForm* form = planetForms()->planetForm();
    // Stopping here skips the taskbar button, window level, tooltips and hiding time; zoom, menu
    // ticks and the lock are already set.
    if (!form) {
        reportError(ErrorCode::ObjectRequired, QStringLiteral("adjustMainControls"), QStringLiteral("Module modMain"));
        return;
    }
    form->setShowInTaskbar(s.taskbarButton());

    setWindowZordering();
    setMainTooltips();
    setHidingTime();
    // Zero leaves the caption as it was; 10 gives "Hide Widget for 10 min."
    if (hideClock().minutes > 0)
        menu->setCaption("mnuHideWidget",
                         QStringLiteral("Hide Widget for ") + QString::number(hideClock().minutes)
                             + QStringLiteral(" min."));
}

void setWindowZordering()
{
    WidgetForm* form = planetForms()->planetForm();
    if (!form) {
        reportError(ErrorCode::ObjectRequired, QStringLiteral("setWindowZordering"), QStringLiteral("Module modMain"));
        return;
    }
    // Only whole levels 0, 1 and 2 move the form; anything else leaves its level alone.
    if (const std::optional<WindowLevel> level = widgetSettings().formLevel())
        platform::windowSystem().setWindowLevel(form, int(*level));
}

void setMainTooltips()
{
    if (!planetWidget()) {
        reportError(ErrorCode::ObjectRequired, QStringLiteral("setMainTooltips"), QStringLiteral("Module Module1"));
        return;
    }
    // The empty string replaces an earlier hint, so switching tooltips off clears it. The font
    // below is set either way.
    if (!widgetSettings().tooltipsOn())
        planetWidget()->Widget()->setToolTip(QString());
    else
        planetWidget()->Widget()->setToolTip(QStringLiteral("Use CTRL+mouse scrollwheel up/down to resize."));
    ChangeToolTipWidgetDefaultSettings(sharedToolTipWidget().Widget());
}

void ChangeToolTipWidgetDefaultSettings(WidgetBase* widget)
{
    widget->setFontName(widgetSettings().prefsFont);
    // A size that is not a number fails the conversion: the name stays set, the size unchanged.
    const std::optional<float> size = widgetSettings().fontSizeWhole();
    // An infinite or NaN size is treated like a failed conversion, so setFontSize below gets a
    // finite number.
    if (!size || !std::isfinite(*size)) {
        reportError(ErrorCode::TypeMismatch, QStringLiteral("ChangeToolTipWidgetDefaultSettings"),
                    QStringLiteral("Module Module1"));
        return;
    }
    widget->setFontSize(*size);
}
