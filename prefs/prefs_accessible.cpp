/*
 * Gives Qt its own accessibility descriptions for parts of the preferences window and routes
 * presses from assistive technology back into the controls. A factory, installed once, picks a
 * description by class name. The window's description lists the tab row first and drops the tab
 * buttons, and the row's description builds its tabs when they are first asked for. A tab is just
 * an index: it reads caption, place and selection live from the row widget. Since tabs have no
 * QObject, the row registers them with Qt and deletes them itself.
 */
#include "prefs/prefs_accessible.h"

#include "prefs/combo_accessible.h"
#include "prefs/link_label.h"
#include "prefs/prefs_tab_bar.h"
#include "prefs/screen_reader_notice.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QMenu>
#include <QPointer>

namespace {

// One tab of the row: it has no widget of its own, so it lives as long as the row's description.
class PageTabAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PageTabAccessible(PrefsTabBar* bar, int index) : bar_(bar), index_(index) {}

    // A tab stops being valid once the row is destroyed or has too few tabs: index 3 needs a count
    // of at least 4.
    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!bar_)
            return QString();
        if (t == QAccessible::Name)
            return bar_->caption(index_);
        if (t == QAccessible::Description)
            return QStringLiteral("Press Left or Right to change tabs; Ctrl+Tab and Ctrl+Page Down work anywhere");
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return bar_ ? bar_->globalRect(index_) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!bar_)
            return s;
        // Starting from the row's state carries over traits such as hidden or disabled; the flags
        // set below replace what differs for a single tab.
        if (QAccessibleInterface* p = parent())
            s = p->state();
        s.focused = false;
        s.selectable = true;
        s.focusable = true;
        const bool shown = index_ == bar_->currentIndex();
        s.selected = shown;
        // The keyboard focus belongs to the row widget, so it is reported on the tab shown: with
        // tab 1 current and the row focused, tab 1 is focused and tab 0 is not.
        s.focused = shown && bar_->hasFocus();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (bar_ && name == pressAction())
            bar_->activate(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // A weak pointer: it turns null when the row widget is destroyed, which the methods test
    // before using it.
    QPointer<PrefsTabBar> bar_;
    int index_;
};

// The row: a page tab list whose children are the tabs.
class PageTabListAccessible final : public QAccessibleWidget {
public:
    explicit PageTabListAccessible(PrefsTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~PageTabListAccessible() override
    {
        // No QObject's destruction would clear the tabs from Qt's cache, so without this loop they
        // would outlive the row.
        for (QAccessible::Id id : std::as_const(children_))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return bar()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        // value() gives 0 for an index not yet asked for, and no registered id is 0. Later calls
        // return the same object, which lets indexOfChild compare pointers.
        if (const QAccessible::Id id = children_.value(index))
            return QAccessible::accessibleInterface(id);
        auto* tab = new PageTabAccessible(bar(), index);
        // Registering hands the object to Qt's cache; the id kept here serves later lookups and
        // the destructor.
        children_.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Finds only tabs that child() has already built; another interface gives -1.
        for (auto it = children_.cbegin(); it != children_.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < bar()->count(); ++i)
            if (bar()->globalRect(i).contains(x, y))
                return child(i);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        // A current index outside the row also ends as null, through the range check in child().
        return bar()->hasFocus() ? child(bar()->currentIndex()) : nullptr;
    }
    QRect rect() const override
    {
        QRect all;
        for (int i = 0; i < bar()->count(); ++i)
            all |= bar()->globalRect(i);
        return all;
    }

private:
    PrefsTabBar* bar() const { return static_cast<PrefsTabBar*>(widget()); }
    mutable QHash<int, QAccessible::Id> children_;
};

// The window: a frame, with the row of tab pictures standing for the tab buttons.
class PrefsWindowAccessible final : public QAccessibleWidget {
public:
    explicit PrefsWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        // The list is built afresh on each call, so an index holds only until the window's child
        // widgets change.
        const QList<QWidget*> list = children();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // A tab has a null object() and is refused here: it is a child of the row, not of the
        // window.
        if (!child || !child->object())
            return -1;
        return int(children().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> children() const
    {
        auto* bar = widget()->findChild<PrefsTabBar*>(QString(), Qt::FindDirectChildrenOnly);
        // The row of tabs first, as it stands at the top of the window.
        QList<QWidget*> list;
        if (bar)
            list << bar;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            // Separate windows and menus parented to this one are left out; hidden widgets stay
            // in, as visibility is not tested.
            if (!w || w == bar || w->isWindow() || qobject_cast<QMenu*>(w))
                continue;
            bool tabButton = false;
            for (int i = 0; bar && i < bar->count() && !tabButton; ++i)
                tabButton = bar->button(i) == w;
            if (!tabButton)
                list << w;
        }
        return list;
    }
};

// The source-code link: a link, pressed by its action as by Return.
class LinkAccessible final : public QAccessibleWidget {
public:
    explicit LinkAccessible(PrefsLinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins; the label's visible text is used only when
        // there is none.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<PrefsLinkLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            emit static_cast<PrefsLinkLabel*>(widget())->activated();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* prefsFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("PrefsTabBar"))
        return new PageTabListAccessible(static_cast<PrefsTabBar*>(object));
    if (className == QLatin1String("PrefsLinkLabel"))
        return new LinkAccessible(static_cast<PrefsLinkLabel*>(object));
    // An editable list keeps Qt's description, whose text field is its child.
    if (className == QLatin1String("QComboBox") && !static_cast<QComboBox*>(object)->isEditable())
        return new ComboBoxAccessible(static_cast<QComboBox*>(object));
    // Qt asks with the object's own class name first and then with those of its base classes, so
    // derived widgets that got no answer earlier arrive here too.
    if (className == QLatin1String("QWidget"))
        return screenReaderNoticeAccessible(object);
    if (className == QLatin1String("PreferencesDialog"))
        return new PrefsWindowAccessible(static_cast<QWidget*>(object));
    // Null lets Qt go on to its other factories and the next base class.
    return nullptr;
}

} // namespace

void installPrefsAccessibility()
{
    // Qt keeps descriptions it has already built, so install the factory before the window is
    // first queried.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(prefsFactory);
}
