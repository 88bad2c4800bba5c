#pragma once
// The about panel: the about picture with the version text, fading in at the screen centre and
// out again on a click.
#include <QObject>

class DrawingContext;
class WidgetBase;
class WidgetCollection;
class QTimer;

class AboutPanel : public QObject {
    Q_OBJECT
public:
    AboutPanel();

    WidgetBase* Widget() const { return W; }
    WidgetCollection& Widgets() const;

    double opacity() const { return opacity_; }
    void setOpacity(double value);
    bool show() const { return show_; }
    void setShow(bool value);

    QTimer* fadeInTimer() const { return fadeInTimer_; }
    QTimer* fadeOutTimer() const { return fadeOutTimer_; }

    // Shows the panel centred on the screen; nothing without its form.
    void showCentred();
    // Any button fades the panel out.
    void mousePressed(Qt::MouseButton button);
    void fadeInStep();
    void fadeOutStep();
    void paint(DrawingContext& CC, double dxAligned, double dyAligned);
    void Draw(DrawingContext& CC, double dx, double dy, double alpha);

private:
    WidgetBase* W = nullptr;
    QTimer* fadeInTimer_ = nullptr;
    QTimer* fadeOutTimer_ = nullptr;
    double opacity_ = 0;
    bool show_ = false;
    short pictureLeft_ = 0;
    short pictureTop_ = 0;
};

// The version text drawn on the panel.
QString aboutVersionText();
