/*
 * Defines the process-wide variables, with numbers starting at zero, flags at false and strings
 * empty, and creates the cfMain object on the first call of fMain. The two widget pointers are
 * QPointers, so they turn null by themselves when their object is deleted.
 */
#include "app/globals.h"

#include "widget/about_panel.h"
#include "widget/planet_widget.h"
#include "widget/widget_form.h"
#include "widget/widget_forms.h"

QString gblProductName;
QString gblSettingsSection;
QString gblSettingsDir;
QString gblSettingsFile;

std::int16_t gblRevealCount = 0;
std::int16_t gblHideMinutes = 0;
bool gblShiftHeld = false;
bool gblClassicThemeCapable = false;
QString gblWindowsVersion;
std::int32_t gblLastButtonFaceColour = 0;

std::int32_t gblScreenWidth = 0;
std::int32_t gblScreenHeight = 0;
std::int32_t gblOldScreenWidth = 0;
std::int32_t gblOldScreenHeight = 0;
std::int32_t gblScreenWidthTwips = 0;
std::int32_t gblScreenHeightTwips = 0;
std::int32_t gblTwipsPerPixelX = 0;
std::int32_t gblTwipsPerPixelY = 0;
QString gblOrientation;

QPointer<cwPlanet> gblPlanetWidget;
QPointer<cwAbout> gblAboutWidget;

cfMain* fMain()
{
    static cfMain* instance = new cfMain;
    return instance;
}
