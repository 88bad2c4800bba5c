/*
 * Keeps one program-wide pointer to the host, null until set.
 */
#include "prefs/prefs_host.h"

namespace {
PrefsHost* gHost = nullptr;
}

PrefsHost* prefsHost() { return gHost; }

void setPrefsHost(PrefsHost* host) { gHost = host; }
