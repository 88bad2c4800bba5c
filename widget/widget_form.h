#pragma once
// A borderless form with per-pixel alpha that shows only what its widgets draw.
// The form is a coordinate space (1200 x 1200 for the planet) whose corner stands at Left, Top;
// its positions are kept as the program sets them (single precision, screen pixels). The real
// window only covers the part the widgets draw on, plus a transparent pixel, so a small planet
// costs a small window and reaches every screen edge. Events carry Qt's own buttons, modifiers
// and keys.
#include <QHash>
#include <QPointer>
#include <QRegion>
#include <QVector>
#include <QWidget>
#include <functional>

#include "widget/drawing_context.h"

class WidgetBase;

class WidgetForm : public QWidget {
    Q_OBJECT
public:
    WidgetForm(const QString& caption, int width, int height);
    ~WidgetForm() override;

    // Places a widget on the form; the form owns it from now on.
    WidgetBase* AddWidget(WidgetBase* widget, const QString& key, double x, double y, double width, double height);
    const QVector<WidgetBase*>& widgets() const { return widgets_; }

    float Left() const { return left_; }
    float Top() const { return top_; }
    void setLeft(float x) { Move(x, top_); }
    void setTop(float y) { Move(left_, y); }
    void Move(float x, float y);
    // Takes the place the window system really gave the window, where it differs from the one
    // asked for; true when the form moved by that.
    bool adoptWindowSystemPosition();
    // The form's size on the screen in pixels: its coordinate space times its scale.
    double Width() const { return formSize_.width() * scale_; }
    double Height() const { return formSize_.height() * scale_; }
    QSize formSize() const { return formSize_; }
    // Draws the whole form smaller (a screen too small for it); 1 draws it at its own size.
    void setScale(double scale);
    double scale() const { return scale_; }
    // The part of the form the window covers: logical pixels from the form's corner on the screen.
    QRect windowArea() const { return windowArea_; }
    void Show();
    void Hide();
    // Brings the form in front of the other windows of its level.
    void ZOrder();
    // 0 normal, 1 minimised, 2 maximised.
    int WindowState() const;
    void setWindowState(int state);
    bool ShowInTaskbar() const { return showInTaskbar_; }
    void setShowInTaskbar(bool shown);
    // Hides the form, stops its events and destroys it once the current event has finished.
    void Unload();
    bool unloaded() const { return unloaded_; }

    // The pixels that take the mouse (what the widgets drew with any alpha), in device pixels of
    // the window.
    QRegion inputRegion() const { return inputRegion_; }
    // The clearly opaque drawn pixels, in device pixels of the window: all a window system that
    // cannot blend alpha shows.
    QRegion solidRegion() const { return solidRegion_; }
    // The area the last paint of a widget drew on, in form pixels.
    QRect drawnBounds(WidgetBase* widget) const { return drawnBounds_.value(widget); }
    // The pictures the last paint drew, in device pixels of the window.
    const QVector<DrawnImage>& drawnImages() const { return drawn_; }
    // A point on the window (logical pixels) in form pixels.
    QPointF windowToForm(const QPointF& windowPos) const;

    // The modifiers held at the double-click itself (of the left button).
    std::function<void(Qt::KeyboardModifiers modifiers)> doubleClicked;
    // Positions are screen pixels from the form's corner where the program put it.
    std::function<void(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, float x, float y)> mouseMoved;
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y)> mouseReleased;
    // The key as QKeyEvent::key() gives it; a held key's repeats do not come here.
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> keyPressed;
    // The window system asks the form to close (Alt+F4, the taskbar's close). Without a handler
    // the form refuses: it goes only when the program unloads it.
    std::function<void()> closeRequested;

    void repaintWidget(WidgetBase* widget);
    void widgetToolTipChanged(WidgetBase* widget);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPointF localPos(const QPointF& globalPos) const;
    WidgetBase* widgetAt(const QPointF& local) const;
    // Runs a widget's paint handler on the painter; measureOnly records without drawing.
    PaintRecord paintWidget(WidgetBase* widget, QPainter& painter, bool measureOnly);
    // A measuring paint of the widget in form pixels; notes the room it needs.
    PaintRecord measure(WidgetBase* widget);
    // Fits the window to the room the widgets need; true when it changed.
    bool updateWindowArea();
    void placeWindow();
    // Form pixels to device pixels of the window, and back.
    QRect formToDevice(const QRectF& formRect) const;
    QRect deviceToForm(const QRect& deviceRect) const;
    void updateInputRegion();

    QVector<WidgetBase*> widgets_;
    QVector<DrawnImage> drawn_;
    QHash<WidgetBase*, QRect> drawnBounds_;
    QHash<WidgetBase*, QRectF> extents_;
    QRegion inputRegion_;
    QRegion solidRegion_;
    bool inputRegionSet_ = false;
    QSize formSize_;
    double scale_ = 1;
    QRect windowArea_{0, 0, 1, 1};
    float left_ = 0;
    float top_ = 0;
    // Window positions asked of the window system and not yet confirmed by it, oldest first.
    QVector<QPoint> requestedPositions_;
    bool showInTaskbar_ = true;
    bool unloaded_ = false;
    int wheelRemainder_ = 0;
};
