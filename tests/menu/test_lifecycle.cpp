// Keys on the widget form, reload and quit: the Shift rule, F5, the teardown order, what a reload
// keeps and forgets, and that reloads leave nothing behind.
#include "app/lifecycle.h"
#include "app/startup.h"
#include "base/screen_model.h"
#include "menu/help_window.h"
#include "menu/menu_commands.h"
#include "menu/menu_window.h"
#include "menu/menu_windows.h"
#include "placement/hide_clock.h"
#include "placement/timers.h"
#include "prefs/prefs_window.h"
#include "settings/settings.h"
#include "support/test_support.h"
#include "widget/about_panel.h"
#include "widget/planet_widget.h"
#include "widget/widget_form.h"
#include "widget/widget_forms.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

namespace {

// Objects given to deleteLater() are destroyed when their DeferredDelete event is delivered. This
// delivers those events for every object at once, so a test can first see an old window outlive
// its handler and then, after this call, see it gone.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The observers set by the tests capture locals declared after this object, and those are gone
// when it is destroyed. The destructor body runs before env is destroyed, so clearing the observer
// there keeps a later teardown from calling into dead variables.
struct Started {
    testing::Environment env;
    explicit Started(const QStringList& settings = {})
    {
        // The file must be written before startWidget(), which takes its settings from it. The
        // caller's lines come after firstTimeRun.
        env.writeSettings(QStringList{QStringLiteral("firstTimeRun=false")} + settings);
        testing::startWidget();
        env.dialogs->messages.clear(); // pictures the build tree may lack are not this test's concern
    }
    ~Started() { setTeardownObserver({}); }
};

// A form that has been unloaded can still be reachable until its deferred deletion, so a non-null
// pointer alone does not mean that it is loaded.
bool formLoaded(WidgetForm* form) { return form && !form->unloaded(); }

// Which windows are still loaded: Prefs, Help, Timer form, Menu form, About form, planet Form.
QString loadedWindows()
{
    // The letters are appended in the order in which the teardown takes the windows, so with
    // everything loaded the result is "PHTMAF" and each teardown step strips the front letter.
    QString s;
    if (preferencesLoaded())
        s += QLatin1Char('P');
    if (helpWindowLoaded())
        s += QLatin1Char('H');
    if (widgetTimersLoaded())
        s += QLatin1Char('T');
    if (menuWindowLoaded())
        s += QLatin1Char('M');
    if (formLoaded(planetForms()->aboutForm()))
        s += QLatin1Char('A');
    if (formLoaded(planetForms()->planetForm()))
        s += QLatin1Char('F');
    return s;
}

int visiblePlanetForms()
{
    // The form width of 1200 tells the planet form from the other widget forms. Unloaded forms
    // still waiting for deletion are top-level widgets too, and they drop out because they are not
    // visible.
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<WidgetForm*>(w); form && form->isVisible() && form->formSize().width() == 1200)
            ++n;
    return n;
}

} // namespace

class TestLifecycle : public QObject {
    Q_OBJECT
private slots:
    void handleKeyPress_data();
    void handleKeyPress();
    void f5OnTheFormReloadsInsideItsHandler();
    void reloadItemReloadsInsideItsHandler();
    void reloadStartsAfresh();
    void twoReloadsInARow();
    void hundredReloadsLeaveNothingBehind();
    void teardownOrder();
    void eachProgramHoldsItsOwnWindows();
    void quitWritesPositionThenEnds_data();
    void quitWritesPositionThenEnds();
    void quitWithPrefsOpenWritesItsPlaceAfterTheWidgets();
};

void TestLifecycle::handleKeyPress_data()
{
    // The key travels as an int, and the rows cast each Qt::Key because the test data must match
    // the column's type exactly.
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<bool>("reloads");

    QTest::newRow("plain key") << int(Qt::Key_A) << false;
    QTest::newRow("Shift key") << int(Qt::Key_Shift) << false;
    QTest::newRow("Ctrl key") << int(Qt::Key_Control) << false;
    QTest::newRow("Alt key") << int(Qt::Key_Alt) << false;
    QTest::newRow("F4") << int(Qt::Key_F4) << false;
    QTest::newRow("F6") << int(Qt::Key_F6) << false;
    QTest::newRow("F5") << int(Qt::Key_F5) << true;
}

// The member function hides the free function of the same name, so the call below needs its
// leading "::". The old form is still read after the reload, which works because its deletion
// waits for the event loop.
void TestLifecycle::handleKeyPress()
{
    QFETCH(int, keyCode);
    QFETCH(bool, reloads);

    Started widget;
    WidgetForm* before = planetForms()->planetForm();
    ::handleKeyPress(keyCode);
    QCOMPARE(planetForms()->planetForm() != before, reloads);
    QCOMPARE(before->unloaded(), reloads);
}

