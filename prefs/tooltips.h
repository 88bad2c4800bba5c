#pragma once
// Help balloons (title, information icon, wrapped text) and the ordinary control tooltips of the
// preferences window.
#include <QObject>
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

// The one help balloon of a window (null when none) and the request that made it. The window keeps
// it as a child object, so the balloon goes down with the window.
class HelpBalloon final : public QObject {
    Q_OBJECT
public:
    // The window's balloon keeper, made on first use.
    static HelpBalloon& of(QWidget* window);
    ~HelpBalloon() override;

    // Raises the balloon over owner; the same owner, text and title again leave it as it is.
    // Colours are 0x00BBGGRR, -1 for the system's own.
    void show(QWidget* owner, const QString& text, int icon, const QString& title, qint32 textColour, qint32 backColour,
              bool centred, bool balloon, int width, int initialDelay, int displayTime);
    void close();
    QPointer<BalloonPopup> window() const { return window_; }
    const TooltipMemo& memo() const { return memo_; }

private:
    explicit HelpBalloon(QWidget* window);
    QPointer<BalloonPopup> window_;
    TooltipMemo memo_;
};

// Breaks text into lines of at most width characters (width 0: unchanged; below 40: 40).
void FormatTooltipText(QString& text, int& width);
// Sets or clears the tooltips of every control of the window by the enableTooltips setting.
void setPrefsTooltips(QWidget* prefsWindow);
