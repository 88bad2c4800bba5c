/*
 * Shows help balloons as the mouse moves over parts of the preferences window, and opens the
 * window's popup menu on a right-click. installPrefsHelpBalloons puts one event filter on the
 * window and on the named controls it finds. The filter reads a name back from the widget and
 * passes it to mouseOverControl or mousePressedOnControl, which look it up in the tables below.
 * Behaviour is tied to object names alone, so renaming a control means changing the tables too.
 * Mouse moves also cover or uncover the about text's scroll bar and recolour the link label.
 */
#include "prefs/help_balloons.h"

#include "platform/platform_words.h"
#include "prefs/control_kinds.h"
#include "prefs/prefs_menu.h"
#include "prefs/tooltips.h"
#include "settings/settings.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Stands for the window itself in the tables and handlers. It needs its own treatment in controlOf
// and in the installer, because a search among the window's children does not find the window.
const char kWindow[] = "planetPrefs";
const char kPositionTitle[] = "Help on Tablet Positioning";
const char kPositionText[] =
    "This tab allows you to determine the X and Y positioning of your widget in landscape and portrait screen "
    "modes. Best left well alone unless you use Windows on a tablet.";

// Each row holds a control's name, the setting that switches its balloon on, the title and the
// text. mouseOverControl stops at the first row with a matching name, so a second row for the same
// control would have no effect. Outer and inner frames need a row each, because the frame under
// the mouse takes the move and the one around it does not get it.
const PanelBalloon kBalloons[] = {
    {"fraGeneral", "enableBalloonTooltips", "Help on Essential Configuration",
     "The General Panel contains the most important user-configurable items required for the program to operate "
     "correctly."},
    {"fraGeneralInner", "enableBalloonTooltips", "Help on Essential Configuration",
     "The General Panel contains the most important user-configurable items required for the program to operate "
     "correctly."},
    {"fraConfig", "enableTooltips", "Help on Configuration",
     "The configuration panel is the location for optional configuration items. These items change how planet "
     "operates, configure them to suit your needs and your mode of operation."},
    {"fraConfigInner", "enableTooltips", "Help on Configuration",
     "The configuration panel is the location for optional configuration items. These items change how planet "
     "operates, configure them to suit your needs and your mode of operation."},
    // The outer frame and the inner one answer to different settings.
    {"fraPosition", "enableTooltips", kPositionTitle, kPositionText},
    {"fraPositionInner", "enableBalloonTooltips", kPositionTitle, kPositionText},
    {"fraDevelopment", "enableBalloonTooltips", "Help on the Development Tab",
     "This tab contains elements that will assist in debugging and developing this program further. "},
    {"fraDevelopmentInner", "enableBalloonTooltips", "Help on the Development Tab",
     "This tab contains elements that will assist in debugging and developing this program further. "},
    {"fraFonts", "enableBalloonTooltips", "Help on Setting the Fonts",
     "This tab allows you to set a specific font for the preferences only as there are no textual elements in the "
     "main program. We suggest Centurion Light SF at 8pt, a font you will find in the program folder. A small font "
     "such as this at 8pt keeps every label and box of this window readable and in its place."},
    {"fraFontsInner", "enableBalloonTooltips", "Help on Setting the Fonts",
     "This tab allows you to set a specific font for the preferences only as there are no textual elements in the "
     "main program. We suggest Centurion Light SF at 8pt, a font you will find in the program folder. A small font "
     "such as this at 8pt keeps every label and box of this window readable and in its place."},
    {"fraSounds", "enableTooltips", "Help on Configuring Sounds",
     "The sound panel configures the sounds that occur within Kelvo. Some of the animations have associated sounds, "
     "you can control these here.."},
    {"fraSoundsInner", "enableTooltips", "Help on Configuring Sounds",
     "The sound panel configures the sounds that occur within Kelvo. Some of the animations have associated sounds, "
     "you can control these here.."},
    {"fraWindow", "enableTooltips", "Help on Opacity, Window Level and Hiding",
     "Opacity and window level are unusual settings for a desktop program. Whether they are of any real use is a "
     "moot point, they are offered here as an experiment."},
    {"fraWindowInner", "enableTooltips", "Help on Opacity, Window Level and Hiding",
     "Opacity and window level are unusual settings for a desktop program. Whether they are of any real use is a "
     "moot point, they are offered here as an experiment."},
    {"fraAbout", "enableTooltips", "Help on the About Tab",
     "The About tab tells you all about this program and its creation using Qt and C++."},
    {"chkEnableResizing", "enableTooltips", "Help on Resizing",
     "This allows you to resize the whole prefs window by dragging the bottom right corner of the window. It "
     "provides an alternative method of supporting high DPI screens."},
    {"txtPrefsFontCurrentSize", "enableBalloonTooltips", "Help on Setting the Font size Dynamically",
     "This is a read-only text box. It displays the current font as set when dynamic form resizing is enabled. Drag "
     "the right hand corner of the window downward and the form will auto-resize. This text box will display the "
     "resized font currently in operation for informational purposes only."},
};

