#pragma once
// Process-wide run-time state. One instance each, reset by initialiseGlobalVars at every start
// and reload.

#include <QPointer>
#include <QString>
#include <cstdint>

class cfMain;
class cwPlanet;
class cwAbout;

extern QString gblProductName;
extern QString gblSettingsSection;
extern QString gblSettingsDir;
extern QString gblSettingsFile;

extern std::int16_t gblRevealCount;
extern std::int16_t gblHideMinutes;
extern bool gblShiftHeld;
extern bool gblClassicThemeCapable;
extern QString gblWindowsVersion;
extern std::int32_t gblLastButtonFaceColour;

extern std::int32_t gblScreenWidth;
extern std::int32_t gblScreenHeight;
extern std::int32_t gblOldScreenWidth;
extern std::int32_t gblOldScreenHeight;
extern std::int32_t gblScreenWidthTwips;
extern std::int32_t gblScreenHeightTwips;
extern std::int32_t gblTwipsPerPixelX;
extern std::int32_t gblTwipsPerPixelY;
extern QString gblOrientation;

// The owner of the widget forms, created on first use and kept for the whole process.
cfMain* fMain();
extern QPointer<cwPlanet> gblPlanetWidget;
extern QPointer<cwAbout> gblAboutWidget;
