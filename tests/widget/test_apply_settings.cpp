// Applying the settings in memory to the widget, its form and the right-click menu.
#include <QAction>
#include <QtTest>

#include "app/apply_settings.h"
#include "menu/menu_window.h"
#include "menu/menu_windows.h"
#include "placement/hide_clock.h"
#include "placement/timers.h"
#include "settings/settings.h"
#include "support/test_support.h"
#include "widget/planet_widget.h"
#include "widget/widget_base.h"
#include "widget/widget_forms.h"

namespace {

// A running widget whose settings the test then changes in memory.
struct Started {
    // The body runs after env is built, so the doubles and the temporary folder are in place. The
    // settings file has to be written before startWidget() so that start-up finds it.
    Started()
    {
        env.writeSettings({"firstTimeRun=false", "gaugeSize=50", "opacity=100"});
        testing::startWidget();
        // Start-up talks to the same doubles. Emptying their records here lets a test compare a
        // whole list with what a single adjustMainControls() call asked for.
        env.dialogs->messages.clear();
        env.windows->levels.clear();
        env.windows->taskbar.clear();
    }
    // Owns the running widget's world: its destructor flushes pending settings, tears the windows
    // down and removes the doubles, so nothing carries over to the next row or test.
    testing::Environment env;
};

// The menu text as it stands now. The item must exist, because the lookup result is used
// unchecked.
QString caption(const char* item) { return menuWindow()->item(item)->text(); }

} // namespace

// Qt Test runs the private slots in declaration order. A slot ending in _data fills the table for
// the slot of the same name, which then runs once per row with its own Started.
class TestApplySettings : public QObject {
    Q_OBJECT
private slots:
    void sizeAndDirection_data();
    void sizeAndDirection();
    void opacityUnlessHidden();
    void menuStates_data();
    void menuStates();
    void taskbar_data();
    void taskbar();
    void windowLevel_data();
    void windowLevel();
    void hidingCaption_data();
    void hidingCaption();
    void tooltips();
    void tooltipFontSize_data();
    void tooltipFontSize();
    void emptySettingsGetDefaults();
    void noPlanetIsReported();
};

// Zoom is the size divided by 100 and held within limits, so 75 gives 0.75. The direction is
// compared as text.
void TestApplySettings::sizeAndDirection_data()
{
    QTest::addColumn<QString>("gaugeSize");
    QTest::addColumn<QString>("scrollWheelDirection");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("zoomDirection");
    QTest::newRow("75, direction 1") << "75"
                                     << "1" << 0.75 << "down";
    // 250 / 100 would be 2.5; the upper limit brings it down to 1.2.
    QTest::newRow("250 is clamped") << "250"
                                    << "1" << 1.2 << "down";
    // Text without a leading number counts as 0, which the lower limit raises to 0.05, so the
    // widget never shrinks to nothing.
    QTest::newRow("abc counts as 0") << "abc"
                                     << "1" << 0.05 << "down";
    // Leading blanks are skipped and the text after the digits is ignored: " 30px" is 30, hence
    // 0.3.
    QTest::newRow("leading number") << " 30px"
                                    << "1" << 0.3 << "down";
    QTest::newRow("direction 0 reverses the wheel") << "50"
                                                    << "0" << 0.5 << "up";
    // "00" is zero as a number but not the text "0", so the wheel is not reversed.
    QTest::newRow("other direction text is normal") << "50"
                                                    << "00" << 0.5 << "down";
}

void TestApplySettings::sizeAndDirection()
{
    QFETCH(QString, gaugeSize);
    QFETCH(QString, scrollWheelDirection);
    QFETCH(double, zoom);
    QFETCH(QString, zoomDirection);
    Started s;
    // Changed only after start-up, so the values can reach the widget through adjustMainControls()
    // alone.
    widgetSettings().gaugeSize = gaugeSize;
    widgetSettings().scrollWheelDirection = scrollWheelDirection;
    adjustMainControls();
    QVERIFY(qAbs(planetWidget()->Zoom() - zoom) < 1e-12);
    QCOMPARE(planetWidget()->ZoomDirection(), zoomDirection);
    QVERIFY(s.env.dialogs->messages.isEmpty());
}

