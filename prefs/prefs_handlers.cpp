// What the controls of the preferences window do when their values change. Every change enables
// Save; a change the window makes itself while showing the settings does nothing more than keep
// its own controls in step.
#include "prefs/preferences_dialog.h"

#include "base/error_report.h"
#include "base/numbers.h"
#include "base/screen_model.h"
#include "menu/menu_window.h"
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

using Handler = void (PreferencesDialog::*)();

// Every control with a handler, and the handler its change (or click) runs.
const struct {
    // Must equal the control's object name exactly, since connectHandlers looks the widget up by
    // this string.
    const char* control;
    // A pointer to a member function without arguments; handlers read the new value from the
    // control itself, not from the signal.
    Handler handler;
} kHandlers[] = {
    {"chkShowTaskbar", &PreferencesDialog::showTaskbarToggled},
    {"chkGaugeFunctions", &PreferencesDialog::functionsToggled},
    {"chkGenStartup", &PreferencesDialog::startupToggled},
    {"chkEnableTooltips", &PreferencesDialog::tooltipsToggled},
    {"chkEnableBalloonTooltips", &PreferencesDialog::balloonTooltipsToggled},
    {"chkEnableSounds", &PreferencesDialog::soundsToggled},
    {"chkIgnoreMouse", &PreferencesDialog::ignoreMouseToggled},
    {"chkPreventDragging", &PreferencesDialog::preventDraggingToggled},
    {"chkWidgetHidden", &PreferencesDialog::widgetHiddenToggled},
    {"chkEnableResizing", &PreferencesDialog::resizingToggled},
    {"cmbAspectHidden", &PreferencesDialog::aspectHiddenChosen},
    {"cmbDebug", &PreferencesDialog::debugChosen},
    {"cmbHidingTime", &PreferencesDialog::hidingTimeChosen},
    {"cmbScrollWheelDirection", &PreferencesDialog::wheelDirectionChosen},
    {"cmbWidgetLandscape", &PreferencesDialog::landscapeChosen},
    {"cmbWidgetPortrait", &PreferencesDialog::portraitChosen},
    {"cmbWidgetPosition", &PreferencesDialog::positionChosen},
    {"cmbWindowLevel", &PreferencesDialog::windowLevelChosen},
    {"sliGaugeSize", &PreferencesDialog::sizeSliderMoved},
    {"sliOpacity", &PreferencesDialog::opacitySliderMoved},
    {"txtDblClickCommand", &PreferencesDialog::dblClickCommandEdited},
    {"txtDefaultEditor", &PreferencesDialog::defaultEditorEdited},
    {"txtLandscapeHoffset", &PreferencesDialog::landscapeHoffsetEdited},
    {"txtLandscapeVoffset", &PreferencesDialog::landscapeVoffsetEdited},
    {"txtOpenFile", &PreferencesDialog::openFileEdited},
    {"txtPortraitHoffset", &PreferencesDialog::portraitHoffsetEdited},
    {"txtPortraitYoffset", &PreferencesDialog::portraitYoffsetEdited},
    {"txtPrefsFont", &PreferencesDialog::fontEdited},
    {"btnSave", &PreferencesDialog::save},
    {"btnCancel", &PreferencesDialog::cancel},
    {"btnHelp", &PreferencesDialog::openHelp},
    {"btnOpenFile", &PreferencesDialog::pickOpenFile},
    {"btnDefaultEditor", &PreferencesDialog::pickDefaultEditor},
    {"btnDonate", &PreferencesDialog::donate},
    {"btnFacebook", &PreferencesDialog::openFacebook},
    {"btnUpdate", &PreferencesDialog::checkForUpdate},
    {"btnAboutDebugInfo", &PreferencesDialog::showDebugInfo},
};

// The example that stands in the editor field while debugging is off.
const char kExampleEditorPath[] = "~/src/kelvo/CMakeLists.txt";

// True only for a full tick. isChecked() would also be true for a partly checked box.
bool checked(const QCheckBox* box) { return box->checkState() == Qt::Checked; }

// The place named in the error reports of widgetAvailable and fillLockedOffsets.
const QString kWhere = QStringLiteral("Form planetPrefs");

} // namespace

