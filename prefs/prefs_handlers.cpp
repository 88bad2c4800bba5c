// What the controls of the preferences window do when their values change. Every change enables
// Save; a change the window makes itself while showing the settings does nothing more than keep
// its own controls in step.
#include "prefs/planet_prefs.h"

#include "base/error_report.h"
#include "base/numbers.h"
#include "base/screen_model.h"
#include "menu/menu_form.h"
#include "menu/menu_windows.h"
#include "placement/timers.h"
#include "prefs/fonts.h"
#include "settings/settings.h"
#include "widget/planet_widget.h"
#include "widget/widget_forms.h"
#include "widget/widget_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

using Handler = void (planetPrefs::*)();

// Every control with a handler, and the handler its change (or click) runs.
const struct {
    const char* control;
    Handler handler;
} kHandlers[] = {
    {"chkShowTaskbar", &planetPrefs::chkShowTaskbar_Click},
    {"chkGaugeFunctions", &planetPrefs::chkGaugeFunctions_Click},
    {"chkGenStartup", &planetPrefs::chkGenStartup_Click},
    {"chkEnableTooltips", &planetPrefs::chkEnableTooltips_Click},
    {"chkEnableBalloonTooltips", &planetPrefs::chkEnableBalloonTooltips_Click},
    {"chkEnableSounds", &planetPrefs::chkEnableSounds_Click},
    {"chkIgnoreMouse", &planetPrefs::chkIgnoreMouse_Click},
    {"chkPreventDragging", &planetPrefs::chkPreventDragging_Click},
    {"chkWidgetHidden", &planetPrefs::chkWidgetHidden_Click},
    {"chkEnableResizing", &planetPrefs::chkEnableResizing_Click},
    {"cmbAspectHidden", &planetPrefs::cmbAspectHidden_Click},
    {"cmbDebug", &planetPrefs::cmbDebug_Click},
    {"cmbHidingTime", &planetPrefs::cmbHidingTime_Click},
    {"cmbScrollWheelDirection", &planetPrefs::cmbScrollWheelDirection_Click},
    {"cmbWidgetLandscape", &planetPrefs::cmbWidgetLandscape_Click},
    {"cmbWidgetPortrait", &planetPrefs::cmbWidgetPortrait_Click},
    {"cmbWidgetPosition", &planetPrefs::cmbWidgetPosition_Click},
    {"cmbWindowLevel", &planetPrefs::cmbWindowLevel_Click},
    {"sliGaugeSize", &planetPrefs::sliGaugeSize_Change},
    {"sliOpacity", &planetPrefs::sliOpacity_Change},
    {"txtDblClickCommand", &planetPrefs::txtDblClickCommand_Change},
    {"txtDefaultEditor", &planetPrefs::txtDefaultEditor_Change},
    {"txtLandscapeHoffset", &planetPrefs::txtLandscapeHoffset_Change},
    {"txtLandscapeVoffset", &planetPrefs::txtLandscapeVoffset_Change},
    {"txtOpenFile", &planetPrefs::txtOpenFile_Change},
    {"txtPortraitHoffset", &planetPrefs::txtPortraitHoffset_Change},
    {"txtPortraitYoffset", &planetPrefs::txtPortraitYoffset_Change},
    {"txtPrefsFont", &planetPrefs::txtPrefsFont_Change},
    {"btnSave", &planetPrefs::btnSave_Click},
    {"btnCancel", &planetPrefs::btnCancel_Click},
    {"btnHelp", &planetPrefs::btnHelp_Click},
    {"btnOpenFile", &planetPrefs::btnOpenFile_Click},
    {"btnDefaultEditor", &planetPrefs::btnDefaultEditor_Click},
    {"btnDonate", &planetPrefs::btnDonate_Click},
    {"btnFacebook", &planetPrefs::btnFacebook_Click},
    {"btnUpdate", &planetPrefs::btnUpdate_Click},
    {"btnAboutDebugInfo", &planetPrefs::btnAboutDebugInfo_Click},
};

// The example that stands in the editor field while debugging is off.
const char kExampleEditorPath[] = "~/src/kelvo/CMakeLists.txt";

bool checked(const QCheckBox* box) { return box->checkState() == Qt::Checked; }

const QString kWhere = QStringLiteral("Form planetPrefs");

} // namespace