// Right-clicking these (or the window's background) opens the popup menu; fraPosition does not.
const char* const kPopupControls[] = {
    kWindow,          "fraGeneral",          "fraGeneralInner", "fraConfig",     "fraConfigInner", "fraPositionInner",
    "fraDevelopment", "fraDevelopmentInner", "fraFonts",        "fraFontsInner", "fraSounds",      "fraSoundsInner",
    "fraWindow",      "fraWindowInner",      "fraAbout",        "txtAboutText",
};

// Controls with mouse handlers besides the balloon ones.
const char* const kHoverControls[] = {"fraScrollbarCover", "txtAboutText", "lblGitHub", "fraDefaultEditor"};

// Anything other than enableTooltips is taken as the balloon setting, so a misspelt gate in the
// table would follow that one. The setting is read at each call, so switching it takes effect with
// the next mouse move.
bool gateOn(const char* gate)
{
    return qstrcmp(gate, "enableTooltips") == 0 ? widgetSettings().tooltipsOn() : widgetSettings().balloonTooltipsOn();
}

QWidget* controlOf(QWidget* prefsWindow, const QString& name)
{
    return name == QLatin1String(kWindow) ? prefsWindow : prefsControl(prefsWindow, name);
}

// A visible cover means the about text's scroll bar is hidden; hiding the cover brings the bar
// out.
void setCoverVisible(QWidget* prefsWindow, bool visible)
{
    if (QWidget* cover = prefsControl(prefsWindow, QStringLiteral("fraScrollbarCover")))
        cover->setVisible(visible);
}

// The colour comes from the application's palette, so it follows the system's scheme. Only the
// label's text role is replaced, and its other colours stay.
void setLinkColour(QWidget* prefsWindow, QPalette::ColorRole systemColour)
{
    if (QWidget* link = prefsControl(prefsWindow, QStringLiteral("lblGitHub"))) {
        QPalette p = link->palette();
        p.setColor(QPalette::WindowText, QApplication::palette().color(systemColour));
        link->setPalette(p);
    }
}

// mousePressedOnControl acts on 2 alone, the right button. Extra buttons, such as back and
// forward, become 0 and do nothing.
int buttonValue(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// Routes the mouse events of the watched controls to the handlers above.
class PrefsMouseRouter final : public QObject {
public:
    // The window is the parent, so the router is deleted along with it. The object name set here
    // is what installPrefsHelpBalloons looks for to tell that a router already exists.
    explicit PrefsMouseRouter(QWidget* prefsWindow) : QObject(prefsWindow), window_(prefsWindow)
    {
        setObjectName(QStringLiteral("prefsHelpBalloons"));
    }

    void watch(QWidget* target, const QString& name)
    {
        // Without tracking, Qt sends moves only while a button is held. The filter passes those on
        // unused, so no balloon would ever appear.
        target->setMouseTracking(true);
        // The name is kept in a property because it can differ from the object name: a text box's
        // viewport is watched under the name of the box, and the window under kWindow.
        target->setProperty("prefsHandlerName", name);
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* target = qobject_cast<QWidget*>(watched);
        // The pointer to the window turns null once the window is destroyed, and later events then
        // pass through untouched.
        if (!target || !window_)
            return false;
        const QString name = target->property("prefsHandlerName").toString();
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(event);
            // A move with a button down is a drag, such as selecting text, and belongs to the
            // control. A plain move ends in this filter, so the control's own move handler does
            // not see it.
            if (me->buttons() != Qt::NoButton)
                return false;
            mouseOverControl(window_, name);
            // Handled here: the panel around an inner frame must not take the move for its own.
            return true;
        }
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            // Only a press on the control itself counts, not one passed up from a control inside it.
            if (target->childAt(me->position().toPoint()))
                return false;
            mousePressedOnControl(window_, name, buttonValue(me->button()), me->globalPosition().toPoint());
            // A right press is consumed even when the control has no popup. Over fraPosition this
            // matters: passed on, the press could travel up to the window, which is in
            // kPopupControls, and open the menu after all. Other buttons go on to the control.
            return me->button() == Qt::RightButton;
        }
        case QEvent::ContextMenu:
            // The about text's own edit menu never opens; the window's popup takes its place. A
            // right-click opened it on the press; the Menu key opens it here.
            if (name != QLatin1String("txtAboutText"))
                return false;
            // The mouse pointer may be somewhere else when the key is pressed, so the popup is
            // given the middle of the watched widget as its place. For a mouse request the event
            // is only swallowed, since the press has already opened the menu.
            if (static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Mouse)
                showPrefsMnuPopmenuFromKeyboard(window_, target->mapToGlobal(target->rect().center()));
            return true;
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            // The keyboard's focus on the about text shows its scroll bar, as the mouse over it
            // does; the mouse's own moves decide otherwise.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                || reason == Qt::ShortcutFocusReason;
            // Tabbing into the text hides the cover, and tabbing out puts it back. While the mouse
            // is over the text the cover is left as it is, or tabbing away would hide a scroll bar
            // the mouse is using. Focus moved by a click has another reason and changes nothing
            // here.
            if (name == QLatin1String("txtAboutText") && byKeyboard && !target->underMouse())
                setCoverVisible(window_, event->type() == QEvent::FocusOut);
            // The control still needs its focus events, to show its cursor for instance, so they
            // are passed on.
            return false;
        }
        default: return false;
        }
    }

