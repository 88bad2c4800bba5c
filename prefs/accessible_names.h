#pragma once
// What a screen reader says for the controls of the preferences window: the labels that name a
// field, and names and descriptions where no visible caption says enough ("..." buttons, the
// sliders' units, the about text). Rows whose controls are not built are skipped, so this can run
// again whenever controls have been added.
class QWidget;

void applyPrefsAccessibleNames(QWidget* prefsWindow);
