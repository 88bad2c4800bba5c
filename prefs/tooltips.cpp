#include "prefs/tooltips.h"

// Filled in with the balloon machinery.
void CreateToolTip(QWidget*, const QString&, int, const QString&, qint32, qint32, bool, bool, int, int, int) {}
void FormatTooltipText(QString&, int&) {}
void DestroyToolTip() {}
void setPrefsTooltips(QWidget*) {}
