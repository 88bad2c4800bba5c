// The panels' help balloons with their gates, the about text's scroll-bar cover, the link label's
// hover colours and the window's popup menu.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QtTest>

#include "prefs/help_balloons.h"
#include "prefs/prefs_fixture.h"
#include "prefs/prefs_menu.h"
#include "prefs/prefs_world.h"
#include "prefs/tooltips.h"
#include "settings/settings.h"
#include "support/test_support.h"

namespace {

// A popup menu is a window of its own, so the search goes through the application's top-level
// widgets and not through the children of the preferences window. A menu that exists but is hidden
// is passed over, and null means that no menu is open at the moment.
QMenu* shownMenu()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
            return m;
    }
    return nullptr;
}

// Looks again after each hide, so several open menus are closed one after the other. The loop ends
// because a hidden menu no longer passes the isVisible() test in shownMenu().
void closeMenus()
{
    while (QMenu* m = shownMenu())
        m->hide();
}

} // namespace

// The tests drive the window in two ways. gates() and aClosedGateLeavesTheEarlierBalloon() call
// mouseOverControl() directly and need no window on screen; the tests with
// installPrefsHelpBalloons() show the window and send it real mouse events. The environment is
// declared before the fixture in each test, so it is destroyed after the window that works with
// it.
class TestHelpBalloons : public QObject {
    Q_OBJECT

private slots:
    void init() { testing::failOnUnexpectedWarnings(); }

    // Qt Test calls this after each test function and each data row, also when a failed check has
    // returned early. A popup left open would otherwise be found by shownMenu() in the next row.
    void cleanup() { closeMenus(); }

