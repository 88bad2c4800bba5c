#pragma once
// Help balloons (title, information icon, wrapped text) and the ordinary control tooltips of the
// preferences window.
#include <QPointer>
#include <QString>

#include "prefs/balloon_popup.h"

class QWidget;

// The last balloon request, to tell a repeat from a new one.
struct TooltipMemo {
    QPointer<QWidget> owner;
    QString text; // as the caller passed it, before line breaking
    QString title;
};

// The one balloon there is (null when none) and the request that made it.
extern QPointer<BalloonPopup> gblTooltipWindow;
extern TooltipMemo gblTooltipMemo;

// Raises the one help balloon over owner; the same owner, text and title again leave it as it is.
// Colours are 0x00BBGGRR, -1 for the system's own.
void CreateToolTip(QWidget* owner, const QString& text, int icon, const QString& title, qint32 textColour,
                   qint32 backColour, bool centred, bool balloon, int width, int initialDelay, int displayTime);
// Breaks text into lines of at most width characters (width 0: unchanged; below 40: 40).
void FormatTooltipText(QString& text, int& width);
void DestroyToolTip();
// Sets or clears the tooltips of every control of the window by the enableTooltips setting.
void setPrefsTooltips(QWidget* prefsWindow);
