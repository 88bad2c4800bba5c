/*
 * Getter and setter share one file-local holder, so both reach the same location.
 */
#include "settings/settings_location.h"

#include "base/handed_over.h"

namespace {
HandedOver<SettingsLocation> gLocation;
}

SettingsLocation& settingsLocation() { return gLocation.get(); }

void setSettingsLocation(SettingsLocation* location) { gLocation.set(location); }