    // Each row names a control, the setting that gates its balloon and the expected title. An
    // outer frame and its inner frame need not share a gate: fraPosition follows enableTooltips,
    // while fraPositionInner follows enableBalloonTooltips.
    void gates_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("gate");
        QTest::addColumn<QString>("title");
        const QString T = QStringLiteral("enableTooltips");
        const QString B = QStringLiteral("enableBalloonTooltips");
        const QString position = QStringLiteral("Help on Tablet Positioning");
        QTest::newRow("fraGeneral") << "fraGeneral" << B << "Help on Essential Configuration";
        QTest::newRow("fraGeneralInner") << "fraGeneralInner" << B << "Help on Essential Configuration";
        QTest::newRow("fraConfig") << "fraConfig" << T << "Help on Configuration";
        QTest::newRow("fraConfigInner") << "fraConfigInner" << T << "Help on Configuration";
        QTest::newRow("fraPosition") << "fraPosition" << T << position;
        QTest::newRow("fraPositionInner") << "fraPositionInner" << B << position;
        QTest::newRow("fraDevelopment") << "fraDevelopment" << B << "Help on the Development Tab";
        QTest::newRow("fraDevelopmentInner") << "fraDevelopmentInner" << B << "Help on the Development Tab";
        QTest::newRow("fraFonts") << "fraFonts" << B << "Help on Setting the Fonts";
        QTest::newRow("fraFontsInner") << "fraFontsInner" << B << "Help on Setting the Fonts";
        QTest::newRow("fraSounds") << "fraSounds" << T << "Help on Configuring Sounds";
        QTest::newRow("fraSoundsInner") << "fraSoundsInner" << T << "Help on Configuring Sounds";
        // An empty title switches off the exact comparison in gates(); these rows only require
        // that the balloon has some title.
        QTest::newRow("fraWindow") << "fraWindow" << T << "";
        QTest::newRow("fraWindowInner") << "fraWindowInner" << T << "";
        QTest::newRow("fraAbout") << "fraAbout" << T << "Help on the About Tab";
        QTest::newRow("chkEnableResizing") << "chkEnableResizing" << T << "Help on Resizing";
        QTest::newRow("txtPrefsFontCurrentSize")
            << "txtPrefsFontCurrentSize" << B << "Help on Setting the Font size Dynamically";
    }

    // Each balloon follows its own setting, exactly "1", and nothing else.
    void gates()
    {
        QFETCH(QString, control);
        QFETCH(QString, gate);
        QFETCH(QString, title);
        testing::Environment env;
        testing::PrefsFixture w;
        HelpBalloon& help = HelpBalloon::of(&w);
        QWidget* owner = w.control(control.toLatin1().constData());
        QVERIFY(owner);

        // The first two pairs open one gate each, so a control that listens to the wrong setting
        // fails. The pairs with "true" and with empty text must keep both gates shut. For an
        // enableTooltips row the expected results run yes, no, no, no, yes; for an
        // enableBalloonTooltips row no, yes, no, no, yes.
        const struct {
            const char* tooltips;
            const char* balloons;
        } settings[] = {{"1", "0"}, {"0", "1"}, {"true", "true"}, {"", ""}, {"1", "1"}};
        for (const auto& s : settings) {
            // A shut gate leaves an earlier balloon standing, so the one from the previous pass
            // has to go first. Without this the null check below would find the old balloon.
            help.close();
            widgetSettings().enableTooltips = QLatin1String(s.tooltips);
            widgetSettings().enableBalloonTooltips = QLatin1String(s.balloons);
            mouseOverControl(&w, control);
            const QString& gateValue = gate == QLatin1String("enableTooltips") ? widgetSettings().enableTooltips
                                                                               : widgetSettings().enableBalloonTooltips;
            const bool expected = gateValue == QLatin1String("1");
            QCOMPARE(!help.window().isNull(), expected);
            // With the gate shut window() is null, and the checks below would go through that null
            // pointer.
            if (!expected)
                continue;
            QCOMPARE(help.window()->owner(), owner);
            if (!title.isEmpty())
                QCOMPARE(help.window()->look().title, title);
            QVERIFY(!help.window()->look().title.isEmpty());
            QCOMPARE(help.window()->look().icon, int(BalloonPopup::Information));
            QVERIFY(help.window()->look().balloon);
            QVERIFY(!help.window()->look().centred);
            QVERIFY(!help.window()->look().textColour.isValid());
            QVERIFY(!help.window()->look().backColour.isValid());
            QCOMPARE(help.window()->initialDelay(), 600);
            QCOMPARE(help.window()->displayTime(), 7500);
            // The balloon text carries its own line breaks as CR LF pairs, and no line may pass 50
            // characters: 50 is accepted, 51 fails.
            for (const QString& line : help.window()->text().split(QStringLiteral("\r\n")))
                QVERIFY(line.size() <= 50);
        }
    }

    // fraWindow hangs on enableTooltips, which is on, and fraGeneral on enableBalloonTooltips,
    // which is off. The second move must therefore neither replace nor close the balloon of the
    // first.
    void aClosedGateLeavesTheEarlierBalloon()
    {
        testing::Environment env;
        testing::PrefsFixture w;
        HelpBalloon& help = HelpBalloon::of(&w);
        widgetSettings().enableTooltips = QStringLiteral("1");
        widgetSettings().enableBalloonTooltips = QStringLiteral("0");
        mouseOverControl(&w, QStringLiteral("fraWindow"));
        // Kept to compare the pointers later: the same popup must still be there, not a second one
        // with the same look.
        QPointer<BalloonPopup> window = help.window();
        QVERIFY(window);
        mouseOverControl(&w, QStringLiteral("fraGeneral"));
        QCOMPARE(help.window().data(), window.data());
        QCOMPARE(window->owner(), w.control("fraWindow"));
    }

    // Moving over the inner Position frame is not a move over the outer one.
    void innerPositionFrameKeepsItsOwnGate()
    {
        testing::Environment env;
        testing::PrefsFixture w;
        HelpBalloon& help = HelpBalloon::of(&w);
        installPrefsHelpBalloons(&w);
        QVERIFY(w.showOnScreen());
        widgetSettings().enableTooltips = QStringLiteral("1");
        widgetSettings().enableBalloonTooltips = QStringLiteral("0");

        // Only enableTooltips is on, so the inner frame stays silent. The outer frame must not
        // answer in its place, although the pointer is also within its area.
        QTest::mouseMove(w.control("fraPositionInner"), QPoint(55, 55));
        QVERIFY(help.window().isNull());
        // This point belongs to the outer frame, beside the inner one, and the outer frame's gate
        // is open.
        QTest::mouseMove(w.control("fraPosition"), QPoint(3, 110));
        QVERIFY(help.window());
        QCOMPARE(help.window()->owner(), w.control("fraPosition"));

        // Over a control inside a panel the move is the control's, not the panel's.
        QTest::mouseMove(w.positionRow, QPoint(2, 2));
        QCOMPARE(help.window()->owner(), w.control("fraPosition"));
        // The inner Window frame has an open gate and takes the balloon over. This also shows that
        // moves still arrive, so the unchanged owner over positionRow was not just a lost event.
        QTest::mouseMove(w.control("fraWindowInner"), QPoint(55, 55));
        QCOMPARE(help.window()->owner(), w.control("fraWindowInner"));
    }

    // The cover lies over the about text's scroll bar until the mouse comes to the text or to the
    // cover itself, and returns when the mouse moves over the panel or the window's background.
    // Tooltips are off, so the cover and the link colours must work without any balloon.
    void scrollbarCoverAndLinkColours()
    {
        testing::Environment env;
        testing::PrefsFixture w;
        installPrefsHelpBalloons(&w);
        QVERIFY(w.showOnScreen());
        widgetSettings().enableTooltips = QStringLiteral("0");
        QVERIFY(w.cover->isVisible());

        // A scroll area gets its mouse events through its viewport, so the move has to be sent
        // there.
        QTest::mouseMove(w.aboutText->viewport(), QPoint(20, 20));
        QVERIFY(!w.cover->isVisible());
        QTest::mouseMove(w.control("fraAbout"), QPoint(350, 100));
        QVERIFY(w.cover->isVisible());
        // The previous move brought the cover back, so it can receive this one and must vanish
        // under the pointer.
        QTest::mouseMove(w.cover, QPoint(5, 5));
        QVERIFY(!w.cover->isVisible());
        QTest::mouseMove(&w, QPoint(550, 300));
        QVERIFY(w.cover->isVisible());

        QTest::mouseMove(w.gitHub, QPoint(2, 2));
        // The expected colours are read from the application's palette, so the check does not
        // depend on the desktop's theme.
        QCOMPARE(w.gitHub->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::Highlight));
        QTest::mouseMove(w.editorFrame, QPoint(55, 35));
        QCOMPARE(w.gitHub->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::ButtonText));
    }

    // Each row gives a control, a point in that control's own coordinates, the button as a number
    // (1 left, 2 right, 4 middle) and whether the popup is due. The outer Position frame has no
    // popup, although its inner frame has one.
    void rightClickOpensThePopup_data()
    {
        QTest::addColumn<QString>("control"); // "planetPrefs": the window's background
        QTest::addColumn<QPoint>("where");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("popup");
        const QPoint panel(3, 110);
        const QPoint inner(55, 55);
        for (const char* name : {"fraGeneral", "fraConfig", "fraDevelopment", "fraFonts", "fraSounds", "fraWindow"})
            QTest::newRow(name) << name << panel << 2 << true;
        for (const char* name : {"fraGeneralInner", "fraConfigInner", "fraPositionInner", "fraDevelopmentInner",
                                 "fraFontsInner", "fraSoundsInner", "fraWindowInner"})
            QTest::newRow(name) << name << inner << 2 << true;
        QTest::newRow("fraAbout") << "fraAbout" << QPoint(350, 100) << 2 << true;
        QTest::newRow("window background") << "planetPrefs" << QPoint(550, 300) << 2 << true;
        QTest::newRow("fraPosition has none") << "fraPosition" << panel << 2 << false;
        QTest::newRow("tab button has none") << "fraWindowButton" << QPoint(70, 5) << 2 << false;
        QTest::newRow("a check box has none") << "chkEnableResizing" << QPoint(5, 5) << 2 << false;
        QTest::newRow("left button") << "fraGeneral" << panel << 1 << false;
        QTest::newRow("middle button") << "planetPrefs" << QPoint(550, 300) << 4 << false;
    }

    void rightClickOpensThePopup()
    {
        QFETCH(QString, control);
        QFETCH(QPoint, where);
        QFETCH(int, button);
        QFETCH(bool, popup);
        testing::Environment env;
        testing::PrefsFixture w;
        installPrefsHelpBalloons(&w);
        QVERIFY(w.showOnScreen());
        QWidget* target = control == QLatin1String("planetPrefs") ? &w : w.control(control.toLatin1().constData());
        QVERIFY(target);
        // The point must lie on the target itself. A child at that place would be the one to get
        // the click in real use, and the row would then test the wrong widget.
        QVERIFY(!target->childAt(where));
        const Qt::MouseButton qtButton = button == 1 ? Qt::LeftButton
            : button == 2                            ? Qt::RightButton
                                                     : Qt::MiddleButton;
        // The menu is looked for before the button is released, so it has to open on the press. It
        // must also open without waiting: a handler that ran the menu with exec() would hold the
        // test at this line.
        QTest::mousePress(target, qtButton, {}, where);
        QMenu* menu = shownMenu();
        QCOMPARE(menu != nullptr, popup);
        if (menu)
            QCOMPARE(menu, prefsMnuPopmenu(&w));
        QTest::mouseRelease(target, qtButton, {}, where);
    }

    // A right click can bring a text box two things, the mouse press and a separate context menu
    // event. The press must open the window's popup, and the event must not add the box's standard
    // edit menu.
    void aboutTextShowsThePopupNotItsEditMenu()
    {
        testing::Environment env;
        testing::PrefsFixture w;
        installPrefsHelpBalloons(&w);
        QVERIFY(w.showOnScreen());
        QTest::mousePress(w.aboutText->viewport(), Qt::RightButton, {}, QPoint(30, 30));
        QCOMPARE(shownMenu(), prefsMnuPopmenu(&w));
        closeMenus();

        // The text box's own menu request goes nowhere.
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(30, 30),
                                  w.aboutText->viewport()->mapToGlobal(QPoint(30, 30)));
        // sendEvent() delivers at once, so the result can be checked in the next line without
        // running the event loop.
        QApplication::sendEvent(w.aboutText->viewport(), &request);
        QCOMPARE(shownMenu(), nullptr);
        // The edit menu must not be kept away by disabling the box.
        QVERIFY(w.aboutText->isEnabled());
    }

    // Triggers the menu's actions without opening the menu. The close item has to work through the
    // Cancel button, which is why the spy sits on that button's clicked signal and not on the
    // window. The other two items each ask a question first, and a No must open nothing.
    void menuItems()
    {
        testing::Environment env;
        testing::PrefsFixture w;
        QSignalSpy closed(w.cancel, &QPushButton::clicked);
        prefsMenuItem(&w, "mnuClosePreferences")->trigger();
        QCOMPARE(closed.count(), 1);

        prefsMenuItem(&w, "mnuCoffee")->trigger();
        prefsMenuItem(&w, "mnuSupport")->trigger();
        QCOMPARE(env.dialogs->messages.size(), 2);
        QVERIFY(env.dialogs->messages[0].text.contains(QLatin1String("Kofi")));
        QVERIFY(env.dialogs->messages[1].text.contains(QLatin1String("support")));
        QVERIFY(env.shell->opened.isEmpty()); // both answered No
    }
};

QTEST_MAIN(TestHelpBalloons)
#include "test_help_balloons.moc"
