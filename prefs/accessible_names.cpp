#include "prefs/accessible_names.h"

#include "prefs/combo_accessible.h"
#include "prefs/control_kinds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

namespace {

// A row label (element index of its control array, or -1) and the field it names or, for a
// check box, describes.
const struct {
    const char* label;
    int index;
    const char* field;
} kBuddies[] = {
    {"lblGeneralTab", 0, "chkGenStartup"},
    {"lblGeneralTab", 1, "chkGaugeFunctions"},
    {"lblConfigTab", 0, "sliGaugeSize"},
    {"lblConfigTab", 8, "cmbScrollWheelDirection"},
    {"lblFontsTab", 0, "txtPrefsFont"},
    {"lblFontsTab", 7, "txtPrefsFontSize"},
    {"lblCurrentFontsTab", -1, "txtPrefsFontCurrentSize"},
    {"lblSoundsTab", 0, "chkEnableSounds"},
    {"lblPosition", 0, "cmbAspectHidden"},
    {"lblPosition", 1, "cmbWidgetPosition"},
    {"lblPosition", 2, "cmbWidgetLandscape"},
    {"lblPosition", 3, "cmbWidgetPortrait"},
    {"lblPosition", 4, "txtLandscapeHoffset"},
    {"lblPosition", 5, "txtLandscapeVoffset"},
    {"lblPosition", 8, "txtPortraitHoffset"},
    {"lblPosition", 9, "txtPortraitYoffset"},
    {"lblDevelopmentTab", 0, "cmbDebug"},
    {"lblDevelopmentTab", 2, "txtDblClickCommand"},
    {"lblDevelopmentTab", 4, "txtOpenFile"},
    {"lblDefaultEditor", -1, "txtDefaultEditor"},
    {"lblWindowTab", 0, "cmbWindowLevel"},
    {"lblWindowTab", 2, "sliOpacity"},
    {"lblWindowTab", 9, "cmbHidingTime"},
};

// Names where the caption says nothing ("..."), and descriptions that give what the eye gets from
// the scale marks and the layout. A null name keeps the one the control has (caption or label).
const struct {
    const char* control;
    const char* name;
    const char* description;
} kNames[] = {
    {"btnOpenFile", "Choose Open File", "Opens a file dialog to choose the file that Shift+double-click opens"},
    {"btnDefaultEditor", "Choose Default Editor", "Opens a file dialog to choose the widget's source project file"},
    {"sliGaugeSize", nullptr, "Percent of the original size, from 5 to 220"},
    {"sliOpacity", nullptr, "Percent, from 20 (faint) to 100 (solid)"},
    {"txtAboutText", "About", "About this program"},
    {"lblGitHub", nullptr, "Opens this widget's source code page in the browser, after asking"},
};

QWidget* control(QWidget* window, const char* name, int index)
{
    return index < 0 ? prefsControl(window, QLatin1String(name))
                     : prefsControlElement(window, QLatin1String(name), index);
}

} // namespace

void applyPrefsAccessibleNames(QWidget* prefsWindow)
{
    for (QWidget* w : prefsControls(prefsWindow))
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->property("kelvoAnnounces").toBool()) {
            combo->setProperty("kelvoAnnounces", true);
            announceComboBoxChanges(combo);
        }
    for (const auto& row : kBuddies) {
        auto* label = qobject_cast<QLabel*>(control(prefsWindow, row.label, row.index));
        QWidget* field = control(prefsWindow, row.field, -1);
        if (!label || !field)
            continue;
        // A check box says its own caption; a screen reader would name it after a buddy label, so
        // the row's label describes it instead.
        if (qobject_cast<QCheckBox*>(field))
            field->setAccessibleDescription(label->text());
        else
            label->setBuddy(field);
    }
    for (const auto& row : kNames) {
        QWidget* w = control(prefsWindow, row.control, -1);
        if (!w)
            continue;
        if (row.name)
            w->setAccessibleName(QString::fromUtf8(row.name));
        w->setAccessibleDescription(QString::fromUtf8(row.description));
    }
}
