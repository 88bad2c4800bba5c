#include "widget/widget_form.h"

#include "platform/platform.h"
#include "widget/image_list.h"
#include "widget/key_repeats.h"
#include "widget/widget_base.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Transparent pixels kept around what is drawn, so that no rounding at any pixel ratio cuts an
// edge; they change nothing anyone sees or clicks.
constexpr int kWindowMargin = 1;

} // namespace

WidgetForm::WidgetForm(const QString& caption, int width, int height)
    : formSize_(std::max(1, width), std::max(1, height))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(caption);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Nothing is drawn yet: the window is a pixel until the widgets say how much room they need.
    setFixedSize(windowArea_.size());
    // Until something is drawn, the form takes no clicks.
    winId();
    updateInputRegion();
}

WidgetForm::~WidgetForm()
{
    // The widgets die with the form's children, after this object's members are gone.
    for (WidgetBase* w : std::as_const(widgets_))
        disconnect(w, nullptr, this, nullptr);
    widgets_.clear();
}

WidgetBase* WidgetForm::AddWidget(WidgetBase* widget, const QString& key, double x, double y, double width,
                                  double height)
{
    widget->setParent(this);
    widget->setObjectName(key);
    widget->rect_ = QRectF(x, y, width, height);
    widget->form_ = this;
    widget->formAlive_ = this;
    widgets_.append(widget);
    connect(widget, &WidgetBase::repaintRequested, this, &WidgetForm::repaintWidget);
    connect(widget, &WidgetBase::toolTipChanged, this, &WidgetForm::widgetToolTipChanged);
    connect(widget, &QObject::destroyed, this, [this, widget] {
        widgets_.removeAll(widget);
        drawnBounds_.remove(widget);
        extents_.remove(widget);
    });
    widgetToolTipChanged(widget);
    measure(widget);
    updateWindowArea();
    return widget;
}

void WidgetForm::Move(float x, float y)
{
    if (std::isnan(x) || std::isnan(y))
        return;
    // Keep positions within what a window system can take.
    constexpr float kLimit = 1.0e6f;
    left_ = std::clamp(x, -kLimit, kLimit);
    top_ = std::clamp(y, -kLimit, kLimit);
    placeWindow();
}

void WidgetForm::placeWindow()
{
    // The form's corner lands on a whole pixel, the window at its place within the form.
    const QPoint corner(int(std::lround(left_)), int(std::lround(top_)));
    const QRect target(corner + windowArea_.topLeft(), windowArea_.size());
    // A drag asks faster than the window system confirms; a few requests are enough to tell its
    // confirmations from moves of its own.
    constexpr int kRememberedRequests = 32;
    if (requestedPositions_.size() >= kRememberedRequests)
        requestedPositions_.removeFirst();
    requestedPositions_.append(target.topLeft());
    if (size() == target.size()) {
        move(target.topLeft());
        return;
    }
    // One move and resize together; the window manager is told the size is fixed.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setGeometry(target);
    setFixedSize(target.size());
}

void WidgetForm::setScale(double scale)
{
    if (!(scale > 0) || scale == scale_)
        return;
    scale_ = scale;
    updateWindowArea();
    update();
}

PaintRecord WidgetForm::measure(WidgetBase* widget)
{
    static QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    const PaintRecord record = paintWidget(widget, painter, true);
    extents_.insert(widget, record.extent);
    return record;
}

bool WidgetForm::updateWindowArea()
{
    QRectF room;
    QRectF visible;
    for (WidgetBase* w : std::as_const(widgets_)) {
        room |= extents_.value(w) & w->rect();
        visible |= w->rect();
    }
    visible &= QRectF(QPointF(0, 0), QSizeF(formSize_));
    room &= visible;
    QRect area(0, 0, 1, 1);
    if (!room.isEmpty()) {
        const QRectF onScreen(room.topLeft() * scale_, room.size() * scale_);
        const QRect limit = QRectF(visible.topLeft() * scale_, visible.size() * scale_).toAlignedRect();
        area = onScreen.toAlignedRect().adjusted(-kWindowMargin, -kWindowMargin, kWindowMargin, kWindowMargin) & limit;
        if (area.isEmpty())
            area = QRect(0, 0, 1, 1);
    }
    if (area == windowArea_)
        return false;
    windowArea_ = area;
    placeWindow();
    update();
    return true;
}

QPointF WidgetForm::windowToForm(const QPointF& windowPos) const
{
    return (windowPos + QPointF(windowArea_.topLeft())) / scale_;
}

QRect WidgetForm::formToDevice(const QRectF& formRect) const
{
    const qreal ratio = devicePixelRatioF();
    const QRectF logical(formRect.topLeft() * scale_ - QPointF(windowArea_.topLeft()), formRect.size() * scale_);
    return QRectF(logical.topLeft() * ratio, logical.size() * ratio).toAlignedRect();
}

QRect WidgetForm::deviceToForm(const QRect& deviceRect) const
{
    if (deviceRect.isEmpty())
        return QRect();
    const qreal ratio = devicePixelRatioF();
    const QRectF logical(QPointF(deviceRect.topLeft()) / ratio + QPointF(windowArea_.topLeft()),
                         QSizeF(deviceRect.size()) / ratio);
    return QRectF(logical.topLeft() / scale_, logical.size() / scale_).toAlignedRect();
}

