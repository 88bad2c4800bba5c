#include "prefs/prefs_tab_bar.h"

#include "prefs/screen_reader_notice.h"

#include <QAccessible>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>

#include <utility>

PrefsTabBar::PrefsTabBar(QWidget* window, QList<Tab> tabs, std::function<int()> current,
                         std::function<void(int)> activate)
    : QWidget(window), tabs_(std::move(tabs)), current_(std::move(current)), activate_(std::move(activate))
{
    setObjectName(QStringLiteral("prefsTabBar"));
    // Reached with Tab; a click goes to the pictures, which keep the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    // It draws nothing of its own and takes no mouse: its mark is drawn on the tab shown.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    setAccessibleName(QStringLiteral("Preferences tabs"));
    for (const Tab& t : std::as_const(tabs_))
        t.captionLabel->installEventFilter(this);
}

int PrefsTabBar::currentIndex() const { return current_ ? current_() : -1; }

QString PrefsTabBar::caption(int index) const
{
    return index >= 0 && index < count() ? tabs_[index].caption : QString();
}

QFrame* PrefsTabBar::button(int index) const { return index >= 0 && index < count() ? tabs_[index].button : nullptr; }

QRect PrefsTabBar::globalRect(int index) const
{
    const QFrame* b = button(index);
    return b ? QRect(b->mapToGlobal(QPoint(0, 0)), b->size()) : QRect();
}

void PrefsTabBar::activate(int index)
{
    if (index < 0 || index >= count() || index == currentIndex())
        return;
    activate_(index);
}

void PrefsTabBar::step(int delta, bool wrap)
{
    const int n = count();
    if (n == 0)
        return;
    int index = currentIndex() + delta;
    if (wrap)
        index = ((index % n) + n) % n;
    else
        index = std::clamp(index, 0, n - 1);
    activate(index);
}

void PrefsTabBar::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: step(-1, false); break;
    case Qt::Key_Right: step(1, false); break;
    case Qt::Key_Home: activate(0); break;
    case Qt::Key_End: activate(count() - 1); break;
    default: QWidget::keyPressEvent(event); return;
    }
    // The keyboard is in use: the window shows its focus marks from now on.
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    event->accept();
}

void PrefsTabBar::currentChanged()
{
    const int current = currentIndex();
    if (current == lastCurrent_)
        return;
    const int previous = lastCurrent_;
    lastCurrent_ = current;
    for (int i : {previous, current})
        updateMark(i);
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(this);
    if (!iface)
        return;
    QAccessible::State selected;
    selected.selected = true;
    for (int i : {previous, current}) {
        if (QAccessibleInterface* tab = iface->child(i)) {
            QAccessibleStateChangeEvent change(tab, selected);
            QAccessible::updateAccessibility(&change);
        }
    }
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(current);
    QAccessible::updateAccessibility(&selection);
    if (hasFocus())
        notifyFocus();
    else // chosen with Ctrl+Tab or a click while the focus stays where it was
        noticeToScreenReader(window(), caption(current) + QStringLiteral(" tab"));
}

void PrefsTabBar::notifyFocus()
{
    // The tab shown is what a screen reader announces as focused.
    const int current = currentIndex();
    if (!QAccessible::isActive() || current < 0)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(current);
    QAccessible::updateAccessibility(&focus);
}

void PrefsTabBar::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    lastCurrent_ = currentIndex();
    updateMark(lastCurrent_);
    // After Qt has announced the row itself, which it does once this handler is done: the tab
    // shown is what the screen reader says next.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            notifyFocus();
    });
}

void PrefsTabBar::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    updateMark(currentIndex());
}

void PrefsTabBar::updateMark(int index)
{
    if (index >= 0 && index < count())
        tabs_[index].captionLabel->update();
}

bool PrefsTabBar::eventFilter(QObject* watched, QEvent* event)
{
    // Only paints matter; other events (a caption's destruction among them) never ask the window.
    if (event->type() != QEvent::Paint || !hasFocus())
        return QWidget::eventFilter(watched, event);
    const int current = currentIndex();
    if (current < 0 || current >= count() || watched != tabs_[current].captionLabel)
        return QWidget::eventFilter(watched, event);
    // The caption paints itself first; the mark goes over its text.
    QLabel* label = tabs_[current].captionLabel;
    static_cast<QObject*>(label)->event(event);
    paintFocusMark(label);
    return true;
}

void PrefsTabBar::paintFocusMark(QLabel* label)
{
    // Round the text as drawn (the label may be wider than its caption), kept inside the label.
    const QRect inside = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    QRect text = label->fontMetrics().boundingRect(inside, flags, label->text());
    text = text.adjusted(-2, -1, 2, 1) & inside;
    QPainter painter(label);
    QStyleOptionFocusRect option;
    option.initFrom(label);
    // The window's keyboard cues decide, not the label's own focus.
    option.state |= QStyle::State_HasFocus;
    if (window()->testAttribute(Qt::WA_KeyboardFocusChange))
        option.state |= QStyle::State_KeyboardFocusChange;
    option.rect = text;
    option.backgroundColor = label->palette().color(label->backgroundRole());
    label->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, label);
}
