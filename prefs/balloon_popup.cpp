/*
 * Turns a pointer resting on the owner widget into a painted popup, driven by an event filter and
 * two single-shot timers. Enter and move events reach pointerMoved, which restarts the rest timer;
 * its timeout calls popUp, which checks the pointer again, lets render lay out and paint the
 * balloon into picture_, then shows the window and starts the hide timer. paintEvent only copies
 * picture_, so render has to run before the window is shown. Hiding goes through popDown, and
 * waitForLeave_ blocks a new start between a timeout and the next leave.
 */
#include "prefs/balloon_popup.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScreen>
#include <QToolTip>

namespace {

// All sizes are logical pixels; render applies the device pixel ratio only to the pixmap it paints
// into.
constexpr int kPadding = 8;
constexpr int kIconSize = 16;
constexpr int kRadius = 8;
constexpr int kStemHeight = 12;
constexpr int kStemWidth = 14;
constexpr int kStemInset = 18;  // stem's left edge from the balloon's left edge
constexpr int kPointerGap = 18; // below the pointer, clear of the cursor image

// The available area leaves out taskbars and docks. A point on no screen, such as a gap between
// monitors, falls back to the primary screen, and a fixed rectangle serves when there is no screen
// at all.
QRect screenAreaAt(const QPoint& globalPos)
{
    QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Draws on a grid of 16 units across r, so the shapes scale with its width. Any icon value other
// than Warning or Error gets the blue information disc.
void drawIcon(QPainter& p, const QRect& r, int icon)
{
    // render sets the text colour before it calls this and draws the title afterwards; without the
    // save and restore the title would inherit the missing or white pen set here.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF c = QRectF(r).center();
    const qreal unit = r.width() / 16.0;
    if (icon == BalloonPopup::Warning) {
        QPainterPath tri;
        tri.moveTo(c.x(), r.top() + unit);
        // QRect's right() and bottom() name the last pixel inside, one less than left plus width,
        // so the half pixel brings the triangle close to the true edge.
        tri.lineTo(r.right() + 0.5, r.bottom() + 0.5);
        tri.lineTo(r.left(), r.bottom() + 0.5);
        tri.closeSubpath();
        p.setBrush(QColor(230, 170, 20));
        p.drawPath(tri);
        p.setBrush(Qt::black);
        p.drawRect(QRectF(c.x() - unit, r.top() + 5 * unit, 2 * unit, 6 * unit));
        p.drawRect(QRectF(c.x() - unit, r.top() + 12.5 * unit, 2 * unit, 2 * unit));
    } else {
        p.setBrush(icon == BalloonPopup::Error ? QColor(200, 40, 40) : QColor(30, 100, 200));
        p.drawEllipse(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
        p.setBrush(Qt::white);
        if (icon == BalloonPopup::Error) {
            p.setPen(QPen(Qt::white, 2 * unit, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(c.x() - 3.5 * unit, c.y() - 3.5 * unit),
                       QPointF(c.x() + 3.5 * unit, c.y() + 3.5 * unit));
            p.drawLine(QPointF(c.x() + 3.5 * unit, c.y() - 3.5 * unit),
                       QPointF(c.x() - 3.5 * unit, c.y() + 3.5 * unit));
        } else {
            p.drawEllipse(QPointF(c.x(), r.top() + 4.5 * unit), 1.3 * unit, 1.3 * unit);
            p.drawRect(QRectF(c.x() - 1.1 * unit, r.top() + 7 * unit, 2.2 * unit, 6 * unit));
        }
    }
    p.restore();
}

} // namespace

// The window has no parent, so the owner's destruction hides it but does not delete it. Being
// transparent for input, it lets the mouse through to whatever lies beneath.
BalloonPopup::BalloonPopup(QWidget* owner, const QString& text, const Look& look, int initialDelay, int displayTime)
    : QWidget(nullptr,
              Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput
                  | Qt::WindowDoesNotAcceptFocus),
      owner_(owner), text_(text), look_(look)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(look.title);
    setFont(QToolTip::font());
    restTimer_.setSingleShot(true);
    // A negative delay counts as 0, which fires on the next pass of the event loop.
    restTimer_.setInterval(qMax(0, initialDelay));
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(qMax(0, displayTime));
    connect(&restTimer_, &QTimer::timeout, this, &BalloonPopup::popUp);
    connect(&hideTimer_, &QTimer::timeout, this, [this] {
        popDown();
        // Like a tooltip: once timed out it comes back only after the pointer has left.
        waitForLeave_ = true;
    });
    if (owner_) {
        // Without tracking, the owner would get move events only while a button is held, and the
        // rest could not be timed from the last movement.
        owner_->setMouseTracking(true);
        owner_->installEventFilter(this);
        connect(owner_, &QObject::destroyed, this, &BalloonPopup::popDown);
        // The request usually comes from a move over the owner: the rest starts now.
        if (owner_->underMouse()) {
            pointer_ = QCursor::pos();
            restTimer_.start();
        }
    }
}

BalloonPopup::~BalloonPopup()
{
    // owner_ is a QPointer and reads null if the owner was destroyed first.
    if (owner_)
        owner_->removeEventFilter(this);
}

bool BalloonPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != owner_)
        return false;
    switch (event->type()) {
    case QEvent::Enter: pointerMoved(QCursor::pos()); break;
    case QEvent::MouseMove: pointerMoved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()); break;
    case QEvent::Leave:
        // Stopping the rest timer matters as much as hiding: a pending timeout could otherwise
        // still call popUp. Only a leave lifts the block that a timeout has set.
        restTimer_.stop();
        popDown();
        waitForLeave_ = false;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        // waitForLeave_ stays as it is here, so after a click or wheel turn the next move over the
        // owner starts a new rest.
        restTimer_.stop();
        popDown();
        break;
    default: break;
    }
    // The owner still receives every event; the filter only listens.
    return false;
}

