#include "widget/drawing_context.h"

#include "widget/image_list.h"

#include <cmath>

DrawingContext::DrawingContext(QPainter& painter, ImageList& images, QVector<DrawnImage>* drawn)
    : painter_(painter), images_(images), drawn_(drawn)
{
}

void DrawingContext::ScaleDrawings(double sx, double sy) { painter_.scale(sx, sy); }

void DrawingContext::RenderSurfaceContent(const QString& key, double x, double y, double width, double height,
                                          int filter, double alpha)
{
    if (!images_.Exists(key) || !(alpha > 0.0))
        return;
    const QSize own = images_.image(key).size();
    const QRectF logical(x, y, width > 0 ? width : own.width(), height > 0 ? height : own.height());
    // Scale once into device pixels and draw 1:1 from the cache.
    const QRectF device = painter_.transform().mapRect(logical);
    const QRect target(int(std::lround(device.x())), int(std::lround(device.y())),
                       int(std::lround(device.width())), int(std::lround(device.height())));
    if (target.isEmpty())
        return;
    const QImage& img = images_.scaled(key, target.size(), filter);
    painter_.save();
    painter_.resetTransform();
    painter_.setOpacity(std::min(1.0, alpha));
    painter_.drawImage(target.topLeft(), img);
    painter_.restore();
    if (drawn_)
        drawn_->append({key, target});
}

void DrawingContext::SelectFont(const QFont& font, const QColor& colour)
{
    painter_.setFont(font);
    textColour_ = colour;
}

void DrawingContext::DrawText(double x, double y, double width, double height, const QString& text, int alignment,
                              double alpha)
{
    if (!(alpha > 0.0) || width <= 0 || height <= 0)
        return;
    Qt::Alignment align = Qt::AlignTop;
    align |= alignment == 2 ? Qt::AlignRight : alignment == 1 ? Qt::AlignHCenter : Qt::AlignLeft;
    painter_.save();
    painter_.setOpacity(std::min(1.0, alpha));
    painter_.setPen(textColour_);
    painter_.drawText(QRectF(x, y, width, height), int(align) | Qt::TextWordWrap, text);
    painter_.restore();
}
