// The Save button: the controls into the settings in memory, the autostart entry, the settings
// file, and the widget.
#include "prefs/preferences_dialog.h"

#include "base/dialogs.h"
#include "platform/platform.h"
#include "platform/platform_words.h"
#include "prefs/prefs_host.h"
#include "prefs/screen_reader_notice.h"
#include "prefs/tooltips.h"
#include "settings/settings.h"
#include "settings/settings_location.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

// The keys Save writes, in order. The four offsets come last: without them a locked position
// would be lost at the next start.
const char* const kSavedKeys[] = {
    "enableTooltips",
    "enableBalloonTooltips",
    "showTaskbar",
    "gaugeSize",
    "scrollWheelDirection",
    "gaugeFunctions",
    "planetSelection",
    "aspectHidden",
    "widgetPosition",
    "widgetLandscape",
    "widgetPortrait",
    "prefsFont",
    "prefsFontSize",
    "prefsFontItalics",
    "prefsFontColour",
    "windowLevel",
    "preventDragging",
    "opacity",
    "widgetHidden",
    "hidingTime",
    "ignoreMouse",
    "startup",
    "enableSounds",
    "lastSelectedTab",
    "debug",
    "dblClickCommand",
    "openFile",
    "defaultEditor",
    "maximiseFormX",
    "maximiseFormY",
    "landscapeHoffset",
    "landscapeYoffset",
    "portraitHoffset",
    "portraitYoffset",
};

// A control's value as the settings keep it: check boxes and sliders as their number, lists as
// the chosen index (-1 for none), text boxes as they stand.
QString valueText(const QWidget* control)
{
    if (const auto* box = qobject_cast<const QCheckBox*>(control))
        return QString::number(box->checkState() == Qt::Checked                ? 1
                                   : box->checkState() == Qt::PartiallyChecked ? 2
                                                                               : 0);
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return QString::number(list->currentIndex());
    if (const auto* slider = qobject_cast<const QSlider*>(control))
        return QString::number(slider->value());
    if (const auto* text = qobject_cast<const QLineEdit*>(control))
        return text->text();
    return QString();
}

void writeAutostart()
{
    QString error;
    if (platform::autostart().write(widgetSettings().startsAtLogon(), QCoreApplication::applicationFilePath(), &error))
        return;
    dialogs().message(
        platform::inPlatformWords(QStringLiteral("The autostart entry could not be written (%1), so the "
                                                 "widget will not follow the \"Run this widget at Windows "
                                                 "Startup\" choice."))
            .arg(error),
        MessageButtons::Ok, MessageIcon::Exclamation, QString());
}

} // namespace

void PreferencesDialog::save()
{
    for (const ControlStep& c : controlSteps())
        if (c.control)
            widgetSettings().*c.setting = valueText(findChild<QWidget*>(QLatin1String(c.control)));

    writeAutostart();

    if (fileExists(settingsLocation().file))
        for (const char* key : kSavedKeys)
            writeSetting(key);

    setPrefsTooltips(this);
    if (prefsHost())
        prefsHost()->applySettings();
    activateWindow();
    btnSave->setEnabled(false);
    noticeToScreenReader(this, QStringLiteral("Preferences saved"));
}
