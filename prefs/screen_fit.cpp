#include "prefs/screen_fit.h"

#include "placement/window_frame.h"
#include "platform/platform.h"
#include "prefs/control_kinds.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

ScreenFit::ScreenFit(QWidget* window) : QObject(window), window_(window)
{
    window_->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keepInSight(now); });
}

// Made the first time the contents do not fit: a window that always fits has no bar at all.
QScrollBar* ScreenFit::bar()
{
    if (bar_)
        return bar_;
    bar_ = new QScrollBar(Qt::Vertical, window_);
    bar_->setObjectName(QStringLiteral("screenFitBar"));
    markWindowPart(bar_);
    bar_->setAccessibleName(QStringLiteral("Scroll the preferences"));
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->hide();
    connect(bar_, &QScrollBar::valueChanged, this, &ScreenFit::scrollTo);
    return bar_;
}

int ScreenFit::fit(int wanted, int frame)
{
    wanted_ = wanted;
    if (!enabled_)
        return wanted;
    const QRect area = platform::screen().availableGeometry();
    if (!area.isValid())
        return wanted;
    return std::max(1, std::min(wanted, area.height() - frame));
}

void ScreenFit::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    update();
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show: update(); break;
    case QEvent::Wheel:
        // What reaches the window itself is the wheel over no control that scrolls by itself.
        if (bar_ && bar_->isVisible()) {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            const int notches = wheel->angleDelta().y() / 120;
            bar_->setValue(bar_->value() - notches * bar_->singleStep() * 3);
            return true;
        }
        break;
    default: break;
    }
    return false;
}

// The bar's range follows the window's height; a window that got the whole height it asked for
// shows its contents from the top, without the bar.
void ScreenFit::update()
{
    const int hidden = enabled_ ? std::max(0, wanted_ - window_->height()) : 0;
    if (hidden == 0 && !bar_)
        return;
    bar();
    bar_->setRange(0, hidden);
    bar_->setPageStep(std::max(1, window_->height()));
    bar_->setSingleStep(std::max(1, window_->fontMetrics().height()));
    if (hidden == 0)
        scrollTo(0);
    bar_->setVisible(hidden > 0);
    placeBar();
    if (hidden > 0)
        keepOnScreen();
}

void ScreenFit::scrollTo(int value)
{
    if (!bar_)
        return;
    value = std::clamp(value, 0, bar_->maximum());
    if (value == offset_)
        return;
    // Every control moves, the bar too; the bar is put back at the window's edge.
    window_->scroll(0, offset_ - value);
    offset_ = value;
    if (bar_->value() != value)
        bar_->setValue(value);
    placeBar();
}

void ScreenFit::placeBar()
{
    if (!bar_)
        return;
    const int width = bar_->sizeHint().width();
    bar_->setGeometry(window_->width() - width, 0, width, window_->height());
    bar_->raise();
    // The scroll carried the bar's old picture along with everything else.
    bar_->update();
}

void ScreenFit::keepInSight(QWidget* focused)
{
    if (!bar_ || !bar_->isVisible() || !focused || focused == window_ || focused->window() != window_)
        return;
    const QRect place(focused->mapTo(window_, QPoint(0, 0)), focused->size());
    if (place.top() < 0)
        bar_->setValue(offset_ + place.top());
    else if (place.bottom() >= window_->height())
        bar_->setValue(offset_ + std::min(place.top(), place.bottom() - window_->height() + 1));
}

// A window as tall as the screen allows starts at the top of the usable area, so that no part of
// it is below the screen's edge.
void ScreenFit::keepOnScreen()
{
    if (!window_->isVisible())
        return;
    const QRect area = platform::screen().availableGeometry();
    const QRect outer = outerGeometry(window_);
    if (outer.bottom() > area.bottom() || outer.top() < area.top())
        placeOuter(window_, QPoint(outer.left(), area.top()));
}
