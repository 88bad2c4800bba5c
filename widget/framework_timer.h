#pragma once
// A framework timer: an interval in milliseconds, an enabled flag and a Timer event, ticking on
// the message-loop thread.
#include <QObject>
#include <QTimer>
#include <functional>

class cTimer : public QObject {
    Q_OBJECT
public:
    explicit cTimer(int intervalMs, QObject* owner = nullptr);

    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool Enabled() const { return timer_.isActive(); }
    // Switching on a running timer does not restart its count.
    void setEnabled(bool on);

    std::function<void()> Timer;

    // Test seam: every timer runs this many times faster (1 = real time).
    static void setTimeScale(double factor);
    static double timeScale();

private:
    int scaledInterval() const;
    QTimer timer_;
    int interval_;
};
