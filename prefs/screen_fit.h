#pragma once
// A window no taller than the part of the screen windows may use. Its contents keep the height
// they were laid out for; where that is more than the screen gives (a large scale factor on a
// small screen, a large font), the window shows a scroll bar at its right edge, and the wheel and
// the keyboard focus moving to a control out of sight scroll the contents too.
#include <QObject>

class QScrollBar;
class QWidget;

class ScreenFit final : public QObject {
public:
    explicit ScreenFit(QWidget* window);

    // The inside height the window may take for contents of `wanted` pixels inside a frame of
    // `frame` pixels; remembers `wanted` as the contents' height.
    int fit(int wanted, int frame);
    // Off (the window is resized by hand and scales its contents): the contents go back to the
    // top and no bar shows.
    void setEnabled(bool on);
    // The contents back at the top, before a layout that places controls at fixed places.
    void scrollToTop() { scrollTo(0); }
    int offset() const { return offset_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollBar* bar();
    void update();
    void scrollTo(int value);
    void placeBar();
    void keepInSight(QWidget* focused);
    void keepOnScreen();

    QWidget* window_;
    QScrollBar* bar_ = nullptr;
    int wanted_ = 0;
    int offset_ = 0;
    bool enabled_ = true;
};
