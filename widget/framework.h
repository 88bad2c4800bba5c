#pragma once
// Our widget-framework layer on Qt: the image list, widget forms, widget bases, the drawing
// context, timers and the display list. New_c() is made once.
#include <QPoint>
#include <QString>
#include <memory>

#include "widget/drawing_context.h"
#include "widget/framework_timer.h"
#include "widget/image_list.h"
#include "widget/widget_base.h"
#include "widget/widget_form.h"

struct DisplayInfo {
    int Left = 0;
    int Top = 0;
};

class cConstructor {
public:
    // A timer with the interval in milliseconds, created off unless enabled.
    cTimer* Timer(int intervalMs, bool enabled, QObject* owner);
    // Displays are numbered from 1; item 1 is the primary display.
    DisplayInfo Displays(int item) const;
    int DisplayCount() const;
};

cConstructor& New_c();
