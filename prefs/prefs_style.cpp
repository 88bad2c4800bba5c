#include "prefs/prefs_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

#include <cmath>

namespace {

// Metrics of the parts drawn at a fixed size; the rest scales through the fonts and geometry.
bool scaledMetric(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_IndicatorWidth:
    case QStyle::PM_IndicatorHeight:
    case QStyle::PM_ExclusiveIndicatorWidth:
    case QStyle::PM_ExclusiveIndicatorHeight:
    case QStyle::PM_SliderThickness:
    case QStyle::PM_SliderLength:
    case QStyle::PM_SliderControlThickness:
    case QStyle::PM_SliderTickmarkOffset:
    case QStyle::PM_ScrollBarExtent:
    case QStyle::PM_ScrollBarSliderMin:
    case QStyle::PM_CheckBoxLabelSpacing: return true;
    default: return false;
    }
}

// A style sizes a list's arrow by the dots per inch of the option's font: for one drawing the
// option carries metrics of a device scaled by the factor, then its own again.
class ScaledOption {
public:
    ScaledOption(const QStyleOption* option, const QWidget* widget, double factor)
        : option_(const_cast<QStyleOption*>(option)), saved_(option->fontMetrics)
    {
        if (factor == 1.0)
            return;
        const double dpi = saved_.fontDpi() * factor;
        device_ = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        device_.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        device_.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        option_->fontMetrics = QFontMetrics(widget ? widget->font() : QApplication::font(), &device_);
    }
    ~ScaledOption() { option_->fontMetrics = saved_; }
    ScaledOption(const ScaledOption&) = delete;
    ScaledOption& operator=(const ScaledOption&) = delete;

private:
    QStyleOption* option_;
    QFontMetrics saved_;
    QImage device_;
};

} // namespace

PrefsStyle::PrefsStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void PrefsStyle::setScale(double factor) { scale_ = factor > 0 ? factor : 1.0; }

int PrefsStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    if (scale_ == 1.0 || !scaledMetric(metric))
        return value;
    return std::max(1, int(std::lround(value * scale_)));
}

QRect PrefsStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                 const QWidget* widget) const
{
    const QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
    if (control != CC_ComboBox || !option || scale_ == 1.0 || (sub != SC_ComboBoxArrow && sub != SC_ComboBoxEditField))
        return rect;
    // The arrow's part of the list, at the window's scale, at the far end; the text takes the rest.
    const QRect arrow = visualRect(option->direction, option->rect,
                                   QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget));
    const int width = std::max(1, int(std::lround(arrow.width() * scale_)));
    QRect r = visualRect(option->direction, option->rect, rect);
    if (sub == SC_ComboBoxArrow)
        r.setLeft(r.right() + 1 - width);
    else
        r.setRight(r.right() - (width - arrow.width()));
    return visualRect(option->direction, option->rect, r);
}

void PrefsStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (control != CC_ComboBox || !option) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const ScaledOption scaled(option, widget, scale_);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void PrefsStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    if (element != PE_FrameGroupBox || !option) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // An etched line under the caption, where the style puts its frame; the panel inside is left
    // as it is.
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const int top = box ? panelFrameTop(box) : 0;
    qDrawShadeRect(painter, option->rect.adjusted(0, top, 0, 0), option->palette, true, 1, 0);
}

int panelFrameTop(const QGroupBox* panel)
{
    constexpr int kCaptionGap = 3;
    if (panel->title().isEmpty())
        return kCaptionGap;
    return std::max(panel->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, panel),
                    panel->fontMetrics().height())
        + kCaptionGap;
}

QRect panelInside(const QGroupBox* panel)
{
    // The style may put the frame below the panel's own top; the etched line runs below that.
    QStyleOptionGroupBox option;
    option.initFrom(panel);
    option.text = panel->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect frame = panel->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, panel);
    // Inside the two lines of the etched frame.
    constexpr int kLines = 2;
    return panel->rect().adjusted(kLines, frame.y() + panelFrameTop(panel) + kLines, -kLines, -kLines);
}

PrefsStyle* applyPrefsStyle(QWidget* prefsWindow)
{
    auto* style = new PrefsStyle;
    style->setParent(prefsWindow);
    prefsWindow->setStyle(style);
    for (QWidget* w : prefsWindow->findChildren<QWidget*>())
        w->setStyle(style);
    return style;
}
