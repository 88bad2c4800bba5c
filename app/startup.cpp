#include "app/startup.h"

#include "app/globals.h"
#include "app/error_report.h"
#include "app/settings.h"
#include "menu/lifecycle.h"
#include "menu/menu_commands.h"
#include "placement/placement.h"
#include "placement/timers.h"
#include "platform/platform.h"
#include "prefs/prefs_window.h"
#include "prefs/themes.h"
#include "widget/framework.h"
#include "widget/apply_settings.h"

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
        if (!Cairo().imageList().AddImage(QLatin1String(img.key), path))
            reportError(int(ErrorCode::FileNotFound),
                        errorDescription(ErrorCode::FileNotFound) + QStringLiteral(": ") + path,
                        QStringLiteral("addImagesToImageList"), QStringLiteral("Module modMain"));
    }
}

} // namespace

QString commandLineText() { return gCommandLine; }

void setCommandLine(const QStringList& arguments) { gCommandLine = arguments.join(QLatin1Char(' ')); }

int Main(const QStringList& arguments)
{
    setCommandLine(arguments);
    main_routine();
    return 0;
}

void initialiseGlobalVars()
{
    gblProductName = QStringLiteral("\\Kelvo");
    gblSettingsSection = QStringLiteral("Software") + gblProductName;
    gblSettingsDir.clear();
    gblSettingsFile.clear();

    // Every field is emptied but these four, which a reload carries over.
    const WidgetSettingsRecord kept = WidgetSettings;
    WidgetSettings = WidgetSettingsRecord();
    WidgetSettings.planetSelection = kept.planetSelection;
    WidgetSettings.unhide = kept.unhide;
    WidgetSettings.formXPos = kept.formXPos;
    WidgetSettings.formYPos = kept.formYPos;

    gblRevealCount = 0;
    gblHideMinutes = 0;
    gblShiftHeld = false;
    gblClassicThemeCapable = false;
    gblWindowsVersion.clear();
    gblLastButtonFaceColour = 0;
    gblScreenWidth = 0;
    gblScreenHeight = 0;
    gblOldScreenWidth = 0;
    gblOldScreenHeight = 0;
    gblScreenWidthTwips = 0;
    gblScreenHeightTwips = 0;
    gblTwipsPerPixelX = 0;
    gblTwipsPerPixelY = 0;
    gblOrientation.clear();
}

void checkFirstTime()
{
    if (WidgetSettings.firstTimeRun != QLatin1String("true"))
        return;
    WidgetSettings.firstTimeRun = QStringLiteral("false");
    writeSetting("firstTimeRun");
}

void main_routine()
{
    const QString commandLine = commandLineText();              // 1
    initialiseGlobalVars();                                       // 2
    addImagesToImageList();                                       // 3
    gblClassicThemeCapable = fTestClassicThemeCapable();          // 4
    getToolSettingsFile();                                        // 5
    readSettingsFile(gblSettingsSection, gblSettingsFile);        // 6
    createFormOnCurrentDisplay();                                 // 7
    makeVisibleFormElements();                                    // 8
    determineScreenDimensions();                                  // 9
    adjustMainControls();                                         // 10
    mainScreen();                                                 // 11
    handleUnhideMode(commandLine);                                // 12
    if (programEnding())
        return; // the unhide request ends this instance here
    if (WidgetSettings.firstTimeRun == QLatin1String("true"))     // 13
        makeProgramPreferencesAvailable();
    checkFirstTime();                                             // 14
    configureTimers();                                            // 15
    loadPlanetPrefsHidden();                                      // 16
    if (!Cairo().widgetForms().IsRunning())                       // 17
        Cairo().widgetForms().EnterMessageLoop(false, true);
}
