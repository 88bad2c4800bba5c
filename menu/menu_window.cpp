/*
 * Builds the right-click menu from the item table and gives access to its entries by name. The
 * constructor turns each row into a separator, a blank row, a submenu or a plain item, and records
 * the action under the row's name. Later calls look the name up there to change a mark, caption or
 * visibility, and an unknown name does nothing. Choosing an item runs the command function from
 * its row.
 */
#include "menu/menu_window.h"

#include "menu/menu_accessible.h"
#include "platform/platform_words.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QWidgetAction>

namespace {

// The height the menu gives an item with one line of text.
int textRowHeight(QMenu* menu)
{
    // The style is asked, so the height follows the theme and font; a single space is enough text,
    // as only the height is used.
    QStyleOptionMenuItem option;
    option.initFrom(menu);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = QStringLiteral(" ");
    const QFontMetrics metrics = menu->fontMetrics();
    return menu->style()
        ->sizeFromContents(QStyle::CT_MenuItem, &option,
                           QSize(metrics.horizontalAdvance(option.text), metrics.height()), menu)
        .height();
}

// A row of empty space as high as an item: it spaces the groups apart but never lights up, takes
// no keyboard stop and does nothing.
QAction* addBlankRow(QMenu* menu)
{
    // Made without a parent because the widget action takes ownership of it in setDefaultWidget().
    auto* space = new QWidget;
    // The menu sets aside no room for an item of no size, however high.
    space->setMinimumWidth(1);
    space->setFixedHeight(textRowHeight(menu));
    space->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(space);
    action->setEnabled(false);
    menu->addAction(action);
    return action;
}

} // namespace

MenuWindow::MenuWindow()
{
    // Never shown: it owns the menu and stands for the program in shell calls.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    resize(1, 1);
    installMenuAccessibility();
    mainMenu_ = new QMenu(QStringLiteral("mainmenu"), this);
    mainMenu_->setObjectName(QStringLiteral("mnuMainMenu"));
    QHash<QByteArray, QMenu*> subMenus;
    int count = 0;
    const ItemRow* rows = items(&count);
    for (int i = 0; i < count; ++i) {
        const ItemRow& row = rows[i];
        QMenu* parent = row.parent ? subMenus.value(row.parent, mainMenu_) : mainMenu_;
        QAction* action = nullptr;
        if (qstrcmp(row.caption, "-") == 0) {
            action = parent->addSeparator();
        } else if (row.caption[0] == '\0') {
            action = addBlankRow(parent);
        } else if (qstrcmp(row.name, "mnuOnline") == 0) {
            QMenu* sub = parent->addMenu(platform::inPlatformWords(QString::fromLatin1(row.caption)));
            sub->setObjectName(QString::fromLatin1(row.name));
            subMenus.insert(row.name, sub);
            // The submenu is recorded by its menu action, so it can be renamed or hidden by name
            // like a plain item.
            action = sub->menuAction();
        } else {
            action = parent->addAction(platform::inPlatformWords(QString::fromLatin1(row.caption)));
            if (row.command) {
                // Copied so that the lambda holds the function pointer itself and not a reference
                // to the loop's row.
                void (*command)() = row.command;
                connect(action, &QAction::triggered, this, [command] { command(); });
            }
        }
        action->setObjectName(QString::fromLatin1(row.name));
        actions_.insert(row.name, action);
    }
    // Qt flips the mark of a checkable item before it emits triggered, so a command has to set the
    // mark it wants itself and not rely on the one it finds.
    for (const char* checkable : {"mnuSwitchOff", "mnuTurnFunctionsOn", "mnuLockWidget"})
        actions_.value(checkable)->setCheckable(true);
}

MenuWindow::~MenuWindow() = default;

QAction* MenuWindow::item(const char* name) const { return actions_.value(name); }

void MenuWindow::setChecked(const char* name, bool checked)
{
    if (QAction* a = item(name))
        a->setChecked(checked);
}

void MenuWindow::setItemVisible(const char* name, bool visible)
{
    if (QAction* a = item(name))
        a->setVisible(visible);
}

void MenuWindow::setCaption(const char* name, const QString& caption)
{
    if (QAction* a = item(name))
        a->setText(caption);
}

bool MenuWindow::isChecked(const char* name) const
{
    QAction* a = item(name);
    // An unknown name reads as not checked.
    return a && a->isChecked();
}

void MenuWindow::popupMainMenu() { mainMenu_->popup(QCursor::pos()); }

void MenuWindow::popupMainMenuFromKeyboard(const QPoint& globalPos)
{
    mainMenu_->popup(globalPos);
    for (QAction* action : mainMenu_->actions()) {
        // Skips separators and the disabled blank rows, so the keyboard starts on an entry that
        // can be chosen; a submenu counts as one.
        if (action->isVisible() && action->isEnabled() && !action->isSeparator() && !action->text().isEmpty()) {
            mainMenu_->setActiveAction(action);
            break;
        }
    }
}
