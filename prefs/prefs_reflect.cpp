// Filling the lists and showing every setting in its control. A value set here runs the
// control's change handler whenever it differs from what the control shows, as a user's edit does.
#include "prefs/preferences_dialog.h"

#include "base/error_report.h"
#include "base/numbers.h"
#include "base/screen_model.h"
#include "prefs/fonts.h"
#include "settings/settings.h"
#include "widget/widget_form.h"
#include "widget/widget_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSlider>

#include <cstdint>
#include <limits>

namespace {

using R = WidgetSettings;

const struct {
    const char* list;
    bool insertAtTop; // each item goes in at the top, so the last named ends up first
    const char* items[6];
} kListItems[] = {
    {"cmbScrollWheelDirection", false, {"up", "down"}},
    {"cmbAspectHidden", false, {"none", "portrait", "landscape"}},
    {"cmbWidgetPosition", false, {"disabled", "enabled"}},
    {"cmbWidgetLandscape", false, {"disabled", "enabled"}},
    {"cmbWidgetPortrait", false, {"disabled", "enabled"}},
    {"cmbDebug", false, {"Debug OFF", "Debug ON"}},
    {"cmbWindowLevel", true, {"Keep on top of other windows", "Normal", "Keep below all other windows"}},
    {"cmbHidingTime", false, {"1 minute", "5 minutes", "10 minutes", "20 minutes", "30 minutes", "I hour"}},
};

bool withinShort(long long n)
{
    return n >= std::numeric_limits<std::int16_t>::min() && n <= std::numeric_limits<std::int16_t>::max();
}

void reportAtLine(ErrorCode code, int line)
{
    reportError(code, QStringLiteral("adjustPrefsControls"), QStringLiteral("Form planetPrefs on line %1").arg(line));
}

} // namespace

void PreferencesDialog::populatePrefsComboBoxes()
{
    for (const auto& row : kListItems) {
        auto* list = findChild<QComboBox*>(QLatin1String(row.list));
        // Filling is not a choice: the lists start with no item chosen and their handlers wait for one.
        const QSignalBlocker quiet(list);
        list->clear();
        for (const char* item : row.items) {
            if (!item)
                break;
            if (row.insertAtTop)
                list->insertItem(0, QString::fromUtf8(item));
            else
                list->addItem(QString::fromUtf8(item));
        }
        list->setCurrentIndex(-1);
    }
}

bool PreferencesDialog::reflectSetting(QWidget* control, const QString& value, int step)
{
    if (auto* text = qobject_cast<QLineEdit*>(control)) {
        text->setText(value);
        return true;
    }
    const long long n = settingtext::rounded(value);
    if (auto* slider = qobject_cast<QSlider*>(control)) {
        // The slider keeps a value outside its range at its nearest end.
        slider->setValue(clampToInt(double(n), std::numeric_limits<int>::max()));
        return true;
    }
    if (!withinShort(n)) {
        reportAtLine(ErrorCode::Overflow, step);
        return false;
    }
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        if (n < 0 || n > 2) {
            reportAtLine(ErrorCode::InvalidPropertyValue, step);
            return false;
        }
        box->setCheckState(n == 0 ? Qt::Unchecked : n == 1 ? Qt::Checked : Qt::PartiallyChecked);
        return true;
    }
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        if (n < -1 || n >= list->count()) {
            reportAtLine(ErrorCode::InvalidPropertyValue, step);
            return false;
        }
        list->setCurrentIndex(int(n));
        return true;
    }
    return true;
}

bool PreferencesDialog::applyStoredFont()
{
    const WidgetSettings& s = widgetSettings();
    if (s.prefsFont.isEmpty())
        return true;
    const long long size = roundHalfEven(s.fontSize());
    const double colour = s.fontColour();
    const std::optional<bool> italic = s.fontItalic();
    if (!italic) {
        reportAtLine(ErrorCode::TypeMismatch, 7);
        return false;
    }
    if (!withinShort(size) || colour < std::numeric_limits<qint32>::min()
        || colour > std::numeric_limits<qint32>::max()) {
        reportAtLine(ErrorCode::Overflow, 7);
        return false;
    }
    changeFormFont(this, s.prefsFont, short(size), 0, 0, *italic, qint32(roundHalfEven(colour)));
    return true;
}