void TestLifecycle::f5OnTheFormReloadsInsideItsHandler()
{
    Started widget;
    // A QPointer turns null when its object is destroyed, which lets the same variable show both
    // that the form survived its handler and that it went afterwards.
    QPointer<WidgetForm> old = planetForms()->planetForm();
    // Press and release reach the old form; it must outlive its own handler.
    QTest::keyClick(old.data(), Qt::Key_F5);
    QVERIFY(old && old->unloaded());
    QVERIFY(formLoaded(planetForms()->planetForm()));
    QVERIFY(planetForms()->planetForm()->isVisible());
    settle();
    QVERIFY(!old);
    QCOMPARE(visiblePlanetForms(), 1);
    QVERIFY(widget.env.dialogs->messages.isEmpty());

    // F5 held down: the window system repeats the press on whichever form has the keyboard. One
    // press is one reload, so the repeats change nothing.
    QPointer<WidgetForm> reloaded = planetForms()->planetForm();
    for (int i = 0; i < 5; ++i) {
        // The last argument marks the press as an auto-repeat, which is what separates a held key
        // from a new press. sendEvent() delivers at once, so the comparison after the loop already
        // sees any effect.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(reloaded.data(), &repeat);
    }
    QCOMPARE(planetForms()->planetForm(), reloaded.data());
    QVERIFY(!reloaded->unloaded());
}

void TestLifecycle::reloadItemReloadsInsideItsHandler()
{
    Started widget;
    QPointer<MenuWindow> oldMenu = menuWindow();
    QPointer<WidgetForm> oldPlanet = planetForms()->planetForm();
    // trigger() returns after the reload has run, so the menu window is replaced while its own
    // action is still being handled.
    oldMenu->item("menuRestart")->trigger();
    // Compared before settle() on purpose: the old window still occupies its address, so a
    // different pointer proves that a new one was made.
    QVERIFY(menuWindow() != oldMenu.data());
    QVERIFY(planetForms()->planetForm() != oldPlanet.data());
    settle();
    QVERIFY(!oldMenu && !oldPlanet);
    QCOMPARE(visiblePlanetForms(), 1);
}

void TestLifecycle::reloadStartsAfresh()
{
    Started widget({QStringLiteral("gaugeSize=50"), QStringLiteral("opacity=100")});
    // A hidden widget with its reveal count running, the about panel and the help window open.
    planetWidget()->setHidden(true);
    widgetTimers()->revealWidgetTimer->start();
    hideClock().revealCount = 7;
    // Hidden is set both in memory and in the file written below, yet the reloaded widget must
    // come up shown with the value back at "0".
    widgetSettings().widgetHidden = QStringLiteral("1");
    aboutClickEvent();
    QVERIFY(planetForms()->aboutForm()->isVisible());
    showHelpWindow();
    QVERIFY(helpWindow()->isVisible());
    // Set in memory and absent from the file written below, so finding it after the reload shows
    // that it was carried over and not read again.
    widgetSettings().unhide = QStringLiteral("true");
    // The file changed meanwhile, the widget was locked elsewhere.
    widget.env.writeSettings({QStringLiteral("firstTimeRun=false"), QStringLiteral("gaugeSize=80"),
                              QStringLiteral("opacity=100"), QStringLiteral("widgetHidden=1"),
                              QStringLiteral("preventDragging=1")});

    QPointer<PlanetWidget> oldWidget = planetWidget();
    QPointer<QObject> oldTimer = widgetTimers();
    QPointer<QObject> oldHelp = helpWindow();
    // What the window manager said of its frame is a fact of the desktop and outlasts the reload.
    screenModel().lastWindowFrame = QMargins(3, 27, 3, 3);
    reloadWidget();

    QVERIFY(planetWidget() && planetWidget() != oldWidget);
    QVERIFY(!planetWidget()->Hidden());
    QCOMPARE(planetWidget()->opacity(), 1.0);
    // The zoom is gaugeSize / 100: 80 in the rewritten file gives 0.8, where the value from the
    // start would have given 0.5.
    QCOMPARE(planetWidget()->Zoom(), 0.8);
    QVERIFY(planetWidget()->Locked());
    QVERIFY(menuWindow()->isChecked("mnuLockWidget"));
    QCOMPARE(widgetSettings().widgetHidden, QStringLiteral("0"));
    QVERIFY(planetForms()->planetForm()->isVisible());
    QVERIFY(!widgetTimers()->revealWidgetTimer->isActive());
    QCOMPARE(hideClock().revealCount, 0);
    QVERIFY(!planetForms()->aboutForm()->isVisible());
    QVERIFY(!helpWindowLoaded());
    QCOMPARE(widgetSettings().unhide, QStringLiteral("true")); // kept in memory
    // A forgotten frame would come back as all-zero margins from value_or() and fail the
    // comparison.
    QCOMPARE(screenModel().lastWindowFrame.value_or(QMargins()), QMargins(3, 27, 3, 3));
    settle();
    QVERIFY(!oldWidget && !oldTimer && !oldHelp);
    QVERIFY(widget.env.dialogs->messages.isEmpty());
}

