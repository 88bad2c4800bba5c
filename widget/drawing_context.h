#pragma once
// The drawing context handed to a widget's paint handler.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QVector>

class ImageList;
class WidgetBase;

// A picture one paint put on the screen, so the form knows which pixels take the mouse. The
// rectangle is in device pixels of the paint device.
struct DrawnImage {
    QString key;
    QRect deviceRect;
    bool quick = false; // a fast copy, drawn while the picture is being resized
    bool operator==(const DrawnImage& o) const
    {
        return key == o.key && deviceRect == o.deviceRect && quick == o.quick;
    }
};

// What one paint of one widget covered.
struct PaintRecord {
    QVector<DrawnImage> images;
    QRect bounds;  // everything drawn, pictures and text, in device pixels
    QRectF extent; // where pictures and text go whatever their alpha, in the painter's logical
                   // coordinates: the room the widget needs on its form
};

class DrawingContext {
public:
    // visible: the part of the widget its form shows, in widget coordinates. A measuring
    // context draws nothing and only records where a paint would draw.
    DrawingContext(QPainter& painter, ImageList& images, PaintRecord* record, const QRectF& visible,
                   bool measureOnly = false);

    void ScaleDrawings(double sx, double sy);
    // Draws an image-list entry into the rectangle (width or height 0: the picture's own size)
    // with the given alpha; filter 0 is nearest-neighbour, anything else smooth.
    void RenderSurfaceContent(const QString& key, double x, double y, double width, double height, int filter,
                              double alpha);
    // Takes the widget base's font, and with withColour its text colour too.
    void SelectFont(const WidgetBase& base, bool withColour);
    // Draws text into the rectangle.
    //   wordWrap   false: one line; a line wider than the rectangle overflows on the side away
    //              from its alignment, so leading blanks of right-aligned text fall outside.
    //   vAlign     0 top, 1 centre, 2 bottom.      hAlign 0 left, 1 centre, 2 right.
    //   fitToForm  the rectangle is first cut to the part of the widget its form shows.
    //   innerSpace blank pixels kept inside the rectangle on every side, on top of the standard
    //              inset of two line heights that keeps text clear of a card's rounded edge.
    void DrawText(double x, double y, double dx, double dy, const QString& text, bool wordWrap, int vAlign, int hAlign,
                  bool fitToForm, double innerSpace, double alpha);

    QPainter& painter() { return painter_; }

private:
    void record(const QRect& deviceRect);

    QPainter& painter_;
    ImageList& images_;
    PaintRecord* record_;
    QRectF visible_;
    bool measureOnly_;
    QColor textColour_ = Qt::black;
};
