/*
 * Describes menus to assistive tools through Qt's accessibility factory. Once the factory is
 * installed, a query for a QMenu yields a MenuAccessible, which makes an item for an action when
 * it is first asked for and finds it again by its registered id. Items store no state of their
 * own: text, state and geometry are read from the action and menu at each call. A submenu hangs
 * below its item as a child, and querying it goes through the same factory.
 */
#include "menu/menu_accessible.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QWindow>

namespace {

// The caption without its mnemonic marks ("&&" stays one "&").
QString plainCaption(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // Skips the mark and takes the character after it unexamined, so "&Save && Quit" gives
        // "Save & Quit". A lone "&" at the very end has nothing to mark and is kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

// One item of a menu. A checkable one is a check box, the role a screen reader says both states
// of.
class MenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    bool isValid() const override { return menu_ && action_; }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_.data()); }
    int childCount() const override { return isValid() && action_->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && childCount() == 1 ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override { return c && c == child(0) ? 0 : -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Name)
            return plainCaption(action_->text());
        if (t == QAccessible::Accelerator)
            return action_->shortcut().toString(QKeySequence::NativeText);
        // QAction makes a tooltip from its text when none was set; dropping one equal to the
        // caption keeps the name from being read twice.
        if (t == QAccessible::Description)
            return action_->toolTip() == plainCaption(action_->text()) ? QString() : action_->toolTip();
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect r = menu_->actionGeometry(action_);
        // The action's geometry is relative to the menu, while accessibility clients expect screen
        // coordinates.
        return QRect(menu_->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override
    {
        // An item whose action or menu is gone also counts as a separator, which leaves it without
        // actions to offer.
        if (!isValid() || action_->isSeparator() || action_->text().isEmpty())
            return QAccessible::Separator;
        return action_->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.invisible = !action_->isVisible() || !menu_->isVisible();
        s.disabled = !action_->isEnabled();
        s.focusable = action_->isEnabled() && !action_->isSeparator();
        s.focused = menu_->activeAction() == action_;
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        s.hasPopup = action_->menu() != nullptr;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        if (!isValid() || !action_->isEnabled() || role() == QAccessible::Separator)
            return {};
        return {action_->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override
    {
        if (!actionNames().contains(name))
            return;
        // An item with a submenu is only made the active one; nothing is triggered and the menus
        // stay open.
        if (action_->menu()) {
            menu_->setActiveAction(action_);
            return;
        }
        // As a click: the menus close, then the command runs.
        QPointer<QAction> action = action_;
        // Walks outward from this menu through its parents, hiding each until the parent is no
        // longer a QMenu. Hiding can run code that destroys the action, or this item with it, so
        // the guarded local copy is what gets tested and triggered afterwards.
        for (QMenu* m = menu_; m; m = qobject_cast<QMenu*>(m->parentWidget()))
            m->hide();
        if (action)
            action->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Guarded pointers, because a client may still hold the item after the menu or action is
    // deleted; isValid() then turns false and the calls above return empty results.
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

// A menu whose children are its items, in the order of its actions (the order Qt's focus events
// count in).
class MenuAccessible final : public QAccessibleWidget {
public:
    explicit MenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}
    ~MenuAccessible() override
    {
        // Registering an item handed it to Qt's accessibility cache, so it is released there by
        // id, not deleted directly.
        for (QAccessible::Id id : std::as_const(items_))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAction*> actions = menu()->actions();
        if (index < 0 || index >= actions.size())
            return nullptr;
        QAction* action = actions[index];
        // The id is looked up again, not trusted as a live item: if the cache has dropped the
        // interface, the lookup gives null and a new item replaces the old entry.
        if (const QAccessible::Id id = items_.value(action))
            if (QAccessibleInterface* item = QAccessible::accessibleInterface(id))
                return item;
        auto* item = new MenuItemAccessible(menu(), action);
        items_.insert(action, QAccessible::registerAccessibleInterface(item));
        return item;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        if (!c)
            return -1;
        // An interface for something other than an action of this menu, or for a deleted action,
        // ends up as -1.
        return int(menu()->actions().indexOf(qobject_cast<QAction*>(c->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action ? child(int(menu()->actions().indexOf(action))) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        QAction* active = menu()->activeAction();
        return active ? child(int(menu()->actions().indexOf(active))) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && menu()->accessibleName().isEmpty())
            return plainCaption(menu()->title());
        return QAccessibleWidget::text(t);
    }

private:
    QMenu* menu() const { return static_cast<QMenu*>(widget()); }
    mutable QHash<QAction*, QAccessible::Id> items_;
};

QAccessibleInterface* menuFactory(const QString& className, QObject* object)
{
    // Qt offers the object's class name first and then those of its base classes, so menus of a
    // derived class arrive here too and the cast holds. Null lets Qt go on looking for another
    // interface.
    if (className == QLatin1String("QMenu"))
        return new MenuAccessible(static_cast<QMenu*>(object));
    return nullptr;
}

} // namespace

void installMenuAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(menuFactory);
}
