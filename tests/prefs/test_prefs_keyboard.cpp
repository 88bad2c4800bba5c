// The preferences window without a mouse: Tab's order on every tab, the keys that switch tabs and
// where they leave the focus, Return, Escape, the link, the popup menu by keyboard, and the row
// of tabs as assistive technology sees it.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>

#include "prefs/prefs_menu.h"
#include "prefs/prefs_tab_bar.h"
#include "prefs_world.h"

using testing::PrefsWorld;

namespace {

// One keystroke with its modifiers. The rows of keysSwitchTabs hold a list of these, so a single
// row can send several keys one after the other.
struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
using Presses = QList<Press>;

// Opens the window and waits until it is active, because QApplication::focusWidget() reports
// nothing while no window of the program is active. Returns null if the window can't be opened or
// doesn't become active in time, so callers check the result before they use it. The lines are
// settings in the form key=value, such as gaugeSize=100.
PreferencesDialog* openActive(PrefsWorld& world, QStringList lines = {})
{
    PreferencesDialog* w = world.open(std::move(lines));
    if (!w)
        return nullptr;
    w->show();
    // activateWindow() is just a request to the window system; the wait below processes events
    // until it is granted or the time runs out.
    w->activateWindow();
    return QTest::qWaitForWindowActive(w) ? w : nullptr;
}

// Looks up the focus afresh for each key, so the second key of a row goes to the control where the
// first one left the focus. If nothing has the focus, the window itself gets the key.
void press(PreferencesDialog* w, const Press& p)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : w, p.key, p.modifiers);
}

bool takesTabFocus(const QWidget* c, const QWidget* w)
{
    // The focus policy is a set of bits: StrongFocus contains TabFocus and passes, ClickFocus
    // alone doesn't. isVisibleTo(w) leaves out controls on a hidden panel.
    return (c->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && c->isVisibleTo(w) && c->isEnabled();
}

// A control a mouse user can work.
bool interactive(const QWidget* c)
{
    // Push buttons and check boxes both count as QAbstractButton. QAbstractSlider lets scroll bars
    // in as well, so the callers have to leave those out themselves. The link is admitted by its
    // object name, since no type in this list covers it.
    return qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QComboBox*>(c)
        || qobject_cast<const QLineEdit*>(c) || qobject_cast<const QAbstractSlider*>(c)
        || qobject_cast<const QPlainTextEdit*>(c) || c->objectName() == QLatin1String("lblGitHub");
}

// The shown, usable controls in reading order: rows from top to bottom (controls whose middles
// lie within a few pixels share a row), left to right within a row.
QStringList readingOrder(PreferencesDialog* w)
{
    // A control's name with the middle of its area in window coordinates, which is all the sorting
    // below needs.
    struct Item {
        QString name;
        QPoint middle;
    };
    QList<Item> items;
    // findChildren() goes through all levels and also returns the controls of hidden panels; the
    // visibility check drops those. The row of tabs is left out because the walk with Tab starts
    // and ends there and never records it.
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (c == w->tabBar || !interactive(c) || !c->isVisibleTo(w) || !c->isEnabled())
            continue;
        if (qobject_cast<QAbstractSlider*>(c) && !qobject_cast<QSlider*>(c))
            continue; // a scroll bar is part of its text box
        // Controls sit in different parents, so their own positions can't be compared; mapTo()
        // brings the middles into the window's coordinates.
        items.append({c->objectName(), c->mapTo(w, c->rect().center())});
    }
    // Sorting by height first lets the loop below form the rows in one pass.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.middle.y() < b.middle.y(); });
    QList<QList<Item>> rows;
    for (const Item& item : items) {
        // The distance is measured from the first control of the row, not from the previous one,
        // so small steps can't add up. With middles at 100, 105 and 108, the second joins the
        // first (5 apart), while the third starts a new row (8 apart).
        if (rows.isEmpty() || item.middle.y() - rows.last().first().middle.y() > 6)
            rows.append(QList<Item>());
        rows.last().append(item);
    }
    QStringList names;
    for (QList<Item>& row : rows) {
        // Within a row the controls are still ordered by height, so one at x 200 and y 100 would
        // come before one at x 10 and y 102. Sorting by x puts them left to right.
        std::sort(row.begin(), row.end(), [](const Item& a, const Item& b) { return a.middle.x() < b.middle.x(); });
        for (const Item& item : row)
            names << item.name;
    }
    return names;
}

