#pragma once
// Where the settings live: the product name, the section of the file that holds the widget's
// keys, and the folder and file. Filled in at every start and reload.
#include <QString>

extern QString gblProductName;
extern QString gblSettingsSection;
extern QString gblSettingsDir;
extern QString gblSettingsFile;