void TestLifecycle::twoReloadsInARow()
{
    Started widget;
    menuWindow()->item("menuRestart")->trigger();
    // The menu window is looked up again because the first reload replaced it. With no settle() in
    // between, two generations of old windows wait for deletion while the first count is taken.
    menuWindow()->item("menuRestart")->trigger();
    QCOMPARE(visiblePlanetForms(), 1);
    settle();
    QCOMPARE(visiblePlanetForms(), 1);
    QVERIFY(formLoaded(planetForms()->planetForm()));
}

void TestLifecycle::hundredReloadsLeaveNothingBehind()
{
    Started widget;
    // One reload comes before the count is taken, so the baseline and the final count both
    // describe a reloaded widget and not a freshly started one.
    reloadWidget();
    settle();
    const int widgets = QApplication::allWidgets().size();
    QList<QPointer<QObject>> earlier;
    for (int i = 0; i < 100; ++i) {
        // Taken before the reload, so each round records the three objects that are about to be
        // replaced: 300 pointers in all, and each must be null at the end.
        earlier << QPointer<QObject>(widgetTimers()) << QPointer<QObject>(planetWidget())
                << QPointer<QObject>(aboutWidget());
        if (i % 2)
            ::handleKeyPress(Qt::Key_F5);
        else
            reloadWidget();
        // Settling after every tenth round lets up to ten generations pile up, so deletion is also
        // tried with several waiting at once.
        if (i % 10 == 9)
            settle();
    }
    settle();
    QCOMPARE(QApplication::allWidgets().size(), widgets);
    for (const QPointer<QObject>& p : earlier)
        QVERIFY(!p);
    QCOMPARE(visiblePlanetForms(), 1);
}

void TestLifecycle::teardownOrder()
{
    Started widget;
    showHelpWindow();
    loadPreferencesWindowHidden();
    const QString before = loadedWindows();
    // The leading P is left out of this check. The expected strings start from the recorded text,
    // so they fit whether or not it is there.
    QVERIFY2(before.endsWith(QStringLiteral("HTMAF")), qPrintable(before));

    QStringList steps;
    QStringList loaded;
    // The observer runs inside unloadAllForms(), so each entry in loaded is a picture of the
    // windows at that very step.
    setTeardownObserver([&](const char* step) {
        steps << QString::fromLatin1(step);
        loaded << loadedWindows();
    });
    // With false the windows go but the program is not marked as ending, unlike the quit tests
    // below, where programEnding() must be true.
    unloadAllForms(false);

    QCOMPARE(steps,
             (QStringList{"aboutWidgets", "planetWidgets", "planetPrefs", "helpForm", "frmTimer", "menuForm",
                          "aboutForm", "planetForm", "references"}));
    // Each window goes at its own step and not before.
    const QHash<QString, QChar> window{{"planetPrefs", 'P'}, {"helpForm", 'H'},  {"frmTimer", 'T'},
                                       {"menuForm", 'M'},    {"aboutForm", 'A'}, {"planetForm", 'F'}};
    QString expected = before;
    for (int i = 0; i < steps.size(); ++i) {
        // A step without a window of its own yields a null QChar, which removes nothing: "PHTMAF"
        // stays whole through "planetWidgets", becomes "HTMAF" at "planetPrefs" and "TMAF" at
        // "helpForm".
        expected.remove(window.value(steps[i]));
        QCOMPARE(loaded[i], expected);
    }
    QVERIFY(!planetForms()->aboutForm() && !planetForms()->planetForm());
    QVERIFY(!programEnding());
}

