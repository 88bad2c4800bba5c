#include "settings/settings_location.h"

QString gblProductName;
QString gblSettingsSection;
QString gblSettingsDir;
QString gblSettingsFile;
