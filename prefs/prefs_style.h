#pragma once
// The preferences window's look: the application's own style with two changes. A panel frame is
// a line around the panel and paints nothing over it, so every control painted in the window's
// shade matches what lies behind it. And the parts a style draws at a fixed pixel size (check
// marks, slider handles, list arrows, scroll bars) grow and shrink with corner resizing, as
// everything else in the window does.
#include <QProxyStyle>

class PrefsStyle : public QProxyStyle {
    Q_OBJECT
public:
    PrefsStyle();

    // 1 at the design size; corner resizing sets the factor the window is scaled by.
    void setScale(double factor);
    double scale() const { return scale_; }

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    double scale_ = 1.0;
};

class QGroupBox;

// Where a panel's frame line runs below its caption, and the inside of the frame, in pixels.
int panelFrameTop(const QGroupBox* panel);
QRect panelInside(const QGroupBox* panel);

// Gives the window and every control in it (scroll bars included) the window's own style.
PrefsStyle* applyPrefsStyle(QWidget* prefsWindow);