void TestApplySettings::opacityUnlessHidden()
{
    Started s;
    widgetSettings().opacity = QStringLiteral("60");
    // Start-up has already asked for repaints, so only growth over this count shows that the new
    // opacity led to one.
    const int before = planetWidget()->Widget()->refreshRequests();
    adjustMainControls();
    QCOMPARE(planetWidget()->opacity(), 0.6);
    QVERIFY(planetWidget()->Widget()->refreshRequests() > before);

    // A hidden widget stays invisible after a save of the preferences.
    planetWidget()->setHidden(true);
    // A value different from the 60 applied above: the hidden state has to win even when there is
    // a new opacity to apply.
    widgetSettings().opacity = QStringLiteral("80");
    adjustMainControls();
    QVERIFY(planetWidget()->Hidden());
    QCOMPARE(planetWidget()->opacity(), 0.0);
}

// Only "1" turns the functions on and only "0" unlocks the widget; other text falls to the
// opposite side. The edit item needs both debug set to "1" and a stored editor. The first row has
// an editor but no debug, so the item stays hidden and its caption gets no path.
void TestApplySettings::menuStates_data()
{
    QTest::addColumn<QString>("gaugeFunctions");
    QTest::addColumn<QString>("debug");
    QTest::addColumn<QString>("defaultEditor");
    QTest::addColumn<QString>("preventDragging");
    QTest::addColumn<bool>("switchOffChecked");
    QTest::addColumn<bool>("editVisible");
    QTest::addColumn<QString>("editCaption");
    QTest::addColumn<bool>("locked");

    QTest::newRow("functions on, no debug, unlocked") << "1"
                                                      << "0"
                                                      << "/usr/bin/kate"
                                                      << "0" << false << false << "Edit Widget using..." << false;
    QTest::newRow("functions off, locked") << "0"
                                           << "0"
                                           << ""
                                           << "1" << true << false << "Edit Widget using..." << true;
    QTest::newRow("other texts: functions off, locked") << "yes"
                                                        << "0"
                                                        << ""
                                                        << "abc" << true << false << "Edit Widget using..." << true;
    QTest::newRow("debug without editor hides the item") << "1"
                                                         << "1"
                                                         << ""
                                                         << "0" << false << false << "Edit Widget using..." << false;
    QTest::newRow("debug with editor shows the path as stored")
        << "1"
        << "1"
        << "C:\\Program Files\\ide.exe --x"
        << "0" << false << true << "Edit Widget using C:\\Program Files\\ide.exe --x" << false;
}

void TestApplySettings::menuStates()
{
    QFETCH(QString, gaugeFunctions);
    QFETCH(QString, debug);
    QFETCH(QString, defaultEditor);
    QFETCH(QString, preventDragging);
    QFETCH(bool, switchOffChecked);
    QFETCH(bool, editVisible);
    QFETCH(QString, editCaption);
    QFETCH(bool, locked);
    Started s;
    widgetSettings().gaugeFunctions = gaugeFunctions;
    widgetSettings().debug = debug;
    widgetSettings().defaultEditor = defaultEditor;
    widgetSettings().preventDragging = preventDragging;
    adjustMainControls();
    MenuWindow* menu = menuWindow();
    QCOMPARE(menu->isChecked("mnuSwitchOff"), switchOffChecked);
    // The two items work as a pair: exactly one of them is ticked, whatever gaugeFunctions holds.
    QCOMPARE(menu->isChecked("mnuTurnFunctionsOn"), !switchOffChecked);
    QCOMPARE(menu->item("mnuEditWidget")->isVisible(), editVisible);
    QCOMPARE(caption("mnuEditWidget"), editCaption);
    QCOMPARE(menu->isChecked("mnuLockWidget"), locked);
    // The lock lives in two places, the menu's tick and the widget itself, and one setting must
    // move both together.
    QCOMPARE(planetWidget()->Locked(), locked);
}

void TestApplySettings::taskbar_data()
{
    QTest::addColumn<QString>("showTaskbar");
    QTest::addColumn<bool>("button");
    QTest::newRow("0 removes it") << "0" << false;
    QTest::newRow("1 gives one") << "1" << true;
    QTest::newRow("other text gives one") << "no" << true;
}