void planetPrefs::connectHandlers()
{
    for (const auto& row : kHandlers) {
        QWidget* control = findChild<QWidget*>(QLatin1String(row.control));
        Q_ASSERT(control);
        const Handler handler = row.handler;
        auto run = [this, handler] { (this->*handler)(); };
        if (auto* box = qobject_cast<QCheckBox*>(control))
            connect(box, &QCheckBox::stateChanged, this, run);
        else if (auto* list = qobject_cast<QComboBox*>(control))
            connect(list, &QComboBox::currentIndexChanged, this, run);
        else if (auto* slider = qobject_cast<QSlider*>(control))
            connect(slider, &QSlider::valueChanged, this, run);
        else if (auto* text = qobject_cast<QLineEdit*>(control))
            connect(text, &QLineEdit::textChanged, this, run);
        else if (auto* button = qobject_cast<QPushButton*>(control))
            connect(button, &QPushButton::clicked, this, run);
    }
    // A click on the opacity slider, whether or not it moves it.
    connect(sliOpacity, &QSlider::actionTriggered, this, [this] { sliOpacity_Click(); });
    connect(btnPrefsFont, &QPushButton::clicked, this, [this] {
        btnPrefsFont_Click(this);
        refitCaptions();
    });
}

bool planetPrefs::widgetAvailable(const char* procedure) const
{
    if (planetWidget())
        return true;
    reportError(ErrorCode::ObjectRequired, QLatin1String(procedure), kWhere);
    return false;
}

void planetPrefs::chkShowTaskbar_Click()
{
    btnSave->setEnabled(true);
    if (!prefsShowingSettings)
        widgetSettings().setTaskbarButton(checked(chkShowTaskbar));
}

void planetPrefs::chkGaugeFunctions_Click() { btnSave->setEnabled(true); }
void planetPrefs::chkGenStartup_Click() { btnSave->setEnabled(true); }
void planetPrefs::chkEnableTooltips_Click() { btnSave->setEnabled(true); }
void planetPrefs::chkEnableSounds_Click() { btnSave->setEnabled(true); }
void planetPrefs::cmbHidingTime_Click() { btnSave->setEnabled(true); }
void planetPrefs::cmbWidgetLandscape_Click() { btnSave->setEnabled(true); }
void planetPrefs::cmbWidgetPortrait_Click() { btnSave->setEnabled(true); }
void planetPrefs::cmbWindowLevel_Click() { btnSave->setEnabled(true); }
void planetPrefs::sliOpacity_Click() { btnSave->setEnabled(true); }
void planetPrefs::txtDblClickCommand_Change() { btnSave->setEnabled(true); }
void planetPrefs::txtDefaultEditor_Change() { btnSave->setEnabled(true); }
void planetPrefs::txtLandscapeHoffset_Change() { btnSave->setEnabled(true); }
void planetPrefs::txtLandscapeVoffset_Change() { btnSave->setEnabled(true); }
void planetPrefs::txtOpenFile_Change() { btnSave->setEnabled(true); }
void planetPrefs::txtPortraitHoffset_Change() { btnSave->setEnabled(true); }
void planetPrefs::txtPortraitYoffset_Change() { btnSave->setEnabled(true); }
void planetPrefs::txtPrefsFont_Change() { btnSave->setEnabled(true); }

void planetPrefs::chkEnableBalloonTooltips_Click()
{
    btnSave->setEnabled(true);
    // The panel balloons read this at once, before any Save.
    if (!prefsShowingSettings)
        widgetSettings().setBalloonTooltipsOn(checked(chkEnableBalloonTooltips));
}

void planetPrefs::chkIgnoreMouse_Click()
{
    btnSave->setEnabled(true);
    if (!prefsShowingSettings)
        widgetSettings().setIgnoresMouse(checked(chkIgnoreMouse));
}

void planetPrefs::fillLockedOffsets(bool clear)
{
    const bool landscape = screenModel().orientation == QLatin1String("landscape");
    QLineEdit* left = landscape ? txtLandscapeHoffset : txtPortraitHoffset;
    QLineEdit* top = landscape ? txtLandscapeVoffset : txtPortraitYoffset;
    if (clear) {
        left->clear();
        top->clear();
        return;
    }
    WidgetForm* form = planetForms()->planetForm();
    if (!form) {
        reportError(ErrorCode::ObjectRequired, QStringLiteral("chkPreventDragging_Click"), kWhere);
        return;
    }
    left->setText(formatSingle(form->Left()));
    top->setText(formatSingle(form->Top()));
}