// The menu and help windows and the timers belong to the program that loaded them: the program's
// end takes them down, a part used alone has none loaded, and the next program loads its own.
void TestLifecycle::eachProgramHoldsItsOwnWindows()
{
    // Declared outside the block so that they outlive the first program and can show what its end
    // destroyed.
    QPointer<QObject> menu;
    QPointer<QObject> help;
    QPointer<QObject> timers;
    QPointer<QObject> prefs;
    {
        Started widget;
        Program& program = widget.env.program;
        QVERIFY(program.menuWindows().menuWindowLoaded() && program.timers().loaded());
        QVERIFY(!program.menuWindows().helpWindowLoaded());
        showHelpWindow();
        QVERIFY(program.menuWindows().helpWindowLoaded());
        QCOMPARE(menuWindow(), program.menuWindows().menuWindow());
        QCOMPARE(helpWindow(), program.menuWindows().helpWindow());
        QCOMPARE(widgetTimers(), program.timers().timers());
        QVERIFY(preferencesLoaded());
        // Both routes must lead to the same window, and asking again must return the loaded one
        // instead of making a second.
        QCOMPARE(loadPreferencesWindowHidden(), program.preferencesWindow().loadHidden());
        prefs = loadPreferencesWindowHidden();
        menu = menuWindow();
        help = helpWindow();
        timers = widgetTimers();
    }
    settle();
    QVERIFY(!menu && !help && !timers && !prefs);
    QVERIFY(!menuWindowLoaded() && !helpWindowLoaded() && !widgetTimersLoaded() && !preferencesLoaded());

    Started next;
    QVERIFY(next.env.program.menuWindows().menuWindowLoaded() && next.env.program.timers().loaded());
    QCOMPARE(menuWindow(), next.env.program.menuWindows().menuWindow());
    QVERIFY(!helpWindowLoaded());
    QVERIFY(preferencesLoaded());
    QCOMPARE(loadPreferencesWindowHidden(), next.env.program.preferencesWindow().loadHidden());
}

void TestLifecycle::quitWritesPositionThenEnds_data()
{
    QTest::addColumn<QString>("preventDragging");
    QTest::addColumn<bool>("byWindowSystem");
    QTest::newRow("unlocked") << "0" << false;
    QTest::newRow("locked") << "1" << false;
    // Alt+F4 or the taskbar's close: the same end as the menu's Close.
    QTest::newRow("closed by the window system") << "0" << true;
    QTest::newRow("locked, closed by the window system") << "1" << true;
}

void TestLifecycle::quitWritesPositionThenEnds()
{
    QFETCH(QString, preventDragging);
    QFETCH(bool, byWindowSystem);
    Started widget({QStringLiteral("preventDragging=") + preventDragging});
    // A positive whole number and a negative fraction cover both written forms: 123 is expected as
    // " 123" in quotes with a leading space, and -45.5 bare.
    planetForms()->planetForm()->Move(123, -45.5f);
    QString fileAtTeardown;
    setTeardownObserver([&](const char*) {
        // The string is null until the first step, so just that step's view of the file is kept.
        // Later steps cannot hide a position that was written too late.
        if (fileAtTeardown.isNull())
            fileAtTeardown = widget.env.readSettingsText();
    });

    if (byWindowSystem)
        planetForms()->planetForm()->close();
    else
        menuWindow()->item("mnuQuit")->trigger();

    // Written before the teardown began, X first, as the drag writes them.
    const int x = fileAtTeardown.indexOf(QStringLiteral("\nmaximiseFormX=\" 123\"\n"));
    const int y = fileAtTeardown.indexOf(QStringLiteral("\nmaximiseFormY=-45.5\n"));
    // A missing line gives -1, so this one condition demands both lines and their order.
    QVERIFY2(x >= 0 && y > x, qPrintable(fileAtTeardown));
    QVERIFY(programEnding());
    QCOMPARE(loadedWindows(), QString());
}

void TestLifecycle::quitWithPrefsOpenWritesItsPlaceAfterTheWidgets()
{
    Started widget;
    // Showing the window makes the quit store its place as well, as formXPos and formYPos.
    makeProgramPreferencesAvailable();
    QVERIFY(preferencesShown());
    quitWidget();
    const QString text = widget.env.readSettingsText();
    const int y = text.indexOf(QStringLiteral("maximiseFormY="));
    QVERIFY(text.indexOf(QStringLiteral("maximiseFormX=")) < y);
    // The place of a key in the file stands for the order of writing: the widget's position first,
    // then that of the preferences window.
    QVERIFY(y >= 0 && y < text.indexOf(QStringLiteral("formXPos=")));
    QVERIFY(text.indexOf(QStringLiteral("formXPos=")) < text.indexOf(QStringLiteral("formYPos=")));
    QVERIFY(programEnding());
}

// All test functions share the one QApplication made here, so each has to leave no windows or
// observer behind for the next.
QTEST_MAIN(TestLifecycle)
#include "test_lifecycle.moc"
#include "widget/widget_windows.h"
