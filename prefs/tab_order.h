#pragma once
// The order in which Tab visits the controls of the preferences window: the row of tabs, then the
// shown panel in reading order (top to bottom, left to right within a row), then the buttons
// under the panels. Controls that are not built are skipped, so this can run again whenever
// controls have been added.
class QWidget;

void applyPrefsTabOrder(QWidget* prefsWindow);