void planetPrefs::chkPreventDragging_Click()
{
    // Each step is reported on its own and the next one still runs.
    btnSave->setEnabled(true);
    if (prefsShowingSettings) {
        // The offset fields show where the widget stands while it is locked, however the lock is
        // written in the file.
        fillLockedOffsets(!(planetWidget() ? planetWidget()->Locked() : chkPreventDragging->isChecked()));
        return;
    }
    const bool locked = chkPreventDragging->checkState() == Qt::Checked;
    if (widgetAvailable("chkPreventDragging_Click"))
        planetWidget()->setLocked(locked);
    widgetSettings().setLocked(locked);
    menuForm()->setChecked("mnuLockWidget", locked);
    fillLockedOffsets(!locked);
}

void planetPrefs::chkWidgetHidden_Click()
{
    if (prefsShowingSettings) {
        btnSave->setEnabled(true);
        return;
    }
    const bool hide = chkWidgetHidden->checkState() == Qt::Checked;
    if (!widgetAvailable("chkWidgetHidden_Click"))
        return;
    QTimer* reveal = widgetTimers()->revealWidgetTimer;
    if (hide) {
        // A new hide counts its minutes from 0; a hide whose count is already running keeps it.
        planetWidget()->setHidden(true);
        if (!reveal->isActive())
            startRevealCount();
        widgetSettings().setHiddenForAWhile(true);
    } else {
        planetWidget()->setHidden(false);
        reveal->stop();
        widgetSettings().setHiddenForAWhile(false);
    }
    writeSetting("widgetHidden");
    btnSave->setEnabled(true);
}

void planetPrefs::cmbAspectHidden_Click()
{
    if (prefsShowingSettings) {
        btnSave->setEnabled(true);
        return;
    }
    if (!widgetAvailable("cmbAspectHidden_Click"))
        return;
    const int index = cmbAspectHidden->currentIndex();
    const bool hidden = (index == 1 && screenModel().orientation == QLatin1String("portrait"))
        || (index == 2 && screenModel().orientation == QLatin1String("landscape"));
    planetWidget()->setHidden(hidden);
    btnSave->setEnabled(true);
}

void planetPrefs::cmbDebug_Click()
{
    btnSave->setEnabled(true);
    const bool on = cmbDebug->currentIndex() != 0;
    if (on)
        txtDefaultEditor->setText(widgetSettings().defaultEditor);
    else if (txtDefaultEditor->text().trimmed().isEmpty())
        // Only an empty field shows the example: a path of the user's stays, greyed, so that a
        // Save with debugging off does not put the example in its place.
        txtDefaultEditor->setText(QString::fromLatin1(kExampleEditorPath));
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDefaultEditor, lblDefaultEditor, btnDefaultEditor, lblDefaultEditorNote})
        w->setEnabled(on);
}

void planetPrefs::cmbScrollWheelDirection_Click()
{
    if (prefsShowingSettings) {
        btnSave->setEnabled(true);
        return;
    }
    if (!widgetAvailable("cmbScrollWheelDirection_Click"))
        return;
    planetWidget()->setZoomDirection(cmbScrollWheelDirection->currentText());
    btnSave->setEnabled(true);
}

void planetPrefs::cmbWidgetPosition_Click()
{
    btnSave->setEnabled(true);
    const bool byPercent = cmbWidgetPosition->currentIndex() == 1;
    if (byPercent) {
        cmbWidgetLandscape->setCurrentIndex(0);
        cmbWidgetPortrait->setCurrentIndex(0);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cmbWidgetLandscape, cmbWidgetPortrait, txtLandscapeHoffset,
                                                      txtLandscapeVoffset, txtPortraitHoffset, txtPortraitYoffset})
        w->setEnabled(!byPercent);
}

void planetPrefs::sliGaugeSize_Change()
{
    if (prefsShowingSettings) {
        btnSave->setEnabled(true);
        return;
    }
    if (!widgetAvailable("sliGaugeSize_Change"))
        return;
    planetWidget()->setZoom(sliGaugeSize->value() / 100.0);
    btnSave->setEnabled(true);
}

void planetPrefs::sliOpacity_Change()
{
    if (prefsShowingSettings) {
        btnSave->setEnabled(true);
        return;
    }
    if (!widgetAvailable("sliOpacity_Change"))
        return;
    // Stored only: it shows at the widget's next repaint.
    planetWidget()->setOpacity(sliOpacity->value() / 100.0);
    widgetSettings().setOpacityPercent(sliOpacity->value());
    btnSave->setEnabled(true);
}