// Connects each row of the table to the signal that suits the control's type. Apart from clicked,
// these signals also fire when code changes the value, which is why several handlers test
// prefsShowingSettings.
void PreferencesDialog::connectHandlers()
{
    for (const auto& row : kHandlers) {
        QWidget* control = findChild<QWidget*>(QLatin1String(row.control));
        // The assertion exists in debug builds only. In a release build a name that matches
        // nothing passes through the casts below as null and is left unconnected.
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
    connect(sliOpacity, &QSlider::actionTriggered, this, [this] { opacitySliderClicked(); });
    // The captions are fitted again whatever came of the font choice; refitCaptions itself returns
    // early while corner resizing is on.
    connect(btnPrefsFont, &QPushButton::clicked, this, [this] {
        chooseFont(this);
        refitCaptions();
    });
}

// Tells whether there is a widget to act on and reports an error under the caller's procedure name
// when there is not. Callers that only act on the widget return on false, before enabling Save;
// preventDraggingToggled carries on with its other steps.
bool PreferencesDialog::widgetAvailable(const char* procedure) const
{
    if (planetWidget())
        return true;
    reportError(ErrorCode::ObjectRequired, QLatin1String(procedure), kWhere);
    return false;
}

void PreferencesDialog::showTaskbarToggled()
{
    // Enabled before the test, so filling in the settings enables Save as well; code that wants it
    // grey after loading has to disable it last.
    btnSave->setEnabled(true);
    if (!prefsShowingSettings)
        widgetSettings().setTaskbarButton(checked(chkShowTaskbar));
}

// From here to fontEdited the handlers leave the new value in its control and touch neither the
// widget nor the settings, so they need no test for settings being shown.
void PreferencesDialog::functionsToggled() { btnSave->setEnabled(true); }
void PreferencesDialog::startupToggled() { btnSave->setEnabled(true); }
void PreferencesDialog::tooltipsToggled() { btnSave->setEnabled(true); }
void PreferencesDialog::soundsToggled() { btnSave->setEnabled(true); }
void PreferencesDialog::hidingTimeChosen() { btnSave->setEnabled(true); }
void PreferencesDialog::landscapeChosen() { btnSave->setEnabled(true); }
void PreferencesDialog::portraitChosen() { btnSave->setEnabled(true); }
void PreferencesDialog::windowLevelChosen() { btnSave->setEnabled(true); }
void PreferencesDialog::opacitySliderClicked() { btnSave->setEnabled(true); }
void PreferencesDialog::dblClickCommandEdited() { btnSave->setEnabled(true); }
void PreferencesDialog::defaultEditorEdited() { btnSave->setEnabled(true); }
void PreferencesDialog::landscapeHoffsetEdited() { btnSave->setEnabled(true); }
void PreferencesDialog::landscapeVoffsetEdited() { btnSave->setEnabled(true); }
void PreferencesDialog::openFileEdited() { btnSave->setEnabled(true); }
void PreferencesDialog::portraitHoffsetEdited() { btnSave->setEnabled(true); }
void PreferencesDialog::portraitYoffsetEdited() { btnSave->setEnabled(true); }
void PreferencesDialog::fontEdited() { btnSave->setEnabled(true); }

void PreferencesDialog::balloonTooltipsToggled()
{
    btnSave->setEnabled(true);
    // The panel balloons read this at once, before any Save.
    if (!prefsShowingSettings)
        widgetSettings().setBalloonTooltipsOn(checked(chkEnableBalloonTooltips));
}

void PreferencesDialog::ignoreMouseToggled()
{
    btnSave->setEnabled(true);
    // While the settings are being shown the box merely mirrors them, so nothing is written back.
    if (!prefsShowingSettings)
        widgetSettings().setIgnoresMouse(checked(chkIgnoreMouse));
}

// Fills or empties the two offset fields of the current screen orientation; the other
// orientation's pair is left alone. With the screen in landscape and the form at left 120, top 40,
// those numbers go into txtLandscapeHoffset and txtLandscapeVoffset. Changing the text runs the
// fields' own handlers, which just enable Save.
void PreferencesDialog::fillLockedOffsets(bool clear)
{
    const bool landscape = screenModel().orientation == ScreenOrientation::Landscape;
    QLineEdit* left = landscape ? txtLandscapeHoffset : txtPortraitHoffset;
    QLineEdit* top = landscape ? txtLandscapeVoffset : txtPortraitYoffset;
    if (clear) {
        left->clear();
        top->clear();
        return;
    }
    // Looked up only after the clearing branch has returned, so emptying the fields works without
    // a form. With no form the fields keep their text.
    WidgetForm* form = planetForms()->planetForm();
    if (!form) {
        reportError(ErrorCode::ObjectRequired, QStringLiteral("chkPreventDragging_Click"), kWhere);
        return;
    }
    left->setText(formatSingle(form->Left()));
    top->setText(formatSingle(form->Top()));
}

void PreferencesDialog::preventDraggingToggled()
{
    // Each step is reported on its own and the next one still runs.
    btnSave->setEnabled(true);
    // The widget's own lock state decides, and the box stands in only when there is no widget. The
    // argument means clear, hence the negation: locked gives false, which fills the fields.
    // Returning here keeps the widget, settings and menu untouched.
    if (prefsShowingSettings) {
        // The offset fields show where the widget stands while it is locked, however the lock is
        // written in the file.
        fillLockedOffsets(!(planetWidget() ? planetWidget()->Locked() : chkPreventDragging->isChecked()));
        return;
    }
    const bool locked = chkPreventDragging->checkState() == Qt::Checked;
    if (widgetAvailable("chkPreventDragging_Click"))
        planetWidget()->setLocked(locked);
    // The lock is held in the widget, the settings and the menu's tick. All three are set from the
    // same value so that they agree, and a missing widget does not stop the other two.
    widgetSettings().setLocked(locked);
    menuWindow()->setChecked("mnuLockWidget", locked);
    fillLockedOffsets(!locked);
}

// Hides or shows the widget at once and keeps the reveal timer in step, without waiting for Save.
// With no widget it returns early, leaving timer and settings as they were.
void PreferencesDialog::widgetHiddenToggled()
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
        // Stopping the timer also makes the next hide start a new count, because the hide branch
        // starts one only when the timer is inactive.
        reveal->stop();
        widgetSettings().setHiddenForAWhile(false);
    }
    // Comes after both branches, once the settings hold the new state.
    writeSetting("widgetHidden");
    btnSave->setEnabled(true);
}

