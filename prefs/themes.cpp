/*
 * Gives the preferences window its dark or light shade and keeps the stored theme, the menu marks
 * and the tab pictures in step with it. The menu choices, the choice at load and the timer's tick
 * all reach the window through setThemeShade, which paints first and writes the skinTheme setting
 * last. The callers here therefore store the theme before they paint. Automatic selection is a
 * running timer on the window: its tick compares the system's button-face colour with the one
 * remembered in the theme facts, and a fixed choice from the menu stops it.
 */
#include "prefs/themes.h"

#include "base/coarse_timer.h"
#include "base/dialogs.h"
#include "platform/platform.h"
#include "prefs/control_kinds.h"
#include "prefs/prefs_menu_items.h"
#include "prefs/shaded_window.h"
#include "prefs/theme_facts.h"
#include "prefs/windows_version.h"
#include "settings/settings.h"

#include <QTimer>
#include <QWidget>

namespace {

// The classic system button face, 212, 208, 200 as 0x00BBGGRR.
constexpr quint32 kClassicButtonFace = 13160660;

const char kThemeTimerName[] = "themeTimer";
// Both captions give the present state first and then what a click does.
const char kAutoOffCaption[] = "Auto Theme Disabled - Click to Enable";
const char kAutoOnCaption[] = "Auto Theme Enabled - Click to Disable";

// setThemeShade knows the dark shade by its red value of 212, so a change to that number here has
// to be made there too.
void setDark(QWidget* w) { setThemeShade(w, 212, 208, 199); }
void setLight(QWidget* w) { setThemeShade(w, 240, 240, 240); }

// A shade chosen from the menu: automatic selection ends.
void chooseFixedShade(QWidget* prefsWindow, bool dark)
{
    setPrefsMenuCaption(prefsWindow, "mnuAuto", kAutoOffCaption);
    setPrefsMenuChecked(prefsWindow, "mnuAuto", false);
    setPrefsMenuCaption(prefsWindow, "mnuDark", dark ? "Dark Theme Enabled" : "Dark Theme Enable");
    setPrefsMenuCaption(prefsWindow, "mnuLight", dark ? "Light Theme Enable" : "Light Theme Enabled");
    // A tick after this point could replace the chosen shade with the system's.
    stopThemeTimer(prefsWindow);
    // Stored before the painting below, because setThemeShade writes the setting to the file as
    // its last step.
    widgetSettings().setTheme(dark ? PrefsTheme::Dark : PrefsTheme::Light);
    if (dark)
        setDark(prefsWindow);
    else
        setLight(prefsWindow);
}

// Changes one role in all colour groups and starts from the control's present palette, so its
// other roles stay as they are.
void paintRole(QWidget* control, QPalette::ColorRole role, const QColor& colour)
{
    QPalette p = control->palette();
    p.setColor(role, colour);
    control->setPalette(p);
}

// Greyed text for disabled controls, halfway from the shade to black: plainly lighter than any
// dark text colour, still readable on the shade.
void paintDisabledText(QWidget* control, const QColor& shade)
{
    // The dark shade 212, 208, 199 gives 106, 104, 99 by integer division, and the light shade's
    // 240 gives 120.
    const QColor grey = QColor::fromRgb(shade.red() / 2, shade.green() / 2, shade.blue() / 2);
    QPalette p = control->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, grey);
    // Only the disabled group has changed, so enabled controls keep their text colours.
    control->setPalette(p);
}

} // namespace

QString GetWindowsVersion()
{
    QString name;
    int major = 0;
    int minor = 0;
    // When the system gives no version, the failure text is returned as if it were a name. It
    // matches none of the classic-capable names, so the test below answers false.
    if (!platform::systemInfo().windowsVersion(&name, &major, &minor))
        return windowsVersionFailureText();
    // Every Windows this program runs on is of the NT family (platform id 2).
    return windowsVersionName(2, major, minor);
}

