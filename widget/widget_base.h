#pragma once
// The drawing and input surface of one widget on a widget form (the "W" of every widget class).
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <functional>

class DrawingContext;
class WidgetForm;

// The child widgets of a widget base; the program only ever empties it.
class WidgetCollection {
public:
    int Count() const { return count_; }
    void RemoveAll() { count_ = 0; }

private:
    int count_ = 0;
};

class WidgetBase : public QObject {
    Q_OBJECT
public:
    explicit WidgetBase(QObject* owner = nullptr);

    // Asks for a repaint of this widget's rectangle at the next chance.
    void Refresh();
    // How many repaints have been asked for since creation.
    int refreshRequests() const { return refreshRequests_; }

    QString ToolTip() const { return toolTip_; }
    void setToolTip(const QString& text);

    QString FontName() const { return font_.family(); }
    void setFontName(const QString& name) { font_.setFamily(name); }
    double FontSize() const { return font_.pointSizeF(); }
    void setFontSize(double points);
    bool FontBold() const { return font_.bold(); }
    void setFontBold(bool bold) { font_.setBold(bold); }
    // Extra pixels between letters; 0 is the font's own spacing.
    double FontSpacing() const { return font_.letterSpacing(); }
    void setFontSpacing(double pixels) { font_.setLetterSpacing(QFont::AbsoluteSpacing, pixels); }
    const QFont& font() const { return font_; }

    // Background colour (0x00BBGGRR) and the flag given at creation; kept for the widgets' own use.
    quint32 BackColor = 4473924;
    bool ImplicitFlag = true;
    // Text colour (0x00BBGGRR): a pale grey-blue that reads on dark cards and the desktop alike.
    quint32 ForeColor = 0xF4E8DC;
    QColor foreColour() const
    {
        return QColor(int(ForeColor & 0xFF), int((ForeColor >> 8) & 0xFF), int((ForeColor >> 16) & 0xFF));
    }

    WidgetCollection& Widgets() { return widgets_; }

    // Where the widget lies on its form, in pixels.
    QRectF rect() const { return rect_; }
    WidgetForm* form() const { return formAlive_ ? form_ : nullptr; }

    // Events. Paint gets the widget's place on the screen and its size; a press its position in
    // the widget; the wheel whole notches, positive away from the user as Qt counts them.
    std::function<void(DrawingContext& CC, double xAbs, double yAbs, double dxAligned, double dyAligned)> paint;
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y)> mousePressed;
    std::function<void(int steps, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)> wheelTurned;

signals:
    // Refresh asked for a repaint; the form the widget lies on repaints its rectangle.
    void repaintRequested(WidgetBase* widget);
    void toolTipChanged(WidgetBase* widget);

private:
    friend class WidgetForm;
    QString toolTip_;
    int refreshRequests_ = 0;
    QFont font_;
    WidgetCollection widgets_;
    QRectF rect_;
    // The form, and a guard that says it still exists (a guard of the form's own type would
    // need its whole class here).
    WidgetForm* form_ = nullptr;
    QPointer<QObject> formAlive_;
};

// The tooltip widget whose font the program sets; its widget base carries the font.
class ToolTipWidget {
public:
    WidgetBase* Widget() { return &base_; }

private:
    WidgetBase base_;
};

// The program's one tooltip widget.
ToolTipWidget& sharedToolTipWidget();
