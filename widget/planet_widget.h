#pragma once
// The planet: drawn at its zoom and opacity, resized with Ctrl+wheel, the right-click menu on
// the right button, and the Locked and Hidden states the rest of the program reads and sets.
#include <QObject>
#include <QString>
#include <QTimer>

class DrawingContext;
class WidgetBase;
class WidgetCollection;

class PlanetWidget : public QObject {
    Q_OBJECT
public:
    PlanetWidget();

    WidgetBase* Widget() const { return W; }
    WidgetCollection& Widgets() const;

    double Zoom() const { return zoom_; }
    void setZoom(double z);
    QString ZoomDirection() const { return zoomDirection_; }
    void setZoomDirection(const QString& direction);
    double opacity() const { return opacity_; }
    void setOpacity(double value);
    bool Locked() const { return locked_; }
    void setLocked(bool locked) { locked_ = locked; }
    bool Hidden() const { return hidden_; }
    void setHidden(bool hidden);

    void Draw(DrawingContext& CC, double dxAligned, double dyAligned, double mOpacity);

    // Event handlers of the widget base.
    void wheelTurned(int steps, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
    void mousePressed(Qt::MouseButton button);
    void paint(DrawingContext& CC, double dxAligned, double dyAligned);

private:
    // The wheel has rested: the picture is drawn smoothly at the size it stopped at.
    void wheelRested();

    WidgetBase* W = nullptr;
    QTimer wheelRest_{this}; // single-shot, armed by each wheel line
    short mImageLeft = 15;
    short mImageTop = 27;
    double zoom_ = 0.1;
    QString zoomDirection_;
    double opacity_ = 0;
    bool locked_ = false;
    bool hidden_ = false;
};
