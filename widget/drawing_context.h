#pragma once
// The drawing context handed to a widget's paint handler.
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QVector>

class ImageList;

// What one paint put on the screen, so the form knows which pixels take the mouse.
struct DrawnImage {
    QString key;
    QRect deviceRect;
    bool operator==(const DrawnImage& o) const { return key == o.key && deviceRect == o.deviceRect; }
};

class DrawingContext {
public:
    DrawingContext(QPainter& painter, ImageList& images, QVector<DrawnImage>* drawn);

    void ScaleDrawings(double sx, double sy);
    // Draws an image-list entry into the rectangle (width or height 0: the picture's own size)
    // with the given alpha; filter 0 is nearest-neighbour, anything else smooth.
    void RenderSurfaceContent(const QString& key, double x, double y, double width, double height,
                              int filter, double alpha);
    void SelectFont(const QFont& font, const QColor& colour);
    // Draws text into the rectangle; alignment 0 left, 1 centre, 2 right.
    void DrawText(double x, double y, double width, double height, const QString& text, int alignment,
                  double alpha);

    QPainter& painter() { return painter_; }

private:
    QPainter& painter_;
    ImageList& images_;
    QVector<DrawnImage>* drawn_;
    QColor textColour_ = Qt::black;
};