// Gives a visible word when nothing has the focus, so that a failed comparison tells this apart
// from a focused widget without a name.
QString focusName()
{
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("<none>");
}

} // namespace

// Qt Test runs the private slots; a slot whose name ends in _data fills the table for the test of
// the same name, which then runs once for each row. The tests build their own PrefsWorld, so no
// row depends on the settings another one saved.
class TestPrefsKeyboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setTimerSpeedUp(1); }
    // Qt Test calls init() before each row, whereas initTestCase() runs once before the first
    // test.
    void init() { testing::failOnUnexpectedWarnings(); }

    // Tab visits every control a mouse can use, in reading order, from the row of tabs round to it.
    void tabFollowsReadingOrder_data()
    {
        // One row for each tab with debug=0. Tab 5 gets a second row with debug=1, so its order is
        // checked under both settings.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("debug");
        for (int i = 0; i < kPrefsTabCount; ++i)
            QTest::newRow(prefsTabs(nullptr)[i].panel) << i << "0";
        QTest::newRow("development, editor enabled") << 5 << "1";
    }
    void tabFollowsReadingOrder()
    {
        // Presses Tab from the row of tabs until the focus is back there, noting each control on
        // the way, then compares the list with the order computed from the controls' positions.
        // The expected order isn't written down anywhere, so moving a control changes what this
        // test demands.
        QFETCH(int, tab);
        QFETCH(QString, debug);
        PrefsWorld world;
        PreferencesDialog* w = openActive(world, {QStringLiteral("debug=") + debug});
        QVERIFY(w);
        w->tabBar->activate(tab);
        QCOMPARE(w->shownTab(), tab);
        // Starting on the row of tabs makes the first recorded name the control that follows it.
        w->tabBar->setFocus(Qt::TabFocusReason);

        QStringList visited;
        // The limit ends the walk if Tab gets caught in a control or a circle that doesn't include
        // the row of tabs. The check after the loop then fails, as the focus is somewhere else.
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == w->tabBar)
                break;
            visited << focusName();
        }
        QCOMPARE(QApplication::focusWidget(), w->tabBar);
        QCOMPARE(visited, readingOrder(w));
        // Scroll bars pass interactive() but aren't meant to be Tab stops, so they are skipped
        // here as in readingOrder(). The message names the control that fails.
        for (QWidget* c : w->findChildren<QWidget*>())
            if (interactive(c) && c->isVisibleTo(w) && c->isEnabled() && !qobject_cast<QScrollBar*>(c))
                QVERIFY2(takesTabFocus(c, w), qPrintable(c->objectName()));

        // Shift+Tab walks the same way back.
        QStringList back;
        for (int i = 0; i < 60; ++i) {
            // Qt reports Shift+Tab as the key Backtab with the Shift modifier, so that is what
            // gets sent.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            if (QApplication::focusWidget() == w->tabBar)
                break;
            // Going back meets the controls last to first: C, B, A. Prepending each turns this
            // into A, B, C, which can be compared with the way forward.
            back.prepend(focusName());
        }
        // This also catches a walk back that never reaches the row of tabs: it would record 60
        // names, while the way forward can hold at most 59, having ended before its limit.
        QCOMPARE(back, visited);
    }

    // Keys switch tabs as a click does (the panel, the border, lastSelectedTab in the file), and
    // leave the focus where the user can go on.
    void keysSwitchTabs_data()
    {
        // Tabs are given by index at the start and by their text in the settings file at the end.
        // The rows below use 0 general, 1 config, 2 fonts, 3 sounds, 4 position, 6 window and 7
        // about; tab 5 is the development one.
        QTest::addColumn<int>("startTab");
        QTest::addColumn<QString>("startFocus");
        QTest::addColumn<Presses>("presses");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("focus");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // The arrow keys stop at either end, whereas the Ctrl combinations further down wrap
        // round: Left on tab 0 stays there, Ctrl+Shift+Tab goes from 0 to 7.
        QTest::newRow("Right") << 0 << "prefsTabBar" << Presses{{Qt::Key_Right, none}} << "config"
                               << "prefsTabBar";
        QTest::newRow("Left stops at the first") << 0 << "prefsTabBar" << Presses{{Qt::Key_Left, none}} << "general"
                                                 << "prefsTabBar";
        QTest::newRow("End") << 1 << "prefsTabBar" << Presses{{Qt::Key_End, none}} << "about"
                             << "prefsTabBar";
        QTest::newRow("Right stops at the last") << 7 << "prefsTabBar" << Presses{{Qt::Key_Right, none}} << "about"
                                                 << "prefsTabBar";
        QTest::newRow("Home") << 6 << "prefsTabBar" << Presses{{Qt::Key_Home, none}} << "general"
                              << "prefsTabBar";
        // The focused check box disappears with its panel, so the focus has to move to a control
        // on the new panel.
        QTest::newRow("Ctrl+Tab from a check box goes into the next panel")
            << 0 << "chkGenStartup" << Presses{{Qt::Key_Tab, ctrl}} << "config"
            << "sliGaugeSize";
        QTest::newRow("Ctrl+Shift+Tab wraps to the last")
            << 0 << "prefsTabBar" << Presses{{Qt::Key_Backtab, ctrlShift}} << "about"
            << "prefsTabBar";
        // Shift+Tab may also arrive as the plain Tab key with Shift held. Both forms must step
        // back, here from tab 2 to tab 1.
        QTest::newRow("Ctrl+Shift+Tab as Tab with Shift")
            << 2 << "prefsTabBar" << Presses{{Qt::Key_Tab, ctrlShift}} << "config"
            << "prefsTabBar";
        QTest::newRow("Ctrl+Tab wraps to the first")
            << 7 << "chkEnableResizing" << Presses{{Qt::Key_Tab, ctrl}} << "general"
            << "chkGenStartup";
        // A slider uses Page Down to change its own value. The window must get the key first,
        // which the check on the value 100 at the end of the test confirms.
        QTest::newRow("Ctrl+PgDn on a slider switches, the slider stays")
            << 1 << "sliGaugeSize" << Presses{{Qt::Key_PageDown, ctrl}} << "fonts"
            << "txtPrefsFont";
        // Save is visible on whichever tab is shown, so there is no reason to take the focus away
        // from it.
        QTest::newRow("Ctrl+PgUp keeps the focus on Save")
            << 3 << "btnSave" << Presses{{Qt::Key_PageUp, ctrl}} << "fonts"
            << "btnSave";
        // Goes from tab 4 to 5 and back. The focus must return to the very control it left, not
        // just to somewhere on the panel.
        QTest::newRow("back to a panel, back to its control")
            << 4 << "chkPreventDragging" << Presses{{Qt::Key_Tab, ctrl}, {Qt::Key_Backtab, ctrlShift}} << "position"
            << "chkPreventDragging";
        QTest::newRow("a text box keeps Ctrl+PgDn for the window")
            << 5 << "txtDblClickCommand" << Presses{{Qt::Key_PageDown, ctrl}} << "window"
            << "cmbWindowLevel";
    }
    void keysSwitchTabs()
    {
        QFETCH(int, startTab);
        QFETCH(QString, startFocus);
        QFETCH(Presses, presses);
        QFETCH(QString, tab);
        QFETCH(QString, focus);
        PrefsWorld world;
        // A known slider value, so that the end of the test can tell whether a key moved the
        // slider.
        PreferencesDialog* w = openActive(world, {QStringLiteral("gaugeSize=100")});
        QVERIFY(w);
        // The tab has to be switched first, because a control on a hidden panel can't take the
        // focus.
        w->tabBar->activate(startTab);
        auto* start = w->findChild<QWidget*>(startFocus);
        QVERIFY(start);
        start->setFocus(Qt::TabFocusReason);
        // Without this check a row could start from the wrong control and still pass.
        QCOMPARE(focusName(), startFocus);

        for (const Press& p : presses)
            press(w, p);

        const int index = w->shownTab();
        // Guards the array access below against a negative index.
        QVERIFY(index >= 0);
        QCOMPARE(settingtext::fromPrefsPage(w->tabs[index].tab->page), tab);
        QCOMPARE(w->tabBar->currentIndex(), index);
        QCOMPARE(world.env.fileValue(QStringLiteral("lastSelectedTab")), tab);
        for (int i = 0; i < kPrefsTabCount; ++i) {
            // Checks all tabs, not just the new one, so a panel or border left over from the
            // previous tab is noticed.
            QCOMPARE(w->tabs[i].panel->isVisible(), i == index);
            QCOMPARE(w->tabs[i].button->frameShape(), i == index ? QFrame::Box : QFrame::NoFrame);
        }
        QCOMPARE(focusName(), focus);
        QCOMPARE(w->sliGaugeSize->value(), 100);
        QVERIFY(w->btnSave->isVisible() && w->btnCancel->isVisible() && w->btnHelp->isVisible());
    }

    // A keyboard switch is a click: the window's height for the tab and the note under the panels
    // come out the same.
    void keyboardSwitchEqualsClick()
    {
        // One widget at a time: the first world ends before the second starts its own.
        int clickedHeight = 0;
        // These results are kept outside the block because they must outlive the first window.
        bool clickedNote = false;
        bool clickedBox = false;
        {
            PrefsWorld clicked;
            PreferencesDialog* a = openActive(clicked);
            QVERIFY(a);
            const TabControls& about = a->tabs[kPrefsTabCount - 1];
            // The press goes to one picture and the release to the other, iconClicked, so the
            // click is made of two separate events.
            QTest::mousePress(about.icon, Qt::LeftButton);
            QTest::mouseRelease(about.iconClicked, Qt::LeftButton);
            clickedHeight = a->prefsStoredHeight;
            clickedNote = a->lblAsterix->isVisible();
            clickedBox = a->chkEnableResizing->isVisible();
            QCOMPARE(a->shownTab(), kPrefsTabCount - 1);
            a->unload();
            // Deferred deletions normally wait for the event loop, which isn't running between
            // these statements. Sending them by hand carries them out before the next world
            // starts.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }

        PrefsWorld typed;
        PreferencesDialog* b = openActive(typed);
        QVERIFY(b);
        b->tabBar->setFocus(Qt::TabFocusReason);
        // End leads to the last tab, the same one the mouse chose above.
        QTest::keyClick(b->tabBar, Qt::Key_End);
        QCOMPARE(b->shownTab(), kPrefsTabCount - 1);
        QCOMPARE(b->prefsStoredHeight, clickedHeight);
        QCOMPARE(b->lblAsterix->isVisible(), clickedNote);
        QCOMPARE(b->chkEnableResizing->isVisible(), clickedBox);
        QCOMPARE(typed.env.fileValue(QStringLiteral("lastSelectedTab")), QStringLiteral("about"));
    }

    // While the row of tabs has the focus, the shown tab's caption carries the focus mark; its
    // picture and the other captions look as they do for the mouse.
    void focusMarkOnTheShownCaption()
    {
        PrefsWorld world;
        PreferencesDialog* w = openActive(world);
        QVERIFY(w);
        // Finds a tab's caption label by the object name stored in the tab's description.
        auto caption = [w](int i) {
            return w->tabs[i].button->findChild<QLabel*>(QLatin1String(w->tabs[i].tab->captionLabel));
        };
        // With the focus on Save, the pictures taken next show the captions without the mark.
        w->btnSave->setFocus(Qt::TabFocusReason);
        const QImage plainShown = caption(2)->grab().toImage();
        const QImage plainOther = caption(3)->grab().toImage();
        const QImage plainIcon = w->tabs[2].icon->grab().toImage();
        w->tabBar->activate(2);
        w->tabBar->setFocus(Qt::TabFocusReason);
        // Right and Left go from tab 2 to 3 and back to 2. Caption 3 has thus been the shown one
        // for a moment, and the comparison below proves that no mark stayed on it.
        QTest::keyClick(w->tabBar, Qt::Key_Right);
        QTest::keyClick(w->tabBar, Qt::Key_Left);
        QCOMPARE(w->shownTab(), 2);

        QVERIFY(caption(2)->grab().toImage() != plainShown);
        QCOMPARE(caption(3)->grab().toImage(), plainOther);
        QCOMPARE(w->tabs[2].icon->grab().toImage(), plainIcon);
        // Once the focus leaves the row, the caption must look as before, although its tab is
        // still shown.
        w->btnSave->setFocus(Qt::TabFocusReason);
        QCOMPARE(caption(2)->grab().toImage(), plainShown);
    }

    // Return presses the focused button and nothing else; Escape is Close; the access keys of the
    // buttons work from any control; the link opens on Return and Space as on a double-click.
    void returnEscapeAndTheLink_data()
    {
        // The effect is "closed", "saved", "nothing" or the full text of the expected message with
        // "message:" in front. The key and modifiers are stored as plain integers and converted
        // back when sent.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("effect");
        QTest::addColumn<int>("modifiers");
        const QString debugMessage = QStringLiteral("message:The debug mode is not yet enabled.");
        const QString linkQuestion =
            QStringLiteral("message:This option opens a browser window and take you straight to Github. Proceed?");
        QTest::newRow("Return on a button") << 7 << "btnAboutDebugInfo" << int(Qt::Key_Return) << debugMessage << 0;
        QTest::newRow("Enter on a button") << 7 << "btnAboutDebugInfo" << int(Qt::Key_Enter) << debugMessage << 0;
        QTest::newRow("Return on Save") << 0 << "btnSave" << int(Qt::Key_Return) << "saved" << 0;
        QTest::newRow("Return on Close") << 0 << "btnCancel" << int(Qt::Key_Return) << "closed" << 0;
        QTest::newRow("Escape on a check box") << 0 << "chkGenStartup" << int(Qt::Key_Escape) << "closed" << 0;
        QTest::newRow("Escape in a text box") << 5 << "txtDblClickCommand" << int(Qt::Key_Escape) << "closed" << 0;
        QTest::newRow("Escape on a slider") << 6 << "sliOpacity" << int(Qt::Key_Escape) << "closed" << 0;
        QTest::newRow("Return on the link") << 5 << "lblGitHub" << int(Qt::Key_Return) << linkQuestion << 0;
        QTest::newRow("Space on the link") << 5 << "lblGitHub" << int(Qt::Key_Space) << linkQuestion << 0;
        // A check box must not toggle on Return; the test compares its state before and after the
        // key.
        QTest::newRow("Return on a check box") << 0 << "chkGenStartup" << int(Qt::Key_Return) << "nothing" << 0;
        QTest::newRow("Return in a text box") << 5 << "txtDblClickCommand" << int(Qt::Key_Return) << "nothing" << 0;
        QTest::newRow("Return on the row of tabs") << 0 << "prefsTabBar" << int(Qt::Key_Return) << "nothing" << 0;
        const int alt = int(Qt::AltModifier);
        QTest::newRow("Alt+S saves from a check box") << 0 << "chkGenStartup" << int(Qt::Key_S) << "saved" << alt;
        QTest::newRow("Alt+C closes from a text box") << 5 << "txtDblClickCommand" << int(Qt::Key_C) << "closed" << alt;
        // The letter reaches the debug info button on tab 7 without the focus being there, so the
        // message is the same as in the first row.
        QTest::newRow("Alt+I from the row of tabs") << 7 << "prefsTabBar" << int(Qt::Key_I) << debugMessage << alt;
    }
    void returnEscapeAndTheLink()
    {
        QFETCH(int, tab);
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(QString, effect);
        QFETCH(int, modifiers);
        PrefsWorld world;
        PreferencesDialog* w = openActive(world);
        QVERIFY(w);
        // Closing may delete the window, which would leave w dangling. The QPointer becomes null
        // in that case, so it is asked before w is used again.
        QPointer<PreferencesDialog> guard(w);
        w->tabBar->activate(tab);
        auto* target = w->findChild<QWidget*>(control);
        QVERIFY(target);
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(focusName(), control);
        const bool checked = w->chkGenStartup->isChecked();
        // Drops whatever was recorded while opening the window and switching tabs, so the messages
        // counted below come from the key.
        world.env.dialogs->messages.clear();

        // The Enter key of the number pad comes with KeypadModifier; for that key the modifiers
        // column is not used.
        QTest::keyClick(target, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::KeyboardModifiers(modifiers));
        if (modifiers != 0) {
            // An access key shows the button pressed and clicks it a moment later.
            QTRY_VERIFY(!guard || guard->isUnloaded() || !world.env.dialogs->messages.isEmpty()
                        || !world.env.fileValue(QStringLiteral("gaugeSize")).isNull());
        }

        QStringList messages;
        for (const testing::RecordedMessage& m : world.env.dialogs->messages)
            messages << QStringLiteral("message:") + m.text;
        // This case returns early because the checks after it read from w, which may no longer
        // exist.
        if (effect == QLatin1String("closed")) {
            QVERIFY(!guard || guard->isUnloaded());
            QVERIFY(messages.isEmpty());
            return;
        }
        QVERIFY(guard && !guard->isUnloaded());
        QCOMPARE(w->chkGenStartup->isChecked(), checked);
        if (effect == QLatin1String("saved")) {
            // No gaugeSize was given when the window was opened, so 25 is the value that a save
            // writes without any change by the user. Save also has to be disabled afterwards.
            QCOMPARE(world.env.fileValue(QStringLiteral("gaugeSize")), QStringLiteral("25"));
            QVERIFY(!w->btnSave->isEnabled());
            QVERIFY(messages.isEmpty());
        } else if (effect == QLatin1String("nothing")) {
            QVERIFY(messages.isEmpty());
            QVERIFY(world.env.fileValue(QStringLiteral("gaugeSize")).isNull());
        } else {
            QCOMPARE(messages, QStringList{effect});
        }
    }

    // Shift+F10 (and the Menu key's event) open the window's popup menu with its first item
    // chosen, from a control without a menu of its own and from the about text.
    void popupMenuFromTheKeyboard_data()
    {
        // The last column chooses between a real Shift+F10 keystroke and a context menu event as
        // the Menu key produces it.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("menuKeyEvent");
        QTest::newRow("Shift+F10 on a check box") << 0 << "chkGenStartup" << false;
        QTest::newRow("Shift+F10 on the row of tabs") << 0 << "prefsTabBar" << false;
        QTest::newRow("Shift+F10 in the about text") << 7 << "txtAboutText" << false;
        QTest::newRow("Menu key on a slider") << 1 << "sliGaugeSize" << true;
        QTest::newRow("Menu key in the about text") << 7 << "txtAboutText" << true;
    }
    void popupMenuFromTheKeyboard()
    {
        QFETCH(int, tab);
        QFETCH(QString, control);
        QFETCH(bool, menuKeyEvent);
        PrefsWorld world;
        PreferencesDialog* w = openActive(world);
        QVERIFY(w);
        w->tabBar->activate(tab);
        auto* target = w->findChild<QWidget*>(control);
        QVERIFY(target);
        target->setFocus(Qt::TabFocusReason);
        QMenu* menu = prefsMnuPopmenu(w);
        QVERIFY(!menu->isVisible());

        if (menuKeyEvent) {
            // The reason Keyboard marks the event as not coming from the mouse. It carries the
            // same point twice, relative to the control and on the screen.
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1), target->mapToGlobal(QPoint(1, 1)));
            QApplication::sendEvent(target, &event);
        } else {
            QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
        }
        // The menu may appear after the event has been handled, so this polls instead of checking
        // once.
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction(), menu->actions().first());
        // An open popup menu takes the keyboard and mouse input, so it is closed before the row
        // ends.
        menu->close();
    }

    // Assistive technology sees one list of page tabs named by their captions, the chosen one
    // selected, each pressable; the tab pictures themselves are left out of the window.
    void tabRowIsAListOfPageTabs()
    {
        PrefsWorld world;
        PreferencesDialog* w = openActive(world);
        QVERIFY(w);
        // The row of tabs comes first: it has the focus when the window opens.
        QCOMPARE(QApplication::focusWidget(), w->tabBar);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w);
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->child(0)->object(), w->tabBar);
        for (int i = 0; i < window->childCount(); ++i) {
            QObject* o = window->child(i)->object();
            // Going from index to child and back must give the same index, or a screen reader
            // would lose its place among the children.
            QCOMPARE(window->indexOfChild(window->child(i)), i);
            for (const TabControls& t : w->tabs)
                QVERIFY(o != t.button);
        }

        QAccessibleInterface* list = window->child(0);
        QCOMPARE(list->role(), QAccessible::PageTabList);
        QCOMPARE(list->childCount(), kPrefsTabCount);
        for (int i = 0; i < kPrefsTabCount; ++i) {
            QAccessibleInterface* tab = list->child(i);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), QString::fromUtf8(prefsTabs(nullptr)[i].caption));
            QCOMPARE(tab->parent(), list);
            QCOMPARE(list->indexOfChild(tab), i);
            QCOMPARE(tab->state().selected, i == 0);
            // Accessible rectangles are in screen coordinates, hence the mapping of the button's
            // corner.
            QCOMPARE(tab->rect(), QRect(w->tabs[i].button->mapToGlobal(QPoint(0, 0)), w->tabs[i].button->size()));
        }

        // Presses tab 3 through the accessibility interface alone. It must have the same effect as
        // a key or click, including the entry in the settings file.
        QAccessibleInterface* sounds = list->child(3);
        QVERIFY(sounds->actionInterface());
        sounds->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(w->shownTab(), 3);
        QCOMPARE(world.env.fileValue(QStringLiteral("lastSelectedTab")), QStringLiteral("sounds"));
        QVERIFY(sounds->state().selected);
        QVERIFY(!list->child(0)->state().selected);
        // A tab counts as focused when it is the chosen one and the row has the focus. The same
        // object is asked again after each change, so its answers must follow the current state:
        // focused, not focused with Save, then focused again.
        QVERIFY(sounds->state().focused);
        w->btnSave->setFocus(Qt::TabFocusReason);
        QVERIFY(!sounds->state().focused);
        QCOMPARE(list->focusChild(), nullptr);
        w->tabBar->setFocus(Qt::TabFocusReason);
        QVERIFY(sounds->state().focused);
        QCOMPARE(list->focusChild(), sounds);
    }
};

QTEST_MAIN(TestPrefsKeyboard)
#include "test_prefs_keyboard.moc"
