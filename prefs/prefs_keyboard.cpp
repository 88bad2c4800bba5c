// The preferences window from the keyboard: the row of tabs as one control, the keys that switch
// tabs from anywhere in the window, Return on a button, Escape as Close, and the popup menu by the
// Menu key or Shift+F10.
#include "prefs/preferences_dialog.h"

#include "prefs/accessible_names.h"
#include "prefs/link_label.h"
#include "prefs/prefs_menu.h"
#include "prefs/prefs_tab_bar.h"
#include "prefs/tab_order.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace {

// Keys that switch tabs wherever the focus is, wrapping round the ends. (Ctrl+Shift+Tab often
// arrives as Backtab; the shortcut map tries it as Tab too.)
const struct {
    QKeyCombination keys;
    int step;
} kTabKeys[] = {
    {Qt::CTRL | Qt::Key_Tab, 1},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
    {Qt::CTRL | Qt::Key_PageDown, 1},
    {Qt::CTRL | Qt::Key_PageUp, -1},
};

bool takesTabFocus(const QWidget* w, const QWidget* window)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(window) && w->isEnabled();
}

} // namespace

void PreferencesDialog::buildTabBar()
{
    int count = 0;
    const PrefsTab* kinds = prefsTabs(&count);
    QList<PrefsTabBar::Tab> row;
    for (int i = 0; i < count; ++i) {
        auto* button = findChild<QFrame*>(QLatin1String(kinds[i].button));
        const QString caption = QString::fromUtf8(kinds[i].caption);
        auto* label = button->findChild<QLabel*>(QLatin1String(kinds[i].captionLabel));
        row << PrefsTabBar::Tab{button, label, caption};
        button->setAccessibleName(caption);
        for (const char* picture : {kinds[i].icon, kinds[i].iconClicked})
            button->findChild<QWidget*>(QLatin1String(picture))->setAccessibleName(caption);
    }
    // Built before the panels' controls, so that it comes first when Tab goes round the window.
    tabBar = new PrefsTabBar(
        this, row, [this] { return shownTab(); }, [this](int index) { selectTab(index); });
}

void PreferencesDialog::buildKeyboardAccess()
{
    for (const auto& k : kTabKeys) {
        auto* shortcut = new QShortcut(QKeySequence(k.keys), this);
        // One switch per press: holding the keys does not race through the tabs.
        shortcut->setAutoRepeat(false);
        const int step = k.step;
        connect(shortcut, &QShortcut::activated, this, [this, step] {
            setAttribute(Qt::WA_KeyboardFocusChange);
            tabBar->step(step, true);
        });
    }

    if (auto* link = qobject_cast<PrefsLinkLabel*>(lblGitHub))
        connect(link, &PrefsLinkLabel::activated, this, [this] { openSourcePage(); });
    // A read-only text: Tab leaves it rather than typing into it.
    txtAboutText->setTabChangesFocus(true);

    applyPrefsAccessibleNames(this);
    applyPrefsTabOrder(this);
}

int PreferencesDialog::shownTab() const
{
    for (int i = 0; i < kPrefsTabCount; ++i)
        if (!tabs[i].panel->isHidden())
            return i;
    return -1;
}

void PreferencesDialog::selectTab(int index)
{
    if (index < 0 || index >= kPrefsTabCount)
        return;
    // The switch hides the panel and the buttons for a moment; the focus stays put meanwhile and
    // is placed once, afterwards, so a screen reader hears one move rather than several.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != this)
        focus = nullptr;
    const TabControls& t = tabs[index];
    switchingTab_ = true;
    showTab(t.tab->page, t.icon, t.iconClicked, t.panel, t.button);
    switchingTab_ = false;
    if (!focus || focus->isVisibleTo(this))
        return;
    // The focus was on the panel that went (or on a button only that panel shows): it goes into
    // the new panel, where it was last, else to its first control, else to the row of tabs.
    QWidget* target = t.panel->focusWidget();
    if (!target || !t.panel->isAncestorOf(target) || !takesTabFocus(target, this)) {
        target = nullptr;
        for (QWidget* w = tabBar->nextInFocusChain(); w && w != tabBar; w = w->nextInFocusChain()) {
            if (t.panel->isAncestorOf(w) && takesTabFocus(w, this)) {
                target = w;
                break;
            }
        }
    }
    (target ? target : static_cast<QWidget*>(tabBar))->setFocus(Qt::OtherFocusReason);
}

bool PreferencesDialog::focusNextPrevChild(bool next)
{
    if (switchingTab_)
        return true;
    return QWidget::focusNextPrevChild(next);
}

QPoint PreferencesDialog::keyboardMenuPosition() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (focus == tabBar)
        return tabBar->globalRect(tabBar->currentIndex()).center();
    if (focus && focus->window() == this)
        return focus->mapToGlobal(focus->rect().center());
    return mapToGlobal(rect().center());
}

void PreferencesDialog::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (modifiers == Qt::NoModifier && key == Qt::Key_Escape) {
        cancel();
        return;
    }
    if (modifiers == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (button && button->window() == this && button->isEnabled() && button->isVisible()) {
            button->click();
            return;
        }
    }
    if (modifiers == Qt::ShiftModifier && key == Qt::Key_F10) {
        // As the Menu key does: the focused control's own menu if it has one, else the window's.
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != this)
            target = this;
        const QPoint global = keyboardMenuPosition();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, target->mapFromGlobal(global), global, event->modifiers());
        QApplication::sendEvent(target, &menu);
        return;
    }
    QWidget::keyPressEvent(event);
}

void PreferencesDialog::contextMenuEvent(QContextMenuEvent* event)
{
    // A right-click opens the popup menu where the mouse handlers say; the Menu key and
    // Shift+F10 open it from any control that has no menu of its own.
    if (event->reason() == QContextMenuEvent::Mouse) {
        QWidget::contextMenuEvent(event);
        return;
    }
    showPrefsMnuPopmenuFromKeyboard(this, keyboardMenuPosition());
}
