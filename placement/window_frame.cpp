#include "placement/window_frame.h"

#include "base/screen_model.h"
#include "platform/platform.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace {

QMargins qtFrame(const QWidget* window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// The frame of a shown window as the window system reports it; Qt's own idea where it cannot
// say, once Qt sees one (right after showing, before the window manager has framed the window,
// it sees none, or for a moment a frame smaller than the window, which no frame is). Qt's idea
// is asked only when the window has just changed: with it asked at every look while the window
// manager frames the window too, the preferences window crept at some openings under mutter's
// Wayland session; with the window manager's figures alone it did not.
std::optional<QMargins> shownFrame(const QWidget* window, bool askQt)
{
    if (const std::optional<QMargins> m = platform::windowSystem().frameMargins(window))
        return m;
    if (!askQt)
        return std::nullopt;
    const QMargins qt = qtFrame(window);
    const bool framed = !qt.isNull() && qt.left() >= 0 && qt.top() >= 0 && qt.right() >= 0 && qt.bottom() >= 0;
    if (window->isVisible() && framed)
        return qt;
    return std::nullopt;
}

// Until the window manager has framed a placed window, the frame it draws is compared with the
// one the placement assumed; a different one moves the window to the place it was meant for.
class FrameCheck : public QObject {
    Q_OBJECT
public:
    explicit FrameCheck(QWidget* window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
        // Some window managers (KWin) frame a window after its first paint and send it nothing
        // more; it is looked at again for a while then.
        retry_.setSingleShot(true);
        retry_.setInterval(kRetryMs);
        connect(&retry_, &QTimer::timeout, this, [this] { check(false); });
    }

    void expect(const OuterPlace& place, const QMargins& assumed)
    {
        place_ = place;
        assumed_ = assumed;
        pending_ = true;
        retries_ = 0;
        check();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The window manager frames the window after it is shown; by its first paint it has.
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint: check(); break;
        default: break;
        }
        return false;
    }

private:
    void check(bool askQt = true)
    {
        if (!pending_ || !window_ || !window_->isVisible())
            return;
        const std::optional<QMargins> drawn = shownFrame(window_, askQt);
        if (!drawn) { // not framed yet
            if (retries_++ < kRetries)
                retry_.start();
            return;
        }
        retry_.stop();
        screenModel().lastWindowFrame = *drawn;
        pending_ = false;
        if (*drawn != assumed_)
            placeOuter(window_, place_);
    }

    QPointer<QWidget> window_;
    static constexpr int kRetryMs = 20;
    static constexpr int kRetries = 100; // two seconds

    OuterPlace place_;
    QMargins assumed_;
    bool pending_ = false;
    QTimer retry_;
    int retries_ = 0;
};

FrameCheck* frameCheck(QWidget* window)
{
    if (auto* check = window->findChild<FrameCheck*>(QString(), Qt::FindDirectChildrenOnly))
        return check;
    return new FrameCheck(window);
}

} // namespace

QMargins frameMargins(const QWidget* window)
{
    if (!window)
        return QMargins();
    if (const std::optional<QMargins> m = platform::windowSystem().frameMargins(window)) {
        screenModel().lastWindowFrame = *m;
        return *m;
    }
    if (screenModel().lastWindowFrame)
        return *screenModel().lastWindowFrame;
    return qtFrame(window);
}

QRect outerGeometry(const QWidget* window)
{
    if (!window)
        return QRect();
    return window->geometry().marginsAdded(frameMargins(window));
}

void placeOuter(QWidget* window, const QPoint& outerTopLeft)
{
    placeOuter(window, [outerTopLeft](const QSize&) { return outerTopLeft; });
}

void placeOuter(QWidget* window, const OuterPlace& place)
{
    if (!window || !place)
        return;
    const QMargins frame = frameMargins(window);
    const QSize outer = window->size().grownBy(frame);
    const QRect screen = platform::screen().availableGeometry();
    QPoint at = place(outer);
    if (screen.isValid()) {
        // The whole window on the screen where it fits; otherwise its top-left corner, and with
        // it the title bar.
        auto keep = [](int pos, int length, int first, int room) {
            return length <= room ? std::clamp(pos, first, first + room - length) : first;
        };
        at.setX(keep(at.x(), outer.width(), screen.left(), screen.width()));
        at.setY(keep(at.y(), outer.height(), screen.top(), screen.height()));
    }
    window->setGeometry(QRect(at + QPoint(frame.left(), frame.top()), window->size()));
    frameCheck(window)->expect(place, frame);
}

#include "window_frame.moc"
