#pragma once
// One widget per settings file: the first start keeps the file's instance lock while it runs; a
// later start for the same file hands over to the running widget and ends.
#include <QString>

// True when another process already runs the widget for this settings file. Otherwise this process
// holds the file's instance lock from now until it ends; asking again for the same file keeps it.
bool widgetRunsElsewhere(const QString& settingsFile);

// At a start (not a reload, not "unhide") while another process runs the widget for the settings
// file: asks that widget to show itself the way "unhide" does, says so on the standard output and
// returns true; the start then ends.
bool handOverToRunningWidget(const QString& commandLine);
