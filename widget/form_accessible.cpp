/*
 * Gives Qt's accessibility layer a factory that presents a WidgetForm as a window, registered at
 * most once per process.
 */
#include "widget/form_accessible.h"

#include "widget/widget_form.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface* widgetFormFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("WidgetForm"))
        return new QAccessibleWidget(static_cast<WidgetForm*>(object), QAccessible::Window);
    // Null lets Qt try its other factories.
    return nullptr;
}

} // namespace

void installWidgetFormAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(widgetFormFactory);
}
