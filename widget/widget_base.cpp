#include "widget/widget_base.h"

WidgetBase::WidgetBase(QObject* owner) : QObject(owner)
{
    // The framework's own text size, whatever the application's default font is.
    font_.setPointSizeF(10);
}

void WidgetBase::Refresh()
{
    ++refreshRequests_;
    emit repaintRequested(this);
}

void WidgetBase::setToolTip(const QString& text)
{
    toolTip_ = text;
    emit toolTipChanged(this);
}

void WidgetBase::setFontSize(double points)
{
    if (points > 0)
        font_.setPointSizeF(points);
}

ToolTipWidget& sharedToolTipWidget()
{
    static ToolTipWidget* toolTip = new ToolTipWidget; // as long as the process, like the image list
    return *toolTip;
}