void WidgetForm::Show()
{
    if (unloaded_)
        return;
    show();
}

void WidgetForm::Hide() { hide(); }

void WidgetForm::ZOrder()
{
    if (!unloaded_)
        platform::windowSystem().bringToFront(this);
}

int WidgetForm::WindowState() const
{
    if (windowState() & Qt::WindowMinimized)
        return 1;
    if (windowState() & Qt::WindowMaximized)
        return 2;
    return 0;
}

void WidgetForm::setWindowState(int state)
{
    Qt::WindowStates s = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == 1)
        s |= Qt::WindowMinimized;
    else if (state == 2)
        s |= Qt::WindowMaximized;
    QWidget::setWindowState(s);
}

void WidgetForm::setShowInTaskbar(bool shown)
{
    showInTaskbar_ = shown;
    platform::windowSystem().setTaskbarButton(this, shown);
}

void WidgetForm::Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    // The widgets' repeating timers die with the form; none of them may tick on a form being torn
    // down. A single-shot one (the wheel's rest) still does its one last job.
    for (QTimer* timer : findChildren<QTimer*>())
        if (!timer->isSingleShot())
            timer->stop();
    // The handlers stay: one of them may be running this very unload (F5). The event handlers
    // below ignore everything from now on.
    hide();
    deleteLater();
}

void WidgetForm::repaintWidget(WidgetBase* widget)
{
    if (unloaded_)
        return;
    // Only what the widget drew last time and what it is about to draw: a measuring pass of its
    // paint handler says the latter without drawing anything.
    const QRect next = measure(widget).bounds;
    if (updateWindowArea())
        return; // a new window: painted whole
    const QRect dirty = (drawnBounds_.value(widget) | next) & widget->rect().toAlignedRect()
        & QRect(QPoint(0, 0), formSize_);
    if (dirty.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    const QRect device = formToDevice(dirty);
    update(QRectF(QPointF(device.topLeft()) / ratio, QSizeF(device.size()) / ratio).toAlignedRect());
}

void WidgetForm::widgetToolTipChanged(WidgetBase* widget)
{
    if (!widgets_.isEmpty() && widgets_.first() == widget)
        setToolTip(widget->ToolTip());
}

PaintRecord WidgetForm::paintWidget(WidgetBase* widget, QPainter& painter, bool measureOnly)
{
    PaintRecord record;
    if (!widget->paint)
        return record;
    const QRectF r = widget->rect();
    painter.save();
    painter.translate(r.topLeft());
    if (!measureOnly)
        painter.setClipRect(QRectF(QPointF(0, 0), r.size()));
    // The part of the widget that lies on the form.
    const QRectF visible = QRectF(QPointF(0, 0), r.size()) & QRectF(-r.topLeft(), QSizeF(formSize_));
    DrawingContext cc(painter, sharedImageList(), &record, visible, measureOnly);
    widget->paint(cc, left_ + r.x(), top_ + r.y(), r.width(), r.height());
    painter.restore();
    return record;
}

void WidgetForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Form pixels on the window: the window's place in the form, then the form's scale.
    p.translate(-QPointF(windowArea_.topLeft()));
    p.scale(scale_, scale_);
    QVector<DrawnImage> drawn;
    bool outgrown = false;
    for (WidgetBase* w : std::as_const(widgets_)) {
        const PaintRecord record = paintWidget(w, p, false);
        drawn += record.images;
        drawnBounds_.insert(w, deviceToForm(record.bounds) & w->rect().toAlignedRect());
        // Drawn without being measured first (a paint the window system asked for).
        const QRectF extent((record.extent.topLeft() + QPointF(windowArea_.topLeft())) / scale_,
                            record.extent.size() / scale_);
        if (extent != extents_.value(w)) {
            extents_.insert(w, extent);
            outgrown = true;
        }
    }
    p.end();
    if (outgrown && updateWindowArea())
        return; // painted again on the new window, and the shape with it
    // The click shape follows the drawn shape, and only changes when that does.
    if (drawn != drawn_ || !inputRegionSet_) {
        drawn_ = drawn;
        updateInputRegion();
    }
}

void WidgetForm::updateInputRegion()
{
    // Half-transparent and stronger counts as solid where alpha cannot be blended.
    constexpr int kSolidAlpha = 128;
    const qreal ratio = devicePixelRatioF();
    QRegion bounds;
    for (WidgetBase* w : std::as_const(widgets_))
        bounds += formToDevice(w->rect() & QRectF(QPointF(0, 0), QSizeF(formSize_)));
    QRegion input;
    QRegion solid;
    ImageList& images = sharedImageList();
    for (const DrawnImage& d : std::as_const(drawn_)) {
        input += images.opaqueRegion(d.key, d.deviceRect.size(), ratio).translated(d.deviceRect.topLeft());
        solid += images.opaqueRegion(d.key, d.deviceRect.size(), ratio, kSolidAlpha).translated(d.deviceRect.topLeft());
    }
    input &= bounds;
    solid &= bounds;
    const bool first = !inputRegionSet_;
    inputRegionSet_ = true;
    if (first || input != inputRegion_) {
        inputRegion_ = input;
        platform::windowSystem().setInputRegion(this, inputRegion_);
    }
    if (first || solid != solidRegion_) {
        solidRegion_ = solid;
        platform::windowSystem().setSolidRegion(this, solidRegion_);
    }
}