bool fTestClassicThemeCapable()
{
    // Noted whatever the outcome. The answer itself is only returned: classicCapable in the theme
    // facts isn't set here.
    themeFacts().windowsVersion = GetWindowsVersion();
    // Compared as whole strings, so these must be spelled exactly as in the table behind
    // windowsVersionName.
    static const char* const classicCapable[] = {"Windows NT 4.0",      "Windows 2000",  "Windows XP",
                                                 "Windows Server 2003", "Windows Vista", "Windows 7"};
    for (const char* name : classicCapable) {
        if (themeFacts().windowsVersion == QLatin1String(name))
            return true;
    }
    return false;
}

QTimer* themeTimer(QWidget* prefsWindow)
{
    if (!prefsWindow)
        return nullptr;
    // Found by name among the window's own children, so repeated calls give the same timer and the
    // tick is connected only once.
    if (auto* t = prefsWindow->findChild<QTimer*>(QLatin1String(kThemeTimerName), Qt::FindDirectChildrenOnly))
        return t;
    QTimer* t = makeCoarseTimer(10000, prefsWindow);
    t->setObjectName(QLatin1String(kThemeTimerName));
    // The timer is the window's child and dies with it.
    QObject::connect(t, &QTimer::timeout, prefsWindow, [prefsWindow] { followSystemShade(prefsWindow); });
    return t;
}

void stopThemeTimer(QWidget* prefsWindow)
{
    // On a window that has no timer yet this makes one, already stopped; a null window is passed
    // over.
    if (QTimer* t = themeTimer(prefsWindow))
        t->stop();
}

void setThemeShade(QWidget* prefsWindow, short red, short green, short blue)
{
    if (!prefsWindow)
        return;
    const QColor shade(red, green, blue);
    paintRole(prefsWindow, QPalette::Window, shade);
    prefsWindow->setAutoFillBackground(true);

    // Every control gets the greyed text, but only the kinds in the switch get the shade as their
    // background. The rest keep theirs unless they are named further down.
    for (QWidget* control : prefsControls(prefsWindow)) {
        paintDisabledText(control, shade);
        switch (controlKind(control)) {
        case ControlKind::CommandButton: paintRole(control, control->backgroundRole(), shade); break;
        case ControlKind::CheckBox:
        case ControlKind::Label:
        case ControlKind::OptionButton:
        case ControlKind::Frame:
            // Each paints its own background, as the style may tint what shows through.
            paintRole(control, control->backgroundRole(), shade);
            control->setAutoFillBackground(true);
            break;
        default: break;
        }
    }

    // Red alone decides: 212 means dark, and any other value counts as light for the menu marks
    // and the pictures.
    const bool dark = red == 212;
    setPrefsMenuChecked(prefsWindow, "mnuLight", !dark);
    setPrefsMenuChecked(prefsWindow, "mnuDark", dark);
    // A window that doesn't implement ShadedWindow is still painted; it just gets no pictures.
    if (auto* pictures = dynamic_cast<ShadedWindow*>(prefsWindow))
        pictures->setIconImages(dark ? QStringLiteral("dark") : QStringLiteral("light"));

    // The switch above has no case for sliders, so these two are painted by name. Either may be
    // absent.
    for (const char* name : {"sliGaugeSize", "sliOpacity"}) {
        if (QWidget* slider = prefsControl(prefsWindow, QLatin1String(name))) {
            paintRole(slider, slider->backgroundRole(), shade);
            slider->setAutoFillBackground(true);
        }
    }
    // A text field fills its background from the Base role, so painting its background role
    // wouldn't colour the area behind the text.
    if (QWidget* about = prefsControl(prefsWindow, QStringLiteral("txtAboutText")))
        paintRole(about, QPalette::Base, shade);

    // Comes on every call, even when the shade is the same as before.
    writeSetting("skinTheme");
}

