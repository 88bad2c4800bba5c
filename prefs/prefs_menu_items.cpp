/*
 * Looks up the preferences window's menu by object name among the window's direct children, then
 * an item within it, and sets that item's caption or tick. It makes nothing: without a window,
 * menu or item the setters do nothing.
 */
#include "prefs/prefs_menu_items.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

// A const array would be private to this file but for the extern declaration in the header
// included above.
const char kPrefsMenuName[] = "prefsMnuPopmenu";

QMenu* existingPrefsMenu(QWidget* prefsWindow)
{
    if (!prefsWindow)
        return nullptr;
    return prefsWindow->findChild<QMenu*>(QLatin1String(kPrefsMenuName), Qt::FindDirectChildrenOnly);
}

QAction* existingPrefsMenuItem(QWidget* prefsWindow, const char* name)
{
    QMenu* menu = existingPrefsMenu(prefsWindow);
    return menu ? menu->findChild<QAction*>(QLatin1String(name)) : nullptr;
}

void setPrefsMenuCaption(QWidget* prefsWindow, const char* name, const char* caption)
{
    if (QAction* a = existingPrefsMenuItem(prefsWindow, name))
        a->setText(QString::fromUtf8(caption));
}

void setPrefsMenuChecked(QWidget* prefsWindow, const char* name, bool checked)
{
    if (QAction* a = existingPrefsMenuItem(prefsWindow, name))
        a->setChecked(checked);
}
