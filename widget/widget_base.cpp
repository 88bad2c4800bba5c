#include "widget/widget_base.h"

#include "widget/widget_form.h"

WidgetBase::WidgetBase(QObject* owner) : QObject(owner)
{
    // The framework's own text size, whatever the application's default font is.
    font_.setPointSizeF(10);
}

void WidgetBase::Refresh()
{
    ++refreshRequests_;
    if (form_)
        form_->repaintWidget(this);
}

void WidgetBase::setToolTip(const QString& text)
{
    toolTip_ = text;
    if (form_)
        form_->widgetToolTipChanged(this);
}

void WidgetBase::setFontSize(double points)
{
    if (points > 0)
        font_.setPointSizeF(points);
}
