#pragma once
// The settings file and its in-memory copy. Every persistent setting is text, one field per key.

#include <QString>

struct WidgetSettingsRecord {
    QString startup;
    QString gaugeFunctions;
    QString planetSelection;
    QString enableTooltips;
    QString enableBalloonTooltips;
    QString showTaskbar;
    QString gaugeSize;
    QString scrollWheelDirection;
    QString aspectHidden;
    QString widgetPosition;
    QString widgetLandscape;
    QString widgetPortrait;
    QString landscapeHoffset;
    QString landscapeYoffset;
    QString portraitHoffset;
    QString portraitYoffset;
    QString vLocationPercPrefValue;
    QString hLocationPercPrefValue;
    QString prefsFont;
    QString prefsFontSize;
    QString prefsFontItalics;
    QString prefsFontColour;
    QString enableSounds;
    QString debug;
    QString dblClickCommand;
    QString openFile;
    QString defaultEditor;
    QString maximiseFormX;
    QString maximiseFormY;
    QString lastSelectedTab;
    QString skinTheme;
    QString windowLevel;
    QString preventDragging;
    QString opacity;
    QString widgetHidden;
    QString hidingTime;
    QString ignoreMouse;
    QString firstTimeRun;
    QString unhide;
    QString formXPos;
    QString formYPos;
};

// The one in-memory copy of the settings.
extern WidgetSettingsRecord WidgetSettings;

// One row per key: its name in the file, its field, and what validateInputs fills in when empty.
struct SettingKey {
    const char* name;
    QString WidgetSettingsRecord::*field;
    const char* defaultValue; // nullptr: an empty field stays empty, or the key is not looked at
};
// Every key in the order the settings file is read.
const SettingKey* settingKeys(int* count);
// The row of a key (compared without letter case), or nullptr.
const SettingKey* findSettingKey(const QString& name);

void getToolSettingsFile();
void readSettingsFile(const QString& section, const QString& file);
void validateInputs();

QString fGetINISetting(const QString& section, const QString& key, const QString& file);
// Writes one key. A failed write leaves the file as it was, says on stderr what was not saved and
// why, and returns false; callers that have nothing better to do may ignore it.
bool sPutINISetting(const QString& section, const QString& key, const QString& value, const QString& file);
// Writes the key with no value at all, which removes it from the file.
bool sRemoveINISetting(const QString& section, const QString& key, const QString& file);
// Writes one key from its WidgetSettings field, with the program's section and file.
bool writeSetting(const char* key);

QString fSpecialFolder(int folder);
bool fFExists(const QString& path);
bool fDirExists(const QString& path);

// The per-user application-data folder number of the original profile functions.
constexpr int CSIDL_APPDATA = 26;