bool PreferencesDialog::showSampledPosition()
{
    if (!widgetSettings().lockedExactly())
        return true;
    WidgetForm* form = planetForms()->planetForm();
    if (!form) {
        reportAtLine(ErrorCode::ObjectRequired, 10);
        return false;
    }
    const bool landscape = screenModel().orientation == ScreenOrientation::Landscape;
    QLineEdit* left = landscape ? txtLandscapeHoffset : txtPortraitHoffset;
    QLineEdit* top = landscape ? txtLandscapeVoffset : txtPortraitYoffset;
    left->setText(formatSingle(form->Left()));
    top->setText(formatSingle(form->Top()));
    left->setToolTip(QStringLiteral("Last Sampled Form X Horizontal Position : ") + widgetSettings().maximiseFormX
                     + QStringLiteral("px"));
    top->setToolTip(QStringLiteral("Last Sampled Form Y Vertical Position : ") + widgetSettings().maximiseFormY
                    + QStringLiteral("px"));
    return true;
}

const std::vector<PreferencesDialog::ControlStep>& PreferencesDialog::controlSteps()
{
    static const std::vector<ControlStep> kSteps = {
        {1, "chkGaugeFunctions", &R::gaugeFunctions, nullptr},
        {1, "chkGenStartup", &R::startup, nullptr},
        {2, "sliGaugeSize", &R::gaugeSize, nullptr},
        {3, "cmbScrollWheelDirection", &R::scrollWheelDirection, nullptr},
        {4, "chkEnableTooltips", &R::enableTooltips, nullptr},
        {4, "chkEnableBalloonTooltips", &R::enableBalloonTooltips, nullptr},
        {4, "chkShowTaskbar", &R::showTaskbar, nullptr},
        {4, "chkEnableSounds", &R::enableSounds, nullptr},
        {5, "cmbDebug", &R::debug, nullptr},
        {6, "txtDblClickCommand", &R::dblClickCommand, nullptr},
        {6, "txtOpenFile", &R::openFile, nullptr},
        {6, "txtDefaultEditor", &R::defaultEditor, nullptr},
        {7, nullptr, nullptr, &PreferencesDialog::applyStoredFont},
        {8, "txtPrefsFont", &R::prefsFont, nullptr},
        {8, "txtPrefsFontSize", &R::prefsFontSize, nullptr},
        {9, "cmbAspectHidden", &R::aspectHidden, nullptr},
        {9, "cmbWidgetPosition", &R::widgetPosition, nullptr},
        {10, nullptr, nullptr, &PreferencesDialog::showSampledPosition},
        {11, "cmbWidgetLandscape", &R::widgetLandscape, nullptr},
        {11, "cmbWidgetPortrait", &R::widgetPortrait, nullptr},
        {12, "txtLandscapeHoffset", &R::landscapeHoffset, nullptr},
        {12, "txtLandscapeVoffset", &R::landscapeYoffset, nullptr},
        {12, "txtPortraitHoffset", &R::portraitHoffset, nullptr},
        {12, "txtPortraitYoffset", &R::portraitYoffset, nullptr},
        {13, "cmbWindowLevel", &R::windowLevel, nullptr},
        {14, "chkIgnoreMouse", &R::ignoreMouse, nullptr},
        {14, "chkPreventDragging", &R::preventDragging, nullptr},
        {15, "sliOpacity", &R::opacity, nullptr},
        {16, "chkWidgetHidden", &R::widgetHidden, nullptr},
        {16, "cmbHidingTime", &R::hidingTime, nullptr},
    };
    return kSteps;
}

void PreferencesDialog::adjustPrefsControls()
{
    // Showing a setting is not a choice of the user's: a control's value can say less than the
    // setting does (a grey check box for a lock of "2", the list's "up" for a direction stored
    // as text), and its handler would turn that into a new setting or a changed widget.
    prefsShowingSettings = true;
    const auto done = qScopeGuard([this] { prefsShowingSettings = false; });
    for (const ControlStep& s : controlSteps()) {
        if (s.special) {
            if (!(this->*s.special)())
                return;
            continue;
        }
        // A handler that ran for an earlier control may have changed this setting: read it now.
        if (!reflectSetting(findChild<QWidget*>(QLatin1String(s.control)), widgetSettings().*s.setting, s.step))
            return;
    }
}