// Only the exact colour 13160660 brings the dark shade; a button face one step away from it in any
// channel gives light.
void setModernThemeColours(QWidget* prefsWindow)
{
    // The shade's name is set before it is applied, so the file gets the shade in force.
    if (platform::systemInfo().buttonFaceColour() == kClassicButtonFace) {
        widgetSettings().setTheme(PrefsTheme::Dark);
        setDark(prefsWindow);
    } else {
        widgetSettings().setTheme(PrefsTheme::Light);
        setLight(prefsWindow);
    }
}

void setThemeColour(QWidget* prefsWindow)
{
    if (platform::systemInfo().themeActive()) {
        setModernThemeColours(prefsWindow);
        setPrefsMenuCaption(prefsWindow, "mnuDark", "Dark Theme Enable");
        setPrefsMenuCaption(prefsWindow, "mnuLight", "Light Theme Enabled");
        themeFacts().lastButtonFaceColour = 0;
    } else {
        widgetSettings().setTheme(PrefsTheme::Dark);
        setDark(prefsWindow);
        const quint32 face = platform::systemInfo().buttonFaceColour();
        setPrefsMenuCaption(prefsWindow, "mnuDark", "Dark Theme Enabled");
        setPrefsMenuCaption(prefsWindow, "mnuLight", "Light Theme Enable");
        // With the real colour remembered, later ticks do nothing until the system's button face
        // changes.
        themeFacts().lastButtonFaceColour = std::int32_t(face);
    }
}

void followSystemShade(QWidget* prefsWindow)
{
    // The remembered colour starts at 0, so the first tick with any other button face applies a
    // shade. The cast matches the signed type it is stored in.
    if (std::int32_t(platform::systemInfo().buttonFaceColour()) != themeFacts().lastButtonFaceColour)
        setThemeColour(prefsWindow);
}

void chooseAutoTheme(QWidget* prefsWindow)
{
    QTimer* timer = themeTimer(prefsWindow);
    if (!timer)
        return;
    // The running timer is the only record of whether automatic selection is on, so this item
    // works as a switch between the two states.
    if (timer->isActive()) {
        dialogs().message(QStringLiteral("Automatic Theme Selection is now Disabled"), MessageButtons::Ok,
                          MessageIcon::None, QString());
        setPrefsMenuCaption(prefsWindow, "mnuAuto", kAutoOffCaption);
        setPrefsMenuChecked(prefsWindow, "mnuAuto", false);
        timer->stop();
    } else {
        dialogs().message(QStringLiteral("Auto Theme Selection Enabled. If the o/s theme changes the utility should "
                                         "automatically skin the utility to suit the theme."),
                          MessageButtons::Ok, MessageIcon::None, QString());
        setPrefsMenuCaption(prefsWindow, "mnuAuto", kAutoOnCaption);
        setPrefsMenuChecked(prefsWindow, "mnuAuto", true);
        timer->start();
        // Applied now, as the first tick is a full 10 seconds away.
        setThemeColour(prefsWindow);
    }
}

// High contrast means the plain dark shade here; there is no separate set of colours for it.
void chooseHighContrastTheme(QWidget* prefsWindow) { chooseFixedShade(prefsWindow, true); }

void chooseLightTheme(QWidget* prefsWindow) { chooseFixedShade(prefsWindow, false); }

void adjustPrefsTheme(QWidget* prefsWindow)
{
    // A stored choice wins over the system's look and doesn't start the timer. Only with no choice
    // stored does the classic capability decide between following the system and one look at its
    // present colour.
    if (widgetSettings().theme() != PrefsTheme::NotChosen) {
        if (widgetSettings().theme() == PrefsTheme::Dark)
            setDark(prefsWindow);
        else
            setLight(prefsWindow);
    } else if (themeFacts().classicCapable) {
        // The first shade comes with the first tick, the remembered colour being 0.
        setPrefsMenuCaption(prefsWindow, "mnuAuto", kAutoOnCaption);
        // A timer already running keeps its count.
        if (QTimer* t = themeTimer(prefsWindow); t && !t->isActive())
            t->start();
    } else {
        widgetSettings().setTheme(PrefsTheme::Light);
        setModernThemeColours(prefsWindow);
    }
}
