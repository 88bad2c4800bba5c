/*
 * Carries out the choices of the right-click menu. Web pages open after a Yes/No question, local
 * files and folders are checked before the shell gets them, and the switches change the menu
 * marks, the settings in memory and the stored setting together. No state is kept here: the menu
 * window, widget, settings and host are reached through global accessors, and the host may be
 * null. Showing the preferences takes the longest path: load hidden, restore a place, shift it
 * beside the widget, then show.
 */
#include "menu/menu_commands.h"

#include "base/dialogs.h"
#include "base/error_report.h"
#include "base/screen_model.h"
#include "menu/help_window.h"
#include "menu/links.h"
#include "menu/menu_host.h"
#include "menu/menu_window.h"
#include "menu/menu_windows.h"
#include "menu/sounds.h"
#include "placement/placement.h"
#include "placement/window_frame.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "widget/planet_widget.h"
#include "widget/widget_forms.h"
#include "widget/widget_windows.h"

#include <QWidget>

namespace {

// The help page is a few dozen kilobytes.
constexpr qint64 kMaxHelpPageBytes = qint64(16) * 1024 * 1024;

// Only an explicit Yes counts; with another answer the caller does nothing.
bool confirmed(const QString& question)
{
    return dialogs().message(question, MessageButtons::YesNo, MessageIcon::Exclamation, QString())
        == MessageAnswer::Yes;
}

// Web pages open in the browser; whether that worked is not looked at.
void confirmAndOpen(const QString& question, Link page)
{
    if (confirmed(question))
        platform::shell().open(linkAddress(page));
}

void tell(const QString& text, MessageIcon icon = MessageIcon::None, const QString& title = QString())
{
    dialogs().message(text, MessageButtons::Ok, icon, title);
}

// Takes twips, as the placement arithmetic does, and rounds to whole pixels only at this last
// step.
void moveToTwips(QWidget* window, double left, double top) { placeOuter(window, twipsToPixels(left, top)); }

// Clears the minimised bit alone, so a maximised or full-screen window keeps that state. It does
// not show a hidden window.
void showNormal(QWidget* window)
{
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

// The two items' check marks mirror gaugeFunctions.
void switchFunctions(bool on)
{
    menuWindow()->setChecked("mnuSwitchOff", !on);
    menuWindow()->setChecked("mnuTurnFunctionsOn", on);
    // Set in memory first, because writeSetting is given only the key and no value.
    widgetSettings().setFunctionsOn(on);
    writeSetting("gaugeFunctions");
}

} // namespace

void showAbout() { aboutClickEvent(); }

void showPreferences() { makeProgramPreferencesAvailable(); }

void openDonatePage()
{
    confirmAndOpen(QStringLiteral(" Help support the creation of more widgets like this, DO send us a coffee! This "
                                  "button opens a browser window and connects to the Kofi donate page for this "
                                  "widget). Will you be kind and proceed?"),
                   Link::Donation);
}

void contactSupport()
{
    confirmAndOpen(QStringLiteral("Visiting the support page - this button opens a browser window and connects to "
                                  "our Github issues page where you can send us a support query. Proceed?"),
                   Link::Support);
}

void openFacebookPage()
{
    confirmAndOpen(QStringLiteral("Visiting the Facebook chat page - this button opens a browser window and "
                                  "connects to our Facebook chat page. Proceed?"),
                   Link::Facebook);
}

void openLatestVersionPage()
{
    confirmAndOpen(QStringLiteral("Download latest version of the program from github - this button opens a "
                                  "browser window and connects to the widget download page where you can check "
                                  "and download the latest SETUP.EXE file). Proceed?"),
                   Link::LatestDownload);
}

void openOtherWidgetsPage()
{
    confirmAndOpen(QStringLiteral(" This button opens a browser window and connects to the widgets page on my site. "
                                  "Do you wish to proceed?"),
                   Link::WidgetsGallery);
}

void openHelpPage()
{
    const QString path = platform::folders().programFolder() + QStringLiteral("/help/Help.html");
    // The browser would wait for ever on a named pipe in the page's place.
    QString reason;
    switch (platform::checkRegularFile(path, kMaxHelpPageBytes, &reason)) {
    case platform::FileStatus::Ok: platform::shell().open(path); break;
    case platform::FileStatus::Missing:
        tell(QStringLiteral("The help file Help.html is missing from the help folder."));
        break;
    // A page that is there but refused is reported with the reason the check filled in.
    default: tell(QStringLiteral("The help file Help.html cannot be opened: ") + reason + QLatin1Char('.')); break;
    }
}

void revealProgramFolder()
{
    const QString path = platform::folders().programFolder();
    if (!folderExists(path)) {
        tell(QStringLiteral("Having a bit of a problem opening a folder for this widget - ") + path
                 + QStringLiteral(" It doesn't seem to have a valid working directory set."),
             MessageIcon::Exclamation, QStringLiteral("planet Widget Confirmation Message"));
        return;
    }
    // Told once the file manager's opener has ended: its start alone says nothing.
    platform::shell().openThen(path, [](bool opened) {
        if (!opened)
            tell(QStringLiteral("Attempt to open folder failed."));
    });
}

void editWidget()
{
    const QString path = widgetSettings().defaultEditor;
    if (!fileExists(path)) {
        tell(QStringLiteral("Having a bit of a problem opening an IDE for this widget - ") + path
             + QStringLiteral(" It doesn't seem to have a valid working directory set."));
        return;
    }
    platform::shell().openThen(path, [](bool opened) {
        if (!opened)
            tell(QStringLiteral("Attempt to open the IDE for this widget failed."));
    });
}

void reloadFromMenu()
{
    if (menuHost())
        menuHost()->reload();
}

void switchFunctionsOff() { switchFunctions(false); }

void switchFunctionsOn()
{
    playSound(QStringLiteral("ting.wav"));
    switchFunctions(true);
}

void toggleLock()
{
    playSound(QStringLiteral("lock.wav"));
    // Tested before anything changes, so without a widget the mark, the settings and the
    // preferences window stay as they were. The sound has already played by then.
    if (!planetWidget()) {
        reportError(ErrorCode::ObjectRequired, QStringLiteral("mnuLockWidget_Click_Error"),
                    QStringLiteral("Form menuForm"));
        return;
    }
    // Any text but "1" counts as unlocked, so the item locks.
    const bool lock = !widgetSettings().lockedExactly();
    // One value goes to the menu mark, the widget, the settings and the preferences check box, so
    // that they agree. With "0" stored, lockedExactly() is false and lock becomes true; with "1"
    // it becomes false.
    menuWindow()->setChecked("mnuLockWidget", lock);
    planetWidget()->setLocked(lock);
    widgetSettings().setLocked(lock);
    if (menuHost())
        menuHost()->setPreferencesPreventDragging(lock);
    writeSetting("preventDragging");
}

void showHelpWindow()
{
    playSound(QStringLiteral("till.wav"));
    HelpWindow* help = helpWindow();
    // Every opening centres the window, frame included, again; centred anew when the window
    // manager's frame is not the one expected (its first showing, where it cannot say before).
    placeOuter(help, [](const QSize& outer) {
        // At 15 twips per pixel, a screen 28800 twips wide and a frame 600 pixels wide give 14400
        // - 4500 = 9900 twips, which is pixel 660 and leaves 660 pixels on either side.
        const double left = screenModel().widthTwips / 2.0 - pixelsToTwipsX(outer.width()) / 2;
        const double top = screenModel().heightTwips / 2.0 - pixelsToTwipsY(outer.height()) / 2;
        return twipsToPixels(left, top);
    });
    help->show();
    // The window is only hidden when closed, so it can come back still minimised; show() alone
    // would not restore it.
    showNormal(help);
}

void quitWidget() { planetForms()->quit(); }

void doNothing() {}

// The window's values are twips and the widget's are pixels, hence the multiplications. At 15
// twips per pixel on a screen 28800 twips wide, a widget at 1500 with width 300 and a window 9000
// twips wide give a right edge of 27000 + 200 + 9000 = 36200. That does not fit, so Left becomes
// 22500 - 9200 = 13300. Had it fitted, Left would stay 0.
TwipsPosition prefsPositionBesideWidget(TwipsPosition window, double windowWidth, double widgetLeft, double widgetWidth)
{
    if (window.left == 0) {
        const double right = (widgetLeft + widgetWidth) * screenModel().twipsPerPixelX + 200 + windowWidth;
        if (right > screenModel().widthTwips)
            window.left = widgetLeft * screenModel().twipsPerPixelX - (windowWidth + 200);
    }
    // Catches a negative Left passed in, as well as a widget too near the left edge to leave room
    // for the window and its gap.
    if (window.left < 0)
        window.left = 0;
    if (window.top < 0)
        window.top = 0;
    return window;
}

void makeProgramPreferencesAvailable()
{
    if (!menuHost() || menuHost()->preferencesVisible())
        return;
    QWidget* prefs = menuHost()->loadPreferencesHidden();
    if (!prefs)
        return;
    showNormal(prefs);
    if (prefs->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;

    // Must come before the geometry is read below: it moves the window to its stored or centred
    // place, and that place decides whether the window is shifted beside the widget.
    readPrefsPosition(prefs);
    if (WidgetForm* planet = planetForms()->planetForm()) {
        const QRect outer = outerGeometry(prefs);
        const TwipsPosition place = prefsPositionBesideWidget({pixelsToTwipsX(outer.x()), pixelsToTwipsY(outer.y())},
                                                              pixelsToTwipsX(outer.width()), planet->Left(),
                                                              planet->Width());
        moveToTwips(prefs, place.left, place.top);
    }
    prefs->show();
    // Showing a window need not put it above the others or give it the keyboard, so it is raised
    // and activated once visible.
    platform::windowSystem().bringToFront(prefs);
    prefs->activateWindow();
}
