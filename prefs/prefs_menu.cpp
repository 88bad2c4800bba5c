/*
 * Builds the preferences window's popup menu from a table the first time it is asked for, and
 * afterwards finds that same menu again through the window. Showing it, by mouse or keyboard, and
 * looking up an item by name both go through that one step, so neither depends on the other having
 * run first. The menu is a child of the window and is destroyed with it.
 */
#include "prefs/prefs_menu.h"

#include "menu/menu_commands.h"
#include "prefs/control_kinds.h"
#include "prefs/prefs_menu_items.h"
#include "prefs/themes.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace {

struct MenuRow {
    const char* name;
    const char* caption; // "-" is a separator
    const char* parent;  // nullptr: the menu itself
    // Null for a separator or a submenu heading; the caption tells the two apart.
    void (*command)(QWidget* prefsWindow);
    bool checkable;
};

// Rows appear in this order, and a submenu's row must precede its children: mnuButton is created
// before mnuLight looks it up as parent.
const MenuRow kItems[] = {
    {"mnuAbout", "About this Widget", nullptr, [](QWidget*) { showAbout(); }, false},
    {"blank", "-", nullptr, nullptr, false},
    {"mnuCoffee", "Donate a coffee with KoFi", nullptr, [](QWidget*) { openDonatePage(); }, false},
    {"mnuSupport", "Contact Support", nullptr, [](QWidget*) { contactSupport(); }, false},
    {"blank3", "-", nullptr, nullptr, false},
    {"mnuButton", "Theme Colours", nullptr, nullptr, false},
    {"mnuLight", "Light Theme Enable", "mnuButton", &chooseLightTheme, true},
    {"mnuDark", "High Contrast Theme Enable", "mnuButton", &chooseHighContrastTheme, true},
    {"mnuAuto", "Auto Theme Selection", "mnuButton", &chooseAutoTheme, true},
    {"mnuClosePreferences", "Close Preferences", nullptr, &prefsMenu::closePreferences, false},
};

QMenu* buildMenu(QWidget* prefsWindow)
{
    auto* menu = new QMenu(QStringLiteral("The main menu"), prefsWindow);
    menu->setObjectName(QLatin1String(kPrefsMenuName));
    QPointer<QWidget> window(prefsWindow);
    for (const MenuRow& row : kItems) {
        // The lookup is by type QMenu, so it finds the submenu and not its action, which bears the
        // same name.
        QMenu* parent = row.parent ? menu->findChild<QMenu*>(QLatin1String(row.parent)) : menu;
        QAction* action = nullptr;
        if (qstrcmp(row.caption, "-") == 0) {
            action = parent->addSeparator();
        } else if (!row.command) {
            QMenu* sub = parent->addMenu(QString::fromUtf8(row.caption));
            sub->setObjectName(QLatin1String(row.name));
            action = sub->menuAction();
        } else {
            action = parent->addAction(QString::fromUtf8(row.caption));
            action->setCheckable(row.checkable);
            void (*command)(QWidget*) = row.command;
            // A checkable action has already flipped when triggered arrives, so flipping it again
            // restores the old mark: off, on by the click, off again. setChecked emits toggled,
            // not triggered, so this does not run twice.
            QObject::connect(action, &QAction::triggered, menu, [window, command, action, checkable = row.checkable] {
                // Check marks are the program's to set, not the click's.
                if (checkable)
                    action->setChecked(!action->isChecked());
                if (window)
                    command(window);
            });
        }
        action->setObjectName(QLatin1String(row.name));
    }
    return menu;
}

} // namespace

QMenu* prefsMnuPopmenu(QWidget* prefsWindow)
{
    if (!prefsWindow)
        return nullptr;
    if (QMenu* menu = existingPrefsMenu(prefsWindow))
        return menu;
    return buildMenu(prefsWindow);
}

QAction* prefsMenuItem(QWidget* prefsWindow, const char* name)
{
    // Called only to make sure the menu exists; its actions cannot be found by name before that.
    prefsMnuPopmenu(prefsWindow);
    return existingPrefsMenuItem(prefsWindow, name);
}

void showPrefsMnuPopmenu(QWidget* prefsWindow, const QPoint& globalPos)
{
    if (QMenu* menu = prefsMnuPopmenu(prefsWindow))
        menu->popup(globalPos);
}

void showPrefsMnuPopmenuFromKeyboard(QWidget* prefsWindow, const QPoint& globalPos)
{
    QMenu* menu = prefsMnuPopmenu(prefsWindow);
    if (!menu)
        return;
    menu->popup(globalPos);
    // popup returns at once, so the first usable item can be highlighted while the menu is open,
    // ready for the arrow keys and Return.
    for (QAction* action : menu->actions()) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
            menu->setActiveAction(action);
            break;
        }
    }
}

namespace prefsMenu {

void closePreferences(QWidget* prefsWindow)
{
    // Exactly what the Close button does.
    if (auto* close = qobject_cast<QAbstractButton*>(prefsControl(prefsWindow, QStringLiteral("btnCancel"))))
        close->click();
}

} // namespace prefsMenu