void BalloonPopup::pointerMoved(const QPoint& globalPos)
{
    pointer_ = globalPos;
    // Starting a running timer begins its interval again, so the delay counts from the last move.
    // While the balloon is visible, moves only update pointer_ and the balloon stays put.
    if (!isVisible() && !waitForLeave_)
        restTimer_.start();
}

bool BalloonPopup::pointerOnOwner() const
{
    if (!owner_ || !owner_->isVisible() || !owner_->isActiveWindow())
        return false;
    // Another window may have come up under a pointer that did not move (the about panel, say):
    // the owner then heard of no leave, but the pointer is no longer on it.
    const QPoint pos = QCursor::pos();
    if (QApplication::topLevelAt(pos) != owner_->window())
        return false;
    // The window test alone would also pass for a pointer on a neighbouring control of the same
    // window.
    return owner_->rect().contains(owner_->mapFromGlobal(pos));
}

void BalloonPopup::popUp()
{
    if (!pointerOnOwner())
        return;
    QPoint tip;
    if (look_.centred) {
        tip = owner_->mapToGlobal(QPoint(owner_->width() / 2, owner_->height()));
    } else {
        tip = pointer_ + QPoint(0, kPointerGap);
    }
    // render also sets the window's geometry, which the test below reads. With an area ending at y
    // 1039 and the pointer at 1000, the tip is at 1018; a 60 pixel high balloon would end at 1077,
    // so it is rendered again with its tip at 1000, covering 940 to 999.
    render(tip, true);
    const QRect area = screenAreaAt(tip);
    if (geometry().bottom() > area.bottom()) {
        // No room below: the balloon goes above the pointer with its stem underneath.
        const QPoint above = look_.centred ? owner_->mapToGlobal(QPoint(owner_->width() / 2, 0)) : pointer_;
        render(above, false);
    }
    show();
    hideTimer_.start();
}

void BalloonPopup::popDown()
{
    hideTimer_.stop();
    if (isVisible())
        hide();
}