private:
    QPointer<QWidget> window_;
};

} // namespace

// The table is static: the caller must not free it, and the pointer stays valid while the program
// runs. A null count is allowed and means the length is not wanted.
const PanelBalloon* panelBalloons(int* count)
{
    if (count)
        *count = int(sizeof(kBalloons) / sizeof(kBalloons[0]));
    return kBalloons;
}

void mouseOverControl(QWidget* prefsWindow, const QString& control)
{
    // No leave events are handled, so each effect is undone by a move over a neighbour. The cover
    // comes back when the mouse reaches fraAbout or the window's background, and the link loses
    // its highlight over fraDefaultEditor. Moving onto the cover itself hides it, which lets the
    // mouse get to the scroll bar.
    if (control == QLatin1String(kWindow) || control == QLatin1String("fraAbout"))
        setCoverVisible(prefsWindow, true);
    else if (control == QLatin1String("txtAboutText") || control == QLatin1String("fraScrollbarCover"))
        setCoverVisible(prefsWindow, false);
    else if (control == QLatin1String("lblGitHub"))
        setLinkColour(prefsWindow, QPalette::Highlight);
    else if (control == QLatin1String("fraDefaultEditor"))
        setLinkColour(prefsWindow, QPalette::ButtonText);

    // The table is searched whatever the chain above did, because a name can have both effects:
    // fraAbout puts the cover back and has a balloon too.
    for (const PanelBalloon& row : kBalloons) {
        if (control != QLatin1String(row.control))
            continue;
        if (gateOn(row.gate)) {
            // This is reached on each plain move over the control, not just when the mouse enters
            // it. The text goes through inPlatformWords but the title does not, so a title appears
            // exactly as the table has it.
            HelpBalloon::of(prefsWindow)
                .show(controlOf(prefsWindow, control), platform::inPlatformWords(QString::fromUtf8(row.text)),
                      BalloonPopup::Information, QString::fromUtf8(row.title), -1, -1, false, true, 50, 600, 7500);
        }
        break;
    }
}

void mousePressedOnControl(QWidget* prefsWindow, const QString& control, int button, const QPoint& globalPos)
{
    // The number is one made by buttonValue, not a Qt button constant.
    if (button != 2)
        return;
    for (const char* name : kPopupControls) {
        if (control == QLatin1String(name)) {
            showPrefsMnuPopmenu(prefsWindow, globalPos);
            return;
        }
    }
}

void installPrefsHelpBalloons(QWidget* prefsWindow)
{
    // A window that already has its router is left alone. A second one would be another filter on
    // the same widgets, and a right-click could then be handled twice.
    if (!prefsWindow || prefsWindow->findChild<QObject*>(QStringLiteral("prefsHelpBalloons")))
        return;
    auto* router = new PrefsMouseRouter(prefsWindow);
    router->watch(prefsWindow, QLatin1String(kWindow));
    QStringList names;
    for (const PanelBalloon& row : kBalloons)
        names << QLatin1String(row.control);
    for (const char* name : kPopupControls)
        names << QLatin1String(name);
    for (const char* name : kHoverControls)
        names << QLatin1String(name);
    // Names such as fraGeneral stand in more than one table, and one watch is enough for each. The
    // window's name comes in through kPopupControls and is taken out, since the window is already
    // watched and a search among its children would not find it.
    names.removeDuplicates();
    names.removeAll(QLatin1String(kWindow));
    for (const QString& name : names) {
        QWidget* control = prefsControl(prefsWindow, name);
        // A name without a control is passed over, so the tables may list controls this window
        // lacks. The search happens once, so controls must exist before this call to be watched.
        if (!control)
            continue;
        // A text box and its viewport both answer to the box's name, so the border and the text
        // area behave alike.
        router->watch(control, name);
        // A text box with scroll bars takes the mouse in its viewport.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
            router->watch(area->viewport(), name);
    }
    prefsMnuPopmenu(prefsWindow);
}
