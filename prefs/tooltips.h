#pragma once
// Help balloons (title, information icon, wrapped text) and the ordinary control tooltips of the
// preferences window.
#include <QString>

class QWidget;

// Raises the one help balloon over owner; the same owner, text and title again leave it as it is.
void CreateToolTip(QWidget* owner, const QString& text, int icon, const QString& title, qint32 textColour,
                   qint32 backColour, bool centred, bool balloon, int width, int initialDelay, int displayTime);
// Breaks text into lines of at most width characters (width 0: unchanged; below 40: 40).
void FormatTooltipText(QString& text, int& width);
void DestroyToolTip();
// Sets or clears the tooltips of every control of the window by the enableTooltips setting.
void setPrefsTooltips(QWidget* prefsWindow);