void BalloonPopup::render(const QPoint& stemTip, bool stemAbove)
{
    const QRect area = screenAreaAt(stemTip);
    const int stem = look_.balloon ? kStemHeight : 0;
    // The minimums keep a usable body on a very small screen area.
    const QSize maxBody(qMax(100, area.width()), qMax(60, area.height() - stem));

    QFont titleFont = font();
    titleFont.setBold(true);
    const QFontMetrics textMetrics(font());
    const QFontMetrics titleMetrics(titleFont);

    // Only what can appear on the screen is measured: any character is at least a pixel wide.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    // The extra line covers the part line that the division drops: 1028 pixels at a spacing of 16
    // give 64 + 1 lines.
    const int maxLines = maxBody.height() / qMax(1, textMetrics.lineSpacing()) + 1;
    QStringList lines;
    if (!text_.isEmpty()) {
        int from = 0;
        while (lines.size() < maxLines) {
            const QRegularExpressionMatch m = breaks.match(text_, from);
            // The last piece has no break after it and runs to the end of the text, so a text
            // ending in a break yields a final empty line.
            const int end = m.hasMatch() ? m.capturedStart() : int(text_.size());
            lines.append(text_.mid(from, qMin(end - from, area.width())));
            if (!m.hasMatch())
                break;
            from = m.capturedEnd();
        }
    }

    const bool hasHeader = !look_.title.isEmpty() || look_.icon != NoIcon;
    const int headerHeight = hasHeader ? qMax(kIconSize, titleMetrics.height()) : 0;
    int contentWidth = 0;
    if (hasHeader) {
        contentWidth = (look_.icon != NoIcon ? kIconSize + 6 : 0) + titleMetrics.horizontalAdvance(look_.title);
    }
    for (const QString& line : lines)
        contentWidth = qMax(contentWidth, textMetrics.horizontalAdvance(line));
    const int gap = hasHeader && !lines.isEmpty() ? 6 : 0;
    const int contentHeight = headerHeight + gap + int(lines.size()) * textMetrics.lineSpacing();

    QSize body(contentWidth + 2 * kPadding, contentHeight + 2 * kPadding);
    // Leaves room for the stem at its usual inset plus the right corner: 18 + 14 + 8 = 40 pixels.
    if (look_.balloon)
        body.setWidth(qMax(body.width(), kStemInset + kStemWidth + kRadius));
    // Content beyond the limit is cut off by the clip when painting, not wrapped.
    body = body.boundedTo(maxBody);
    const QSize whole(body.width(), body.height() + stem);

    // Place the stem's tip on the point, keeping the balloon on the screen.
    int left = stemTip.x() - kStemInset - kStemWidth / 2;
    // The inner qMax keeps the upper bound from falling below the lower one when the balloon is
    // wider than the area; it then starts at the area's left edge.
    left = qBound(area.left(), left, qMax(area.left(), area.right() + 1 - whole.width()));
    const int top = stemAbove ? stemTip.y() : stemTip.y() - whole.height();
    // The stem slides along the body when the screen edge pushes the balloon aside, but stays
    // clear of the rounded corners. In an area 1920 wide from 0, a tip at 1900 and a body of 200
    // give left 1720 instead of 1875, and stemX 1900 - 1720 - 7 = 173, within the limit of 178.
    const int stemX =
        qBound(kRadius, stemTip.x() - left - kStemWidth / 2, qMax(kRadius, body.width() - kRadius - kStemWidth));

    const QRect bodyRect(0, stemAbove ? stem : 0, body.width(), body.height());
    // The outline is the shape shrunk by half a pixel, so its stroke lies inside the mask.
    auto shapeInset = [&](qreal d) {
        QPainterPath path;
        const QRectF r = QRectF(bodyRect).adjusted(d, d, -d, -d);
        if (!look_.balloon) {
            path.addRect(r);
            return path;
        }
        path.addRoundedRect(r, kRadius, kRadius);
        QPainterPath stemPath;
        if (stemAbove) {
            // The stem's base reaches 2 pixels into the body, so the two paths overlap and unite
            // into one outline without a line between them.
            stemPath.moveTo(stemX + d, r.top() + 2);
            stemPath.lineTo(stemX + d, 2 * d);
            stemPath.lineTo(stemX + kStemWidth - d, r.top() + 2);
        } else {
            stemPath.moveTo(stemX + d, r.bottom() - 2);
            stemPath.lineTo(stemX + d, whole.height() - 2 * d);
            stemPath.lineTo(stemX + kStemWidth - d, r.bottom() - 2);
        }
        stemPath.closeSubpath();
        return path.united(stemPath);
    };
    const QPainterPath shape = shapeInset(0);
    const QPainterPath outline = shapeInset(0.5);

    const QColor back = look_.backColour.isValid() ? look_.backColour : palette().color(QPalette::ToolTipBase);
    const QColor fore = look_.textColour.isValid() ? look_.textColour : palette().color(QPalette::ToolTipText);

    const qreal dpr = devicePixelRatioF();
    // The pixmap holds device pixels, while the ratio set on it lets the painter keep using
    // logical ones: 200 by 80 at ratio 1.5 becomes 300 by 120.
    picture_ = QPixmap(whole * dpr);
    picture_.setDevicePixelRatio(dpr);
    picture_.fill(Qt::transparent);
    {
        QPainter p(&picture_);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(shape, back);
        p.strokePath(outline, QPen(QColor(118, 118, 118), 1));
        p.setRenderHint(QPainter::Antialiasing, false);
        // Keeps long lines and the title off the one pixel border and out of the stem's strip.
        p.setClipRect(bodyRect.adjusted(1, 1, -1, -1));
        p.setPen(fore);
        int x = kPadding;
        int y = bodyRect.top() + kPadding;
        if (hasHeader) {
            if (look_.icon != NoIcon) {
                drawIcon(p, QRect(x, y + (headerHeight - kIconSize) / 2, kIconSize, kIconSize), look_.icon);
                x += kIconSize + 6;
            }
            p.setFont(titleFont);
            p.drawText(QRect(x, y, body.width(), headerHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       look_.title);
            y += headerHeight + gap;
        }
        p.setFont(font());
        for (const QString& line : lines) {
            // The line count was limited by the screen, not by the body, so lines that start below
            // the body are skipped here.
            if (y > bodyRect.bottom())
                break;
            // Drawing at a point places the baseline there, hence the ascent added to the line's
            // top.
            p.drawText(QPoint(kPadding, y + textMetrics.ascent()), line);
            y += textMetrics.lineSpacing();
        }
    }

    setGeometry(left, top, whole.width(), whole.height());
    // Without a compositor only the mask gives the balloon its shape.
    setMask(QRegion(shape.toFillPolygon().toPolygon(), Qt::WindingFill));
    update();
}

void BalloonPopup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}
