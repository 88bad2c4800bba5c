#pragma once
// Our widget-framework layer on Qt: the image list, widget forms, widget bases, the drawing
// context and the message loop. Cairo() is made once.
#include <QPoint>
#include <QString>
#include <memory>

#include "widget/drawing_context.h"
#include "widget/image_list.h"
#include "widget/widget_base.h"
#include "widget/widget_form.h"

// The collection that creates widget forms and runs the message loop.
class WidgetForms {
public:
    WidgetForm* Create(int style, const QString& caption, bool flag, int width, int height, bool flag2);
    bool IsRunning() const { return running_; }
    // Runs the message loop until the program quits; returns the exit code.
    int EnterMessageLoop(bool flag, bool flag2);
    // Tests run their own event processing and count as a running loop.
    void setRunningForTests(bool running) { running_ = running; }

private:
    bool running_ = false;
};

class CairoRoot {
public:
    ImageList& imageList() { return sharedImageList(); }
    WidgetForms& widgetForms() { return forms_; }
    ToolTipWidget& toolTipWidget() { return sharedToolTipWidget(); }
    WidgetBase* CreateWidgetBase(QObject* owner) { return new WidgetBase(owner); }

private:
    WidgetForms forms_;
};

CairoRoot& Cairo();
