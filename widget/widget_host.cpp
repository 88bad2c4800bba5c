/*
 * Keeps one unowned pointer to the host, null until set.
 */
#include "widget/widget_host.h"

namespace {
WidgetHost* gHost = nullptr;
}

WidgetHost* widgetHost() { return gHost; }

void setWidgetHost(WidgetHost* host) { gHost = host; }
