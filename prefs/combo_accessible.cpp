#include "prefs/combo_accessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QWindow>

namespace {

// The value of a closed list, as the item a screen reader moves to when the value changes: a
// screen reader says an item that takes the focus, where it keeps quiet about a list whose text
// changed.
class ComboValueAccessible final : public QAccessibleInterface {
public:
    explicit ComboValueAccessible(QComboBox* combo) : combo_(combo) {}

    bool isValid() const override { return combo_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return combo_ ? combo_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(combo_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return combo_ && t == QAccessible::Name ? combo_->currentText() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return combo_ ? QRect(combo_->mapToGlobal(QPoint(0, 0)), combo_->size()) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !combo_ || !combo_->isVisible();
        s.selectable = true;
        s.selected = true;
        s.focusable = true;
        s.focused = combo_ && combo_->hasFocus();
        return s;
    }

private:
    QPointer<QComboBox> combo_;
};

// The item of each list whose changes are announced.
QHash<const QComboBox*, QAccessible::Id>& valueItems()
{
    static QHash<const QComboBox*, QAccessible::Id> items;
    return items;
}

} // namespace

ComboBoxAccessible::ComboBoxAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox)
{
    addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
}

QComboBox* ComboBoxAccessible::combo() const { return static_cast<QComboBox*>(widget()); }

QString ComboBoxAccessible::value() const { return combo()->currentText(); }

QString ComboBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return value();
    return QAccessibleWidget::text(t);
}

QAccessible::State ComboBoxAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = combo()->view() && combo()->view()->isVisible();
    return s;
}

// The open list is the one child; a closed list's child is the item of its value, once its
// changes are announced.
int ComboBoxAccessible::childCount() const { return child(0) ? 1 : 0; }

QAccessibleInterface* ComboBoxAccessible::child(int index) const
{
    if (index != 0)
        return nullptr;
    if (combo()->view() && combo()->view()->isVisible())
        return QAccessible::queryAccessibleInterface(combo()->view());
    const QAccessible::Id id = valueItems().value(combo());
    return id ? QAccessible::accessibleInterface(id) : nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface* c) const { return c && c == child(0) ? 0 : -1; }

QStringList ComboBoxAccessible::actionNames() const { return {showMenuAction(), pressAction()}; }

void ComboBoxAccessible::doAction(const QString& name)
{
    if (name == showMenuAction() || name == pressAction()) {
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }
}

void* ComboBoxAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString ComboBoxAccessible::text(int startOffset, int endOffset) const
{
    const QString v = value();
    startOffset = std::clamp(startOffset, 0, int(v.size()));
    endOffset = endOffset < 0 ? int(v.size()) : std::clamp(endOffset, startOffset, int(v.size()));
    return v.mid(startOffset, endOffset - startOffset);
}

int ComboBoxAccessible::characterCount() const { return int(value().size()); }

QString ComboBoxAccessible::attributes(int offset, int* start, int* end) const
{
    *start = 0;
    *end = std::max(offset, characterCount());
    return QString();
}

void announceComboBoxChanges(QComboBox* combo)
{
    // Each value is an item of its own: a screen reader keeps quiet when the focus comes to the
    // item it is on already.
    const auto newItem = [combo] {
        if (const QAccessible::Id old = valueItems().take(combo))
            QAccessible::deleteAccessibleInterface(old);
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(new ComboValueAccessible(combo));
        valueItems().insert(combo, id);
        return id;
    };
    newItem();
    QObject::connect(combo, &QObject::destroyed, [combo] {
        if (const QAccessible::Id id = valueItems().take(combo))
            QAccessible::deleteAccessibleInterface(id);
    });
    QObject::connect(combo, &QComboBox::currentTextChanged, combo, [combo, newItem] {
        // An open list speaks for itself through its items.
        if (!QAccessible::isActive() || !combo->hasFocus() || (combo->view() && combo->view()->isVisible()))
            return;
        if (QAccessibleInterface* item = QAccessible::accessibleInterface(newItem())) {
            QAccessibleEvent focus(item, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    });
}