void TestApplySettings::taskbar()
{
    QFETCH(QString, showTaskbar);
    QFETCH(bool, button);
    Started s;
    widgetSettings().showTaskbar = showTaskbar;
    adjustMainControls();
    // Comparing the whole list also proves that the button was set once and not repeatedly.
    QCOMPARE(s.env.windows->taskbar, QList<bool>{button});
    QCOMPARE(planetForms()->planetForm()->ShowInTaskbar(), button);
}

// The calls column lists every level the window system is asked for; an empty list means it is not
// asked at all. Only 0, 1 and 2 are passed on, after the text has been read as a number.
void TestApplySettings::windowLevel_data()
{
    QTest::addColumn<QString>("windowLevel");
    QTest::addColumn<QList<int>>("calls");
    QTest::newRow("0 bottom") << "0" << QList<int>{0};
    QTest::newRow("1 top") << "1" << QList<int>{1};
    QTest::newRow("2 topmost") << "2" << QList<int>{2};
    QTest::newRow("abc counts as 0") << "abc" << QList<int>{0};
    QTest::newRow("empty gets the default 1") << "" << QList<int>{1};
    QTest::newRow("leading blanks") << "  2" << QList<int>{2};
    // Fractions are neither rounded nor cut: 1.5 becomes neither 1 nor 2, and no call is made.
    QTest::newRow("1.5 leaves the level alone") << "1.5" << QList<int>{};
    QTest::newRow("3 leaves the level alone") << "3" << QList<int>{};
    QTest::newRow("-1 leaves the level alone") << "-1" << QList<int>{};
}

void TestApplySettings::windowLevel()
{
    QFETCH(QString, windowLevel);
    QFETCH(QList<int>, calls);
    Started s;
    widgetSettings().windowLevel = windowLevel;
    adjustMainControls();
    QCOMPARE(s.env.windows->levels, calls);
}

// The setting is an index into a list of durations, not a number of minutes: 0 stands for 1
// minute, 2 for 10 and 5 for 60. Text that is no index leaves the clock's minutes as they were,
// and the caption is rewritten only when those are not zero.
void TestApplySettings::hidingCaption_data()
{
    QTest::addColumn<QString>("hidingTime");
    QTest::addColumn<int>("minutesBefore");
    QTest::addColumn<QString>("caption");
    QTest::newRow("2 is ten minutes") << "2" << 0 << "Hide Widget for 10 min.";
    QTest::newRow("0 is one minute") << "0" << 0 << "Hide Widget for 1 min.";
    QTest::newRow("5 replaces earlier minutes") << "5" << 20 << "Hide Widget for 60 min.";
    QTest::newRow("other text, no minutes: caption stays") << "abc" << 0 << "Hide Widget";
    QTest::newRow("other text keeps the minutes") << "abc" << 20 << "Hide Widget for 20 min.";
}

void TestApplySettings::hidingCaption()
{
    QFETCH(QString, hidingTime);
    QFETCH(int, minutesBefore);
    QFETCH(QString, caption);
    Started s;
    // Puts a caption without minutes in place, so that the row expecting it to stay does not
    // depend on what start-up left there.
    menuWindow()->setCaption("mnuHideWidget", QStringLiteral("Hide Widget"));
    hideClock().minutes = std::int16_t(minutesBefore);
    widgetSettings().hidingTime = hidingTime;
    adjustMainControls();
    // The fetched column hides the helper of the same name, hence the leading colons.
    QCOMPARE(::caption("mnuHideWidget"), caption);
}

