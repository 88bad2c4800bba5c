/*
 * Draws a widget's pictures and text through a QPainter and notes in an optional record where they
 * go. Both drawing methods work in the same order: add the logical area to the extent, stop if the
 * alpha is zero, record the device area, stop if only measuring, then paint. Measuring and
 * painting therefore report the same areas.
 */
#include "widget/drawing_context.h"

#include "widget/image_list.h"
#include "widget/widget_base.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

DrawingContext::DrawingContext(QPainter& painter, ImageList& images, PaintRecord* record, const QRectF& visible,
                               bool measureOnly)
    : painter_(painter), images_(images), record_(record), visible_(visible), measureOnly_(measureOnly)
{
}

void DrawingContext::record(const QRect& deviceRect)
{
    if (record_)
        record_->bounds |= deviceRect;
}

void DrawingContext::ScaleDrawings(double sx, double sy) { painter_.scale(sx, sy); }

void DrawingContext::RenderSurfaceContent(const QString& key, double x, double y, double width, double height,
                                          int filter, double alpha)
{
    // An unknown key leaves the record untouched too, so it claims no room.
    if (!images_.Exists(key))
        return;
    const QSize own = images_.size(key);
    const QRectF logical(x, y, width > 0 ? width : own.width(), height > 0 ? height : own.height());
    // Comes before the alpha test so that a picture still at zero opacity, such as at the start of
    // a fade, already reserves its room.
    if (record_)
        record_->extent |= painter_.transform().mapRect(logical);
    if (!(alpha > 0.0))
        return;
    // Scaled once into device pixels and drawn 1:1 from the cache: sharp at any pixel ratio.
    const QRectF device = painter_.deviceTransform().mapRect(logical);
    const QRect target(int(std::lround(device.x())), int(std::lround(device.y())), int(std::lround(device.width())),
                       int(std::lround(device.height())));
    if (target.isEmpty())
        return;
    const qreal ratio = painter_.device()->devicePixelRatioF();
    if (record_)
        record_->images.append({key, target, filter != 0 && images_.drawsQuickly(key, target.size(), ratio)});
    record(target);
    if (measureOnly_)
        return;
    const QImage& img = images_.scaled(key, target.size(), ratio, filter);
    painter_.save();
    // Only the device's own pixel ratio stays: the picture lands on whole device pixels.
    painter_.resetTransform();
    // 1:1 needs no filtering, and with it Qt blends through its slower, threaded path.
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.setOpacity(std::min(1.0, alpha));
    // The target is in device pixels but the reset painter counts logical ones: 30 at a ratio of 2
    // becomes 15, which lands on device pixel 30 again.
    painter_.drawImage(QPointF(target.topLeft()) / ratio, img);
    painter_.restore();
}

void DrawingContext::SelectFont(const WidgetBase& base, bool withColour)
{
    painter_.setFont(base.font());
    // Without withColour the previous text colour stays, which is black at first.
    if (withColour)
        textColour_ = base.foreColour();
}

void DrawingContext::DrawText(double x, double y, double dx, double dy, const QString& text, bool wordWrap, int vAlign,
                              int hAlign, bool fitToForm, double innerSpace, double alpha)
{
    QRectF box(x, y, dx, dy);
    // Cutting before the inset keeps the text clear of the visible edge, not just of the widget's
    // own.
    if (fitToForm)
        box &= visible_;
    // Measured with the painter's current font, so SelectFont() must come first. A line height of
    // 15 takes 30 from each side, and a box of 350 x 100 shrinks to 290 x 40.
    const double inset = 2 * QFontMetricsF(painter_.font()).height() + std::max(0.0, innerSpace);
    box.adjust(inset, inset, -inset, -inset);
    if (box.width() <= 0 || box.height() <= 0)
        return;
    if (record_)
        record_->extent |= painter_.transform().mapRect(box);
    if (!(alpha > 0.0))
        return;
    int flags = vAlign == 2 ? Qt::AlignBottom : vAlign == 1 ? Qt::AlignVCenter : Qt::AlignTop;
    flags |= hAlign == 2 ? Qt::AlignRight : hAlign == 1 ? Qt::AlignHCenter : Qt::AlignLeft;
    flags |= wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    // Rounded outwards to whole pixels. The clip below holds overflowing text inside this box, so
    // the recorded area covers what is painted.
    record(painter_.deviceTransform().mapRect(box).toAlignedRect());
    if (measureOnly_)
        return;
    painter_.save();
    painter_.setClipRect(box, Qt::IntersectClip);
    painter_.setOpacity(std::min(1.0, alpha));
    painter_.setPen(textColour_);
    painter_.drawText(box, flags, text);
    painter_.restore();
}