QPointF WidgetForm::localPos(const QPointF& globalPos) const
{
    // Relative to where the program put the form, so a drag follows the pointer even while the
    // window manager has not yet applied the last move.
    return globalPos - QPointF(left_, top_);
}

WidgetBase* WidgetForm::widgetAt(const QPointF& local) const
{
    for (auto it = widgets_.crbegin(); it != widgets_.crend(); ++it)
        if ((*it)->rect().contains(local))
            return *it;
    return nullptr;
}

void WidgetForm::mousePressEvent(QMouseEvent* event)
{
    if (unloaded_)
        return;
    // Where the pointer really is on the window, even if the window manager kept the form from
    // going where the program put it.
    const QPointF local = windowToForm(event->position());
    if (WidgetBase* w = widgetAt(local)) {
        if (w->mousePressed)
            w->mousePressed(event->button(), event->modifiers(), local.x() - w->rect().x(), local.y() - w->rect().y());
    }
}

void WidgetForm::mouseMoveEvent(QMouseEvent* event)
{
    if (unloaded_)
        return;
    const QPointF local = localPos(event->globalPosition());
    if (mouseMoved)
        mouseMoved(event->buttons(), event->modifiers(), float(local.x()), float(local.y()));
}

void WidgetForm::mouseReleaseEvent(QMouseEvent* event)
{
    if (unloaded_)
        return;
    const QPointF local = localPos(event->globalPosition());
    if (mouseReleased)
        mouseReleased(event->button(), event->modifiers(), float(local.x()), float(local.y()));
}

void WidgetForm::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (unloaded_)
        return;
    if (event->button() == Qt::LeftButton) {
        if (doubleClicked)
            doubleClicked(event->modifiers());
        return;
    }
    // Other buttons: a second press like the first.
    mousePressEvent(event);
}

void WidgetForm::wheelEvent(QWheelEvent* event)
{
    if (unloaded_)
        return;
    wheelRemainder_ += event->angleDelta().y();
    const int steps = wheelRemainder_ / 120;
    if (steps == 0)
        return;
    wheelRemainder_ -= steps * 120;
    WidgetBase* w = widgetAt(windowToForm(event->position()));
    if (w && w->wheelTurned)
        w->wheelTurned(steps, event->modifiers(), event->buttons());
}

void WidgetForm::keyPressEvent(QKeyEvent* event)
{
    // A key held down repeats: one press is one key, however long it stays down (F5 reloads once).
    if (keyRepeats().isRepeat(event->key(), event->timestamp(), event->isAutoRepeat()))
        return;
    if (!unloaded_ && keyPressed)
        keyPressed(event->key(), event->modifiers());
}

void WidgetForm::keyReleaseEvent(QKeyEvent* event)
{
    // Heard even on a form being unloaded: the key was pressed on the form the reload replaced.
    keyRepeats().released(event->key(), event->timestamp());
}

// A window manager that keeps windows whole on the screen stops a drag short at its edge without
// a word: asked again for a place it refuses, it leaves the window where it is and sends no move.
bool WidgetForm::adoptWindowSystemPosition()
{
    const std::optional<QPoint> at = platform::windowSystem().windowPosition(this);
    if (!at)
        return false;
    const float left = float(at->x() - windowArea_.x());
    const float top = float(at->y() - windowArea_.y());
    if (std::abs(left - left_) <= 1 && std::abs(top - top_) <= 1)
        return false;
    requestedPositions_.clear();
    left_ = left;
    top_ = top;
    return true;
}

void WidgetForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    const QPoint at = event->pos();
    // A confirmation of one of our own requests (within a pixel of it: a fractional device
    // pixel ratio rounds) drops it and the older ones.
    for (int i = requestedPositions_.size() - 1; i >= 0; --i) {
        if ((requestedPositions_[i] - at).manhattanLength() <= 1) {
            requestedPositions_.remove(0, i + 1);
            return;
        }
    }
    // Moved by the window system itself (a window manager keeping it on a smaller screen): the
    // form stands where its window was put, or the next drag or save would use the old place.
    requestedPositions_.clear();
    left_ = float(at.x() - windowArea_.x());
    top_ = float(at.y() - windowArea_.y());
}

void WidgetForm::closeEvent(QCloseEvent* event)
{
    // The program decides what a close means; left to Qt, the window would just vanish.
    event->ignore();
    if (!unloaded_ && closeRequested)
        closeRequested();
}

bool WidgetForm::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (!toolTip().isEmpty() && inputRegion_.contains((QPointF(help->pos()) * devicePixelRatioF()).toPoint())) {
            QToolTip::setFont(sharedToolTipWidget().Widget()->font());
            QToolTip::showText(help->globalPos(), toolTip(), this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}
