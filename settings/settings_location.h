#pragma once
// Where the settings live: the product name, the section of the file that holds the widget's
// keys, and the folder and file. Filled in at every start and reload.
#include <QString>

struct SettingsLocation {
    QString productName;
    QString section;
    QString dir;
    QString file;
};

// The settings location of the running program, which its owner hands over with
// setSettingsLocation; a part used alone (a test of one window, a tool) gets one of its own.
SettingsLocation& settingsLocation();
void setSettingsLocation(SettingsLocation* location);