void PreferencesDialog::aspectHiddenChosen()
{
    if (prefsShowingSettings) {
        btnSave->setEnabled(true);
        return;
    }
    if (!widgetAvailable("cmbAspectHidden_Click"))
        return;
    // Index 1 hides the widget in portrait and index 2 in landscape. With index 2, a landscape
    // screen gives true and a portrait screen false; index 0 gives false in both, which shows the
    // widget.
    const int index = cmbAspectHidden->currentIndex();
    const bool hidden = (index == 1 && screenModel().orientation == ScreenOrientation::Portrait)
        || (index == 2 && screenModel().orientation == ScreenOrientation::Landscape);
    planetWidget()->setHidden(hidden);
    btnSave->setEnabled(true);
}

// Runs in full while the settings are being shown too, so that the editor controls are greyed or
// enabled to match the list from the start.
void PreferencesDialog::debugChosen()
{
    btnSave->setEnabled(true);
    const bool on = cmbDebug->currentIndex() != 0;
    // Switching debugging on takes the path from the settings, replacing whatever the field shows,
    // the example included.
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

void PreferencesDialog::wheelDirectionChosen()
{
    if (prefsShowingSettings) {
        btnSave->setEnabled(true);
        return;
    }
    if (!widgetAvailable("cmbScrollWheelDirection_Click"))
        return;
    // The widget receives the entry's text and not its index, so changing the wording in the list
    // changes what is passed on.
    planetWidget()->setZoomDirection(cmbScrollWheelDirection->currentText());
    btnSave->setEnabled(true);
}

void PreferencesDialog::positionChosen()
{
    btnSave->setEnabled(true);
    const bool byPercent = cmbWidgetPosition->currentIndex() == 1;
    // Resetting the two lists runs their handlers, which do no more than enable Save. Switching
    // back to another position mode enables the lists again but does not bring back the earlier
    // choices.
    if (byPercent) {
        cmbWidgetLandscape->setCurrentIndex(0);
        cmbWidgetPortrait->setCurrentIndex(0);
    }
    // Disabled offset fields keep their text; only editing is blocked.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbWidgetLandscape, cmbWidgetPortrait, txtLandscapeHoffset,
                                                      txtLandscapeVoffset, txtPortraitHoffset, txtPortraitYoffset})
        w->setEnabled(!byPercent);
}

void PreferencesDialog::sizeSliderMoved()
{
    if (prefsShowingSettings) {
        btnSave->setEnabled(true);
        return;
    }
    if (!widgetAvailable("sliGaugeSize_Change"))
        return;
    // The slider counts in percent and the widget takes a factor: 75 becomes 0.75. Dividing by 100
    // as an integer would turn every value from 0 to 99 into 0.
    planetWidget()->setZoom(sliGaugeSize->value() / 100.0);
    btnSave->setEnabled(true);
}

void PreferencesDialog::opacitySliderMoved()
{
    // Without this return, showing the stored opacity would write it back to the widget and the
    // settings.
    if (prefsShowingSettings) {
        btnSave->setEnabled(true);
        return;
    }
    if (!widgetAvailable("sliOpacity_Change"))
        return;
    // Stored only: it shows at the widget's next repaint.
    planetWidget()->setOpacity(sliOpacity->value() / 100.0);
    // The settings keep the whole percentage while the widget gets the fraction: at 80 the widget
    // has 0.8 and the settings 80.
    widgetSettings().setOpacityPercent(sliOpacity->value());
    btnSave->setEnabled(true);
}
