#include "app/apply_settings.h"

#include "base/error_report.h"
#include "base/numbers.h"
#include "settings/settings.h"
#include "menu/menu_form.h"
#include "placement/timers.h"
#include "platform/platform.h"
#include "widget/framework.h"
#include "widget/planet_widget.h"
#include "widget/widget_forms.h"

#include <cmath>

namespace {
bool is(const QString& value, const char* text) { return value == QLatin1String(text); }
} // namespace

void adjustMainControls()
{
    validateInputs();
    if (!gblPlanetWidget) {
        reportError(ErrorCode::ObjectRequired, QStringLiteral("adjustMainControls"), QStringLiteral("Module modMain"));
        return;
    }
    gblPlanetWidget->setZoom(fVal(WidgetSettings.gaugeSize) / 100.0);
    gblPlanetWidget->setZoomDirection(is(WidgetSettings.scrollWheelDirection, "0") ? QStringLiteral("up")
                                                                                   : QStringLiteral("down"));
    if (!gblPlanetWidget->Hidden()) {
        gblPlanetWidget->setOpacity(fVal(WidgetSettings.opacity) / 100.0);
        gblPlanetWidget->Widget()->Refresh();
    }

    MenuForm* menu = menuForm();
    const bool functionsOn = is(WidgetSettings.gaugeFunctions, "1");
    menu->setChecked("mnuSwitchOff", !functionsOn);
    menu->setChecked("mnuTurnFunctionsOn", functionsOn);

    if (!is(WidgetSettings.debug, "1") || WidgetSettings.defaultEditor.isEmpty()) {
        menu->setVisible("mnuEditWidget", false);
    } else {
        menu->setCaption("mnuEditWidget", QStringLiteral("Edit Widget using ") + WidgetSettings.defaultEditor);
        menu->setVisible("mnuEditWidget", true);
    }

    const bool locked = !is(WidgetSettings.preventDragging, "0");
    menu->setChecked("mnuLockWidget", locked);
    gblPlanetWidget->setLocked(locked);

    WidgetForm* form = fMain()->planetForm();
    if (!form) {
        reportError(ErrorCode::ObjectRequired, QStringLiteral("adjustMainControls"), QStringLiteral("Module modMain"));
        return;
    }
    form->setShowInTaskbar(!is(WidgetSettings.showTaskbar, "0"));

    setWindowZordering();
    setMainTooltips();
    setHidingTime();
    if (gblHideMinutes > 0)
        menu->setCaption("mnuHideWidget",
                         QStringLiteral("Hide Widget for ") + QString::number(gblHideMinutes) + QStringLiteral(" min."));
}

void setWindowZordering()
{
    WidgetForm* form = fMain()->planetForm();
    if (!form) {
        reportError(ErrorCode::ObjectRequired, QStringLiteral("setWindowZordering"), QStringLiteral("Module modMain"));
        return;
    }
    const double level = fVal(WidgetSettings.windowLevel);
    // Only whole levels 0, 1 and 2 move the form; anything else leaves its level alone.
    if (level == 0 || level == 1 || level == 2)
        platform::windowSystem().setWindowLevel(form, int(level));
}

void setMainTooltips()
{
    if (!gblPlanetWidget) {
        reportError(ErrorCode::ObjectRequired, QStringLiteral("setMainTooltips"), QStringLiteral("Module Module1"));
        return;
    }
    if (!is(WidgetSettings.enableTooltips, "1"))
        gblPlanetWidget->Widget()->setToolTip(QString());
    else
        gblPlanetWidget->Widget()->setToolTip(QStringLiteral("Use CTRL+mouse scrollwheel up/down to resize."));
    ChangeToolTipWidgetDefaultSettings(Cairo().toolTipWidget().Widget());
}

void ChangeToolTipWidgetDefaultSettings(WidgetBase* widget)
{
    widget->setFontName(WidgetSettings.prefsFont);
    // A size that is not a number fails the conversion: the name stays set, the size unchanged.
    bool ok = false;
    const float size = WidgetSettings.prefsFontSize.trimmed().toFloat(&ok);
    if (!ok || !std::isfinite(size)) {
        reportError(ErrorCode::TypeMismatch, QStringLiteral("ChangeToolTipWidgetDefaultSettings"),
                    QStringLiteral("Module Module1"));
        return;
    }
    widget->setFontSize(size);
}