// Two objects are involved: the planet's widget and form carry the text, while the shared tooltip
// widget carries the font. Switching tooltips off must clear the first without skipping the
// second.
void TestApplySettings::tooltips()
{
    Started s;
    WidgetBase* planetBase = planetWidget()->Widget();
    WidgetBase* tooltipBase = sharedToolTipWidget().Widget();
    QCOMPARE(planetBase->ToolTip(), QStringLiteral("Use CTRL+mouse scrollwheel up/down to resize."));

    // Switched off, the widget loses its tooltip while the tooltip widget still gets the font.
    widgetSettings().enableTooltips = QStringLiteral("0");
    widgetSettings().prefsFont = QStringLiteral("DejaVu Serif");
    widgetSettings().prefsFontSize = QStringLiteral("14");
    adjustMainControls();
    QCOMPARE(planetBase->ToolTip(), QString());
    QCOMPARE(planetForms()->planetForm()->toolTip(), QString());
    QCOMPARE(tooltipBase->FontName(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(tooltipBase->FontSize(), 14.0);

    widgetSettings().enableTooltips = QStringLiteral("true"); // only "1" turns it on
    // The tooltip is already empty here, so this shows that "true" does not bring it back.
    adjustMainControls();
    QCOMPARE(planetBase->ToolTip(), QString());
}

// Unlike gaugeSize, the font size must be a number as a whole: blanks around it are accepted, but
// "12pt" is refused where " 30px" passes as 30.
void TestApplySettings::tooltipFontSize_data()
{
    QTest::addColumn<QString>("prefsFontSize");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("reported");
    QTest::newRow("whole") << "12" << 12.0 << false;
    QTest::newRow("fraction") << "10.5" << 10.5 << false;
    QTest::newRow("blanks around") << " 11 " << 11.0 << false;
    QTest::newRow("not a number") << "abc" << 9.0 << true;
    QTest::newRow("number and text") << "12pt" << 9.0 << true;
}

void TestApplySettings::tooltipFontSize()
{
    QFETCH(QString, prefsFontSize);
    QFETCH(double, size);
    QFETCH(bool, reported);
    Started s;
    WidgetBase* tooltipBase = sharedToolTipWidget().Widget();
    // A size that no convertible row uses, so finding 9 afterwards means that the failed
    // conversion left the old size alone.
    tooltipBase->setFontSize(9);
    widgetSettings().prefsFont = QStringLiteral("Nimbus Sans");
    widgetSettings().prefsFontSize = prefsFontSize;
    // Called directly rather than through adjustMainControls(), so the message count below belongs
    // to this procedure alone.
    ChangeToolTipWidgetDefaultSettings(tooltipBase);
    // The name is set before the size is converted, so it is set either way.
    QCOMPARE(tooltipBase->FontName(), QStringLiteral("Nimbus Sans"));
    QCOMPARE(tooltipBase->FontSize(), size);
    if (reported) {
        QCOMPARE(s.env.dialogs->messages.size(), 1);
        QCOMPARE(s.env.dialogs->messages.first().text,
                 QStringLiteral(
                     "Error 13 (Type mismatch) in procedure ChangeToolTipWidgetDefaultSettings of Module Module1"));
    } else {
        QVERIFY(s.env.dialogs->messages.isEmpty());
    }
}

// An empty size does not count as 0, which would give a zoom of 0.05. It is replaced by "25" in
// the settings themselves, and the zoom of 0.25 follows from that; an empty opacity ends as fully
// opaque.
void TestApplySettings::emptySettingsGetDefaults()
{
    Started s;
    widgetSettings().gaugeSize.clear();
    widgetSettings().opacity.clear();
    adjustMainControls();
    QCOMPARE(widgetSettings().gaugeSize, QStringLiteral("25"));
    QCOMPARE(planetWidget()->Zoom(), 0.25);
    QCOMPARE(planetWidget()->opacity(), 1.0);
}

// Only the environment is built and startWidget() is not called, so there is no planet to adjust.
// Both procedures must then report the error under their own name instead of crashing.
void TestApplySettings::noPlanetIsReported()
{
    testing::Environment env;
    widgetSettings().gaugeSize = QStringLiteral("50");
    adjustMainControls();
    QCOMPARE(env.dialogs->messages.size(), 1);
    QCOMPARE(env.dialogs->messages.first().text,
             QStringLiteral("Error 424 (Object required) in procedure adjustMainControls of Module modMain"));
    // Without this the second count would include the first procedure's message.
    env.dialogs->messages.clear();
    setWindowZordering();
    QCOMPARE(env.dialogs->messages.size(), 1);
    QCOMPARE(env.dialogs->messages.first().text,
             QStringLiteral("Error 424 (Object required) in procedure setWindowZordering of Module modMain"));
}

// Supplies main() with a Qt application object. The moc output is included below because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestApplySettings)
#include "test_apply_settings.moc"
#include "widget/widget_windows.h"
