#include "app/startup.h"

#include "app/apply_settings.h"
#include "app/event_loop.h"
#include "app/lifecycle.h"
#include "app/single_instance.h"
#include "base/error_report.h"
#include "base/run_time_files.h"
#include "base/screen_model.h"
#include "menu/menu_commands.h"
#include "placement/hide_clock.h"
#include "placement/placement.h"
#include "placement/timers.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "prefs/prefs_window.h"
#include "prefs/theme_facts.h"
#include "prefs/themes.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "widget/image_list.h"
#include "widget/widget_forms.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace {

QString gCommandLine;

void addImagesToImageList()
{
    const QString images = platform::folders().programFolder() + QStringLiteral("/resources/images/");
    static const struct {
        const char* key;
        const char* file;
    } kImages[] = {{"about", "about.png"}, {"planet", "Kelvo.png"}};
    for (const auto& img : kImages) {
        const QString path = images + QLatin1String(img.file);
        if (sharedImageList().AddImage(QLatin1String(img.key), path))
            continue;
        // A file that is there but no regular file (a named pipe, a device) says so.
        QString reason;
        const platform::FileStatus status = platform::checkRegularFile(path, kMaxPictureBytes, &reason);
        if (status == platform::FileStatus::Ok || status == platform::FileStatus::Missing)
            reportError(int(ErrorCode::FileNotFound),
                        errorDescription(ErrorCode::FileNotFound) + QStringLiteral(": ") + path,
                        QStringLiteral("addImagesToImageList"), QStringLiteral("Module modMain"));
        else
            reportError(int(ErrorCode::PathFileAccess),
                        errorDescription(ErrorCode::PathFileAccess) + QStringLiteral(": ") + path + QStringLiteral(" (")
                            + reason + QLatin1Char(')'),
                        QStringLiteral("addImagesToImageList"), QStringLiteral("Module modMain"));
    }
    // The planet is drawn as soon as its window shows: decoded now, before the window exists, the
    // first frame does not wait for it (the about card waits until the panel opens).
    sharedImageList().image(QStringLiteral("planet"));
}

// Ends a local event loop once the form it watches has painted.
class FirstPaint final : public QObject {
public:
    FirstPaint(QWidget* form, QEventLoop* loop) : loop_(loop) { form->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Quit once the loop has gone round again: that sends the painted frame to the display.
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, loop_, &QEventLoop::quit);
        return false;
    }

private:
    QEventLoop* loop_;
};

// At the first start the planet shows its first frame before the preferences window is loaded:
// building that window (and the fonts behind it) takes longer than everything before it. The
// message loop does not run yet, so the frame is painted here as soon as the window system has
// mapped the form; input waits for the loop, and a form that never gets painted holds nothing up
// for long.
void paintFirstFrame()
{
    WidgetForm* form = planetForms()->planetForm();
    if (!form || !form->isVisible() || eventLoop().running())
        return;
    QEventLoop loop;
    const FirstPaint watch(form, &loop);
    QTimer::singleShot(250, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QString commandLineText() { return gCommandLine; }

void setCommandLine(const QStringList& arguments) { gCommandLine = arguments.join(QLatin1Char(' ')); }

void initialiseGlobalVars()
{
    SettingsLocation& location = settingsLocation();
    location = SettingsLocation();
    location.productName = QStringLiteral("\\Kelvo");
    location.section = QStringLiteral("Software") + location.productName;

    // Every field is emptied but these four, which a reload carries over.
    WidgetSettings& s = widgetSettings();
    const WidgetSettings kept = s;
    s = WidgetSettings();
    s.planetSelection = kept.planetSelection;
    s.unhide = kept.unhide;
    s.formXPos = kept.formXPos;
    s.formYPos = kept.formYPos;

    hideClock() = HideClock();
    themeFacts() = ThemeFacts();
    // The window manager's frame outlasts a reload: it is a fact of the desktop, not of a start.
    const std::optional<QMargins> frame = screenModel().lastWindowFrame;
    screenModel() = ScreenModel();
    screenModel().lastWindowFrame = frame;
}

void checkFirstTime()
{
    if (!widgetSettings().firstRun())
        return;
    widgetSettings().setFirstRun(false);
    writeSetting("firstTimeRun");
}

void reloadWidget()
{
    unloadAllForms(false);
    main_routine();
}

void handleKeyPress(int key)
{
    if (key == Qt::Key_F5)
        reloadWidget();
}

void main_routine()
{
    const QString commandLine = commandLineText();            // 1
    initialiseGlobalVars();                                   // 2
    addImagesToImageList();                                   // 3
    themeFacts().classicCapable = fTestClassicThemeCapable(); // 4
    getToolSettingsFile();                                    // 5
    if (handOverToRunningWidget(commandLine))
        return; // one widget per settings file: the running one was asked to show itself
    readSettingsFile(settingsLocation().section, settingsLocation().file); // 6
    createFormOnCurrentDisplay();                                          // 7
    makeVisibleFormElements();                                             // 8
    determineScreenDimensions();                                           // 9
    adjustMainControls();                                                  // 10
    mainScreen();                                                          // 11
    handleUnhideMode(commandLine);                                         // 12
    if (programEnding())
        return;                      // the unhide request ends this instance here
    if (widgetSettings().firstRun()) // 13
        makeProgramPreferencesAvailable();
    checkFirstTime();  // 14
    configureTimers(); // 15
    widgetTimers()->preferencesRequested = makeProgramPreferencesAvailable;
    paintFirstFrame();
    loadPreferencesWindowHidden(); // 16
    if (!eventLoop().running())    // 17
        eventLoop().exec();
}
