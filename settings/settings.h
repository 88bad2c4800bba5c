#pragma once
// The settings file and its in-memory copy. Each key keeps the text it has in the file, one field
// per key; the program reads and changes the settings through the typed values below, so a key
// nobody changed is written back exactly as it was read.

#include "settings/setting_values.h"

#include <QString>

struct WidgetSettings {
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

    // The typed values. Text-valued keys (prefsFont, dblClickCommand, openFile, defaultEditor)
    // are read as they are; maximiseFormX and maximiseFormY are shown as stored.
    bool startsAtLogon() const { return settingtext::isOn(startup); }
    bool functionsOn() const { return settingtext::isOn(gaugeFunctions); }
    void setFunctionsOn(bool on) { gaugeFunctions = settingtext::fromSwitch(on); }
    bool tooltipsOn() const { return settingtext::isOn(enableTooltips); }
    bool balloonTooltipsOn() const { return settingtext::isOn(enableBalloonTooltips); }
    void setBalloonTooltipsOn(bool on) { enableBalloonTooltips = settingtext::fromSwitch(on); }
    bool taskbarButton() const { return !settingtext::isOff(showTaskbar); }
    void setTaskbarButton(bool on) { showTaskbar = settingtext::fromSwitch(on); }
    double zoomPercent() const { return settingtext::number(gaugeSize); }
    void setZoomPercent(double percent);
    WheelDirection wheelDirection() const { return settingtext::wheelDirection(scrollWheelDirection); }
    HiddenOrientation hiddenOrientation() const { return settingtext::hiddenOrientation(aspectHidden); }
    bool landscapeLocked() const { return settingtext::isOn(widgetLandscape); }
    bool portraitLocked() const { return settingtext::isOn(widgetPortrait); }
    // The locked positions in pixels; an empty landscape left means no landscape position.
    std::optional<double> landscapeLeft() const { return settingtext::numberIfSet(landscapeHoffset); }
    double landscapeTop() const { return settingtext::number(landscapeYoffset); }
    double portraitLeft() const { return settingtext::number(portraitHoffset); }
    double portraitTop() const { return settingtext::number(portraitYoffset); }
    // The font size and colour by the leading-number rule, and as whole numbers for the readers
    // that refuse anything else.
    double fontSize() const { return settingtext::number(prefsFontSize); }
    std::optional<float> fontSizeWhole() const { return settingtext::wholeSingle(prefsFontSize); }
    void setFontSize(int size) { prefsFontSize = QString::number(size); }
    std::optional<bool> fontItalic() const { return settingtext::boolean(prefsFontItalics); }
    void setFontItalic(bool italic);
    double fontColour() const { return settingtext::number(prefsFontColour); }
    std::optional<double> fontColourWhole() const { return settingtext::wholeNumber(prefsFontColour); }
    void setFontColour(qint32 colour) { prefsFontColour = QString::number(colour); }
    bool soundsOn() const { return settingtext::isOn(enableSounds); }
    bool debugOn() const { return settingtext::isOn(debug); }
    void setPlanetPosition(float left, float top);
    // The tab the preferences window shows when it opens; none leaves the first one and the stored text.
    std::optional<PrefsPage> lastTab() const { return settingtext::prefsPage(lastSelectedTab); }
    void setLastTab(PrefsPage page) { lastSelectedTab = settingtext::fromPrefsPage(page); }
    PrefsTheme theme() const { return settingtext::theme(skinTheme); }
    void setTheme(PrefsTheme theme) { skinTheme = settingtext::fromTheme(theme); }
    std::optional<WindowLevel> formLevel() const { return settingtext::windowLevel(windowLevel); }
    // Any text but "0" locks the widget; the menu's toggle unlocks only an exact "1".
    bool locked() const { return !settingtext::isOff(preventDragging); }
    bool lockedExactly() const { return settingtext::isOn(preventDragging); }
    void setLocked(bool locked) { preventDragging = settingtext::fromSwitch(locked); }
    double opacityPercent() const { return settingtext::number(opacity); }
    void setOpacityPercent(int percent) { opacity = QString::number(percent); }
    void setHiddenForAWhile(bool hidden) { widgetHidden = settingtext::fromSwitch(hidden); }
    std::optional<int> hidingMinutes() const { return settingtext::hidingMinutes(hidingTime); }
    bool ignoresMouse() const { return settingtext::isOn(ignoreMouse); }
    void setIgnoresMouse(bool ignores) { ignoreMouse = settingtext::fromSwitch(ignores); }
    bool firstRun() const { return settingtext::isWordTrue(firstTimeRun); }
    void setFirstRun(bool first) { firstTimeRun = settingtext::fromWord(first); }
    bool unhideRequested() const { return settingtext::isWordTrue(unhide); }
    void setUnhideRequested() { unhide = settingtext::fromWord(true); }
    // The preferences window's position in twips; empty means not stored.
    std::optional<double> prefsLeft() const { return settingtext::numberIfSet(formXPos); }
    std::optional<double> prefsTop() const { return settingtext::numberIfSet(formYPos); }
    // False when the position is the one already held.
    bool setPrefsPosition(float left, float top);
};

// The in-memory copy of the settings of the running program, which its owner hands over with
// setWidgetSettings; a part used alone (a test of one window, a tool) gets one of its own.
WidgetSettings& widgetSettings();
void setWidgetSettings(WidgetSettings* settings);

// One row per key: its name in the file, its field, and what validateInputs fills in when empty.
struct SettingKey {
    const char* name;
    QString WidgetSettings::*field;
    const char* defaultValue; // nullptr: an empty field stays empty, or the key is not looked at
};
// Every key in the order the settings file is read.
const SettingKey* settingKeys(int* count);
// The row of a key (compared without letter case), or nullptr.
const SettingKey* findSettingKey(const QString& name);

void getToolSettingsFile();
void readSettingsFile(const QString& section, const QString& file);
void validateInputs();

// Writes held back by a part above this one (deferred_writes.h) reach the file before any other
// read or write of it: that part installs the function that writes them, and every read and write
// here calls it first. nullptr removes it.
using HeldWritesFlush = bool (*)();
void setHeldWritesFlush(HeldWritesFlush flush);

QString readIniValue(const QString& section, const QString& key, const QString& file);
// Writes one key. A failed write leaves the file as it was, says on stderr what was not saved and
// why, and returns false; callers that have nothing better to do may ignore it.
bool writeIniValue(const QString& section, const QString& key, const QString& value, const QString& file);
// Writes the key with no value at all, which removes it from the file.
bool removeIniValue(const QString& section, const QString& key, const QString& file);
// Writes one key from its WidgetSettings field, with the program's section and file.
bool writeSetting(const char* key);

QString fSpecialFolder(int folder);
bool fileExists(const QString& path);
bool folderExists(const QString& path);

// The per-user application-data folder number of the original profile functions.
constexpr int CSIDL_APPDATA = 26;
