// Where the widget form lands: the saved position, the orientation locks, hiding in one
// orientation, keeping the form on the screen, the twips factors and the preferences window's
// stored position.
#include <QtTest>

#include "app/apply_settings.h"
#include "base/screen_model.h"
#include "placement/placement.h"
#include "placement/timers.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "support/test_support.h"
#include "widget/planet_widget.h"
#include "widget/widget_forms.h"

namespace {

// Starts the widget on a screen of this size with these settings (no first-run preferences).
void startOn(testing::Environment& env, QSize screen, QStringList lines)
{
    // The fake screen gets its size before the start, because the start measures it and corrects
    // the saved position against it. Changed afterwards, it would count only once followScreen()
    // runs.
    env.screen->screenSize = screen;
    // The list is passed by value, so this extra line stays out of the caller's copy.
    // savedPositionIsKeptOnScreen() walks its own list again after the start and must find just
    // the lines of its row.
    lines << QStringLiteral("firstTimeRun=false");
    env.writeSettings(lines);
    testing::startWidget();
}

// Only the start-up steps that place the widget: settings, forms, screen, settings applied,
// orientation rules; no preferences window, no timers running.
void placeOn(testing::Environment& env, QSize screen, QStringList lines)
{
    env.screen->screenSize = screen;
    lines << QStringLiteral("firstTimeRun=false");
    env.writeSettings(lines);
    // settingsLocation() is consulted only after getToolSettingsFile() has run, and the file is
    // read before the form steps that use the saved position. Keep the sequence in step with the
    // real start, or the tests built on it check a start that never happens.
    getToolSettingsFile();
    readSettingsFile(settingsLocation().section, settingsLocation().file);
    createFormOnCurrentDisplay();
    makeVisibleFormElements();
    determineScreenDimensions();
    adjustMainControls();
    mainScreen();
}

// Without a form the result is a pair of NaNs. NaN equals nothing, so a comparison with an
// expected position fails with a readable message instead of crashing on a null pointer.
QPointF formPos()
{
    WidgetForm* form = planetForms()->planetForm();
    return form ? QPointF(form->Left(), form->Top()) : QPointF(qQNaN(), qQNaN());
}

// Flattens the recorded dialogs to their texts, in the order they were shown. Tests compare the
// whole list, so an extra message fails them as surely as a missing one, and join it to explain an
// unexpected dialog.
QStringList messageTexts(const testing::Environment& env)
{
    QStringList texts;
    for (const testing::RecordedMessage& m : env.dialogs->messages)
        texts << m.text;
    return texts;
}

// The two sizes swap their sides, so the placement limits swap too: a form may start at up to 1870
// across and 1030 down in landscape, and at up to 1030 across and 1870 down in portrait.
const QSize kLandscape(1920, 1080);
const QSize kPortrait(1080, 1920);

} // namespace

// QtTest runs the private slots in order of declaration, a slot with a _data twin once for each
// row of it. Every test body builds its own testing::Environment first, since the settings, the
// forms and the screen model are reached through free functions rather than handed from test to
// test.
class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void savedPositionIsKeptOnScreen_data();
    void savedPositionIsKeptOnScreen();
    void tooLargeSavedPositionIsReported();
    void keptOnThePrimaryMonitor_data();
    void keptOnThePrimaryMonitor();
    void unpluggedMonitorBringsTheWidgetBack();
    void orientationLocks_data();
    void orientationLocks();
    void aspectHiding_data();
    void aspectHiding();
    void turningAwayFromHiddenOrientationShowsWidget();
    void turningAwayAfterFullStartShowsWidget();
    void twipsFactors_data();
    void twipsFactors();
    void screenTooLargeForTwipsIsReported();
    void readPrefsPosition_data();
    void readPrefsPosition();
    void writePrefsPositionNormalWindow_data();
    void writePrefsPositionNormalWindow();
    void writePrefsPositionSkipsHiddenWindow();
    void writePrefsPositionSkipsMinimisedAndMaximised_data();
    void writePrefsPositionSkipsMinimisedAndMaximised();
    void twipsPixelConversion();
};

// The rows pin down the correction on a 1920 x 1080 screen. A left edge beyond 1920 - 50 = 1870
// goes to 1920 - 150 = 1770, and a top beyond 1080 - 50 = 1030 goes to 1080 - 150 = 930. A
// negative left becomes 10, while a negative top becomes 0. The two axes are corrected
// independently.
void TestPlacement::savedPositionIsKeptOnScreen_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("first start, nothing saved") << QStringList{} << QPointF(0, 0);
    QTest::newRow("on screen") << QStringList{"maximiseFormX= 300", "maximiseFormY= 200"} << QPointF(300, 200);
    QTest::newRow("fraction kept") << QStringList{"maximiseFormX= 300.5", "maximiseFormY= 20.25"}
                                   << QPointF(300.5, 20.25);
    QTest::newRow("right monitor") << QStringList{"maximiseFormX= 2500", "maximiseFormY= 100"} << QPointF(1770, 100);
    QTest::newRow("left monitor") << QStringList{"maximiseFormX=-300", "maximiseFormY= 100"} << QPointF(10, 100);
    QTest::newRow("above the top") << QStringList{"maximiseFormX= 100", "maximiseFormY=-5"} << QPointF(100, 0);
    // The limit itself is still allowed: 1870 stays and 1871 moves. The vertical pair below shows
    // that the comparison is made on the fraction, as 1030.5 already moves although it would round
    // down to 1030 under half to even.
    QTest::newRow("1870 stays") << QStringList{"maximiseFormX= 1870", "maximiseFormY= 0"} << QPointF(1870, 0);
    QTest::newRow("1871 moves") << QStringList{"maximiseFormX= 1871", "maximiseFormY= 0"} << QPointF(1770, 0);
    QTest::newRow("1030 stays") << QStringList{"maximiseFormX= 0", "maximiseFormY= 1030"} << QPointF(0, 1030);
    QTest::newRow("1030.5 moves") << QStringList{"maximiseFormX= 0", "maximiseFormY= 1030.5"} << QPointF(0, 930);
    QTest::newRow("both off, bottom right")
        << QStringList{"maximiseFormX= 5000", "maximiseFormY= 4000"} << QPointF(1770, 930);
    QTest::newRow("both off, top left") << QStringList{"maximiseFormX=-1", "maximiseFormY=-1"} << QPointF(10, 0);
    // Text that does not start with a number counts as 0, and otherwise the leading number is
    // used: "12px" gives 12 and "7.5.5" gives 7.5. Neither case raises a message.
    QTest::newRow("letters") << QStringList{"maximiseFormX=abc", "maximiseFormY=x1"} << QPointF(0, 0);
    QTest::newRow("leading number") << QStringList{"maximiseFormX=  12px", "maximiseFormY=7.5.5"} << QPointF(12, 7.5);
    // These values still fit single precision, so they are corrected like any other place off the
    // screen. tooLargeSavedPositionIsReported() covers the ones that do not fit.
    QTest::newRow("far outside") << QStringList{"maximiseFormX=1000000000000000000000000000000",
                                                "maximiseFormY=-1000000000000000000000000000000"}
                                 << QPointF(1770, 0);
}

void TestPlacement::savedPositionIsKeptOnScreen()
{
    QFETCH(QStringList, lines);
    QFETCH(QPointF, expected);
    testing::Environment env;
    startOn(env, kLandscape, lines);
    QCOMPARE(formPos(), expected);
    QCOMPARE(screenModel().orientation, ScreenOrientation::Landscape);
    QVERIFY2(env.dialogs->messages.isEmpty(), qPrintable(messageTexts(env).join('\n')));
    // Correcting the position writes nothing: the file keeps what the user left.
    for (const QString& line : lines) {
        // Splits at the first equals sign: "maximiseFormX= 300" gives the key maximiseFormX and,
        // trimmed, the value 300. For "right monitor" the form stands at 1770 while the file must
        // still say 2500. The row without lines has nothing to compare here.
        const QString key = line.section('=', 0, 0);
        QCOMPARE(env.fileValue(key), line.section('=', 1).trimmed());
    }
}

// X11 counts from the corner of all monitors together: a primary display right of or below
// another does not start at 0, 0, and a place on the other monitor is off the screen as well.
void TestPlacement::keptOnThePrimaryMonitor_data()
{
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QPointF>("expected");
    // The limits move with the primary display's origin. With the origin at 1280, the left edge
    // may lie between 1280 and 1280 + 1870 = 3150. Left of that it becomes 1280 + 10 = 1290, and
    // right of it 1280 + 1770 = 3050.
    const QPoint right(1280, 0);
    QTest::newRow("on the primary") << right << QStringList{"maximiseFormX= 2000", "maximiseFormY= 100"}
                                    << QPointF(2000, 100);
    QTest::newRow("on the monitor left of it")
        << right << QStringList{"maximiseFormX= 300", "maximiseFormY= 100"} << QPointF(1290, 100);
    QTest::newRow("past its right edge") << right << QStringList{"maximiseFormX= 3200", "maximiseFormY= 100"}
                                         << QPointF(3050, 100);
    QTest::newRow("its last column stays")
        << right << QStringList{"maximiseFormX= 3150", "maximiseFormY= 1030"} << QPointF(3150, 1030);
    // The same shift downwards: a top above 1024 becomes 1024 exactly, and one beyond 1024 + 1030
    // = 2054 becomes 1024 + 930 = 1954. The left edge needs no change in either row.
    const QPoint below(0, 1024);
    QTest::newRow("on the monitor above it")
        << below << QStringList{"maximiseFormX= 300", "maximiseFormY= 500"} << QPointF(300, 1024);
    QTest::newRow("below its bottom edge")
        << below << QStringList{"maximiseFormX= 300", "maximiseFormY= 2100"} << QPointF(300, 1954);
}

void TestPlacement::keptOnThePrimaryMonitor()
{
    QFETCH(QPoint, origin);
    QFETCH(QStringList, lines);
    QFETCH(QPointF, expected);
    testing::Environment env;
    // The origin has to be in place before startOn(), which runs the start that reads it.
    env.screen->primaryOrigin = origin;
    startOn(env, kLandscape, lines);
    QCOMPARE(formPos(), expected);
}

void TestPlacement::unpluggedMonitorBringsTheWidgetBack()
{
    testing::Environment env;
    // The second monitor lies to the right of the primary one, so its columns run from 1920 to
    // 3199 and the place 2200, 100 used below is on it.
    env.screen->monitorList = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    placeOn(env, kLandscape, {"maximiseFormX= 300", "maximiseFormY= 100"});
    // Dragged onto the second monitor, it stays there while that monitor is there.
    planetForms()->planetForm()->Move(2200, 100);
    // followScreen() is called directly in place of a timer tick, as placeOn() leaves the timers
    // stopped. A left edge of 2200 is past the start-up limit of 1870, yet it must survive while a
    // monitor shows it.
    widgetTimers()->followScreen();
    QCOMPARE(formPos(), QPointF(2200, 100));
    // Unplugged: the primary display keeps its size, and the widget comes back onto it.
    env.screen->monitorList = {QRect(0, 0, 1920, 1080)};
    // Only the monitor list has changed, so comparing screen sizes alone would miss the
    // unplugging. The left edge then follows the usual rule, 2200 to 1770, and the top of 100 is
    // kept.
    widgetTimers()->followScreen();
    QCOMPARE(formPos(), QPointF(1770, 100));
}

void TestPlacement::tooLargeSavedPositionIsReported()
{
    // Beyond single precision: that edge is reported and left where it was, the other placed.
    testing::Environment env;
    // Forty nines are about 1e40, while single precision ends near 3.4e38. The left edge therefore
    // keeps the form's 0, and the top must still reach 300: the failure of one edge may not end
    // the placing of the other.
    startOn(env, kLandscape, {"maximiseFormX=" + QString(40, '9'), "maximiseFormY= 300"});
    QCOMPARE(messageTexts(env),
             QStringList{"Error 6 (Overflow) in procedure makeVisibleFormElements of Module Module1"});
    QCOMPARE(formPos(), QPointF(0, 300));
}

void TestPlacement::orientationLocks_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QPointF>("expected");
    QTest::addColumn<ScreenOrientation>("orientation");
    // The saved place is on screen in both orientations and differs from the offsets of every lock
    // row. A result of 500, 400 therefore means that no lock was applied.
    const QStringList saved{"maximiseFormX= 500", "maximiseFormY= 400"};
    QTest::newRow("landscape lock")
        << kLandscape << (saved + QStringList{"widgetLandscape=1", "landscapeHoffset=300", "landscapeYoffset=200"})
        << QPointF(300, 200) << ScreenOrientation::Landscape;
    // In landscape the left offset decides whether the lock applies at all: missing or empty, the
    // top offset of 200 is ignored too and the saved position stands. An empty top offset only
    // counts as 0, as the row with 300 and no top shows.
    QTest::newRow("landscape lock, no offset keeps saved")
        << kLandscape << (saved + QStringList{"widgetLandscape=1", "landscapeYoffset=200"}) << QPointF(500, 400)
        << ScreenOrientation::Landscape;
    QTest::newRow("landscape lock, empty offset keeps saved")
        << kLandscape << (saved + QStringList{"widgetLandscape=1", "landscapeHoffset=", "landscapeYoffset=200"})
        << QPointF(500, 400) << ScreenOrientation::Landscape;
    QTest::newRow("landscape lock, empty top offset")
        << kLandscape << (saved + QStringList{"widgetLandscape=1", "landscapeHoffset=300"}) << QPointF(300, 0)
        << ScreenOrientation::Landscape;
    // Letters are not empty, so the lock does apply, and both offsets then read as 0. Compare the
    // empty left offset above, which keeps 500, 400.
    QTest::newRow("landscape lock, letters")
        << kLandscape << (saved + QStringList{"widgetLandscape=1", "landscapeHoffset=abc", "landscapeYoffset=x"})
        << QPointF(0, 0) << ScreenOrientation::Landscape;
    QTest::newRow("landscape lock off")
        << kLandscape << (saved + QStringList{"widgetLandscape=0", "landscapeHoffset=300", "landscapeYoffset=200"})
        << QPointF(500, 400) << ScreenOrientation::Landscape;
    QTest::newRow("landscape lock not exactly 1")
        << kLandscape << (saved + QStringList{"widgetLandscape=yes", "landscapeHoffset=300", "landscapeYoffset=200"})
        << QPointF(500, 400) << ScreenOrientation::Landscape;
    QTest::newRow("portrait lock on landscape screen")
        << kLandscape << (saved + QStringList{"widgetPortrait=1", "portraitHoffset=100", "portraitYoffset=700"})
        << QPointF(500, 400) << ScreenOrientation::Landscape;
    QTest::newRow("portrait lock") << kPortrait
                                   << (saved
                                       + QStringList{"widgetPortrait=1", "portraitHoffset=100", "portraitYoffset=700"})
                                   << QPointF(100, 700) << ScreenOrientation::Portrait;
    // Portrait differs from landscape here: an empty or missing left offset does not switch the
    // lock off but counts as 0. Sharing one rule between the two orientations would break this row
    // or its landscape counterpart.
    QTest::newRow("portrait lock, empty left offset counts as 0")
        << kPortrait << (saved + QStringList{"widgetPortrait=1", "portraitHoffset=", "portraitYoffset=300"})
        << QPointF(0, 300) << ScreenOrientation::Portrait;
    QTest::newRow("portrait lock, no offsets")
        << kPortrait << (saved + QStringList{"widgetPortrait=1"}) << QPointF(0, 0) << ScreenOrientation::Portrait;
    QTest::newRow("landscape lock on portrait screen")
        << kPortrait << (saved + QStringList{"widgetLandscape=1", "landscapeHoffset=300", "landscapeYoffset=200"})
        << QPointF(500, 400) << ScreenOrientation::Portrait;
    // Landscape needs a width greater than the height, so equal sides count as portrait. Both
    // locks are on with different offsets, and 50, 60 shows that the portrait one was taken.
    QTest::newRow("square screen is portrait")
        << QSize(1080, 1080)
        << (saved
            + QStringList{"widgetPortrait=1", "portraitHoffset=50", "portraitYoffset=60", "widgetLandscape=1",
                          "landscapeHoffset=300", "landscapeYoffset=200"})
        << QPointF(50, 60) << ScreenOrientation::Portrait;
    // The screen correction comes after the lock: 5000 becomes 1770 and -20 becomes 0, just as for
    // a saved position.
    QTest::newRow("locked outside the screen is corrected")
        << kLandscape << (saved + QStringList{"widgetLandscape=1", "landscapeHoffset=5000", "landscapeYoffset=-20"})
        << QPointF(1770, 0) << ScreenOrientation::Landscape;
    QTest::newRow("negative portrait offsets")
        << kPortrait << (saved + QStringList{"widgetPortrait=1", "portraitHoffset=-50", "portraitYoffset=-60"})
        << QPointF(10, 0) << ScreenOrientation::Portrait;
    // Each offset is one past its portrait limit: 1031 is over 1080 - 50 and becomes 930, and 1871
    // is over 1920 - 50 and becomes 1770.
    QTest::newRow("portrait offsets below the screen")
        << kPortrait << (saved + QStringList{"widgetPortrait=1", "portraitHoffset=1031", "portraitYoffset=1871"})
        << QPointF(930, 1770) << ScreenOrientation::Portrait;
}

void TestPlacement::orientationLocks()
{
    QFETCH(QSize, screen);
    QFETCH(QStringList, lines);
    QFETCH(QPointF, expected);
    QFETCH(ScreenOrientation, orientation);
    testing::Environment env;
    startOn(env, screen, lines);
    QCOMPARE(formPos(), expected);
    QCOMPARE(screenModel().orientation, orientation);
    QVERIFY2(env.dialogs->messages.isEmpty(), qPrintable(messageTexts(env).join('\n')));
}

// The setting is matched as exact text: "1" hides in portrait, "2" hides in landscape, and
// anything else hides in neither. That is why "01" leaves the widget visible in portrait.
void TestPlacement::aspectHiding_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("aspectHidden");
    QTest::addColumn<double>("opacity");
    QTest::newRow("landscape, hidden in landscape") << kLandscape << "2" << 0.0;
    QTest::newRow("landscape, hidden in portrait") << kLandscape << "1" << 0.6;
    QTest::newRow("landscape, never") << kLandscape << "0" << 0.6;
    QTest::newRow("landscape, other text") << kLandscape << "landscape" << 0.6;
    QTest::newRow("portrait, hidden in portrait") << kPortrait << "1" << 0.0;
    QTest::newRow("portrait, hidden in landscape") << kPortrait << "2" << 0.6;
    QTest::newRow("portrait, other text") << kPortrait << "01" << 0.6;
    QTest::newRow("square, hidden in portrait") << QSize(1080, 1080) << "1" << 0.0;
}

void TestPlacement::aspectHiding()
{
    QFETCH(QSize, screen);
    QFETCH(QString, aspectHidden);
    QFETCH(double, opacity);
    testing::Environment env;
    // An opacity of 60 percent separates the configured value from full opacity, so a visible row
    // must show 0.6 and not just something above 0.
    placeOn(env, screen, {"aspectHidden=" + aspectHidden, "opacity=60"});
    QCOMPARE(planetWidget()->opacity(), opacity);
    // Hiding by orientation works through the opacity alone. Hidden() stays false even at opacity
    // 0, because it marks the other kind of hiding, the one hideWidgetForAWhile() starts, and a
    // turn of the screen must be able to tell them apart.
    QVERIFY(!planetWidget()->Hidden());
}

void TestPlacement::turningAwayFromHiddenOrientationShowsWidget()
{
    testing::Environment env;
    // Portrait with "1" starts the widget invisible. The 80 percent is what the turn to landscape
    // has to bring back.
    placeOn(env, kPortrait, {"aspectHidden=1", "opacity=80"});
    QCOMPARE(planetWidget()->opacity(), 0.0);
    // Transparent takes no clicks once painted.
    QTRY_VERIFY(!env.windows->regions.isEmpty() && env.windows->regions.last().isEmpty());

    env.screen->screenSize = kLandscape;
    widgetTimers()->followScreen();
    QCOMPARE(screenModel().orientation, ScreenOrientation::Landscape);
    QCOMPARE(planetWidget()->opacity(), 0.8);
    // Shown again means drawn again, and clickable where drawn.
    QTRY_VERIFY(!env.windows->regions.last().isEmpty());

    // Turning back must hide it again, so the rule works at every change of orientation and not
    // just at the start.
    env.screen->screenSize = kPortrait;
    widgetTimers()->followScreen();
    QCOMPARE(planetWidget()->opacity(), 0.0);
    QTRY_VERIFY(env.windows->regions.last().isEmpty());

    // A widget hidden for a while stays hidden whichever way the screen turns.
    configureTimers();
    // The opacity is already 0 from the portrait turn. The earlier turn to landscape raised it to
    // 0.8, and with the widget hidden for a while the same turn must leave it at 0.
    hideWidgetForAWhile();
    env.screen->screenSize = kLandscape;
    widgetTimers()->followScreen();
    QVERIFY(planetWidget()->Hidden());
    QCOMPARE(planetWidget()->opacity(), 0.0);
}

void TestPlacement::turningAwayAfterFullStartShowsWidget()
{
    // The whole start, the preferences window's own orientation rule at its load included.
    testing::Environment env;
    // No opacity line is given, so the turn has to restore the default, which is full opacity.
    startOn(env, kPortrait, {"aspectHidden=1"});
    QCOMPARE(planetWidget()->opacity(), 0.0);
    env.screen->screenSize = kLandscape;
    widgetTimers()->followScreen();
    QCOMPARE(planetWidget()->opacity(), 1.0);
    QVERIFY(!planetWidget()->Hidden());
    // Painting happens in the event loop, so the macro keeps processing events until the region
    // arrives. The check for an empty list comes first, as last() must not be called on one.
    QTRY_VERIFY(!env.windows->regions.isEmpty() && !env.windows->regions.last().isEmpty());
    QVERIFY2(env.dialogs->messages.isEmpty(), qPrintable(messageTexts(env).join('\n')));
}

// An inch has 1440 twips, so the factor is 1440 / dpi: 15 at 96 and 7.5 at 192. The screen model
// keeps a whole number, and a half goes to the even neighbour, which makes 7.5 an 8.
void TestPlacement::twipsFactors_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<float>("factor");
    QTest::addColumn<int>("rounded");
    QTest::newRow("96") << 96.0 << 15.0f << 15;
    QTest::newRow("120") << 120.0 << 12.0f << 12;
    QTest::newRow("144") << 144.0 << 10.0f << 10;
    QTest::newRow("192, half to even") << 192.0 << 7.5f << 8;
    QTest::newRow("160, 9 to 9") << 160.0 << 9.0f << 9;
    QTest::newRow("288, 5") << 288.0 << 5.0f << 5;
}

void TestPlacement::twipsFactors()
{
    QFETCH(double, dpi);
    QFETCH(float, factor);
    QFETCH(int, rounded);
    testing::Environment env;
    env.screen->screenSize = QSize(1920, 1080);
    env.screen->dpiX = dpi;
    env.screen->dpiY = dpi;
    QCOMPARE(fTwipsPerPixelX(), factor);
    QCOMPARE(fTwipsPerPixelY(), factor);
    determineScreenDimensions();
    QCOMPARE(screenModel().twipsPerPixelX, rounded);
    QCOMPARE(screenModel().twipsPerPixelY, rounded);
    QCOMPARE(screenModel().width, 1920);
    QCOMPARE(screenModel().height, 1080);
    // The screen in twips is built from the rounded factor. At 192 dpi the width is 1920 * 8 =
    // 15360, not the 14400 that 7.5 would give, and readPrefsPosition() centres on that figure.
    QCOMPARE(screenModel().widthTwips, 1920 * rounded);
    QCOMPARE(screenModel().heightTwips, 1080 * rounded);
    QCOMPARE(screenModel().oldWidth, 1920);
    QCOMPARE(screenModel().oldHeight, 1080);
    QVERIFY(env.dialogs->messages.isEmpty());
}

void TestPlacement::screenTooLargeForTwipsIsReported()
{
    testing::Environment env;
    // No dots per inch on one axis: reported, and that axis has no twips.
    env.screen->dpiY = 0;
    // The failed axis ends at 0 twips, but the run goes on: the width still becomes 1920 * 15 =
    // 28800 and the old height is recorded.
    determineScreenDimensions();
    QCOMPARE(messageTexts(env),
             QStringList{"Error 11 (Division by zero) in procedure fTwipsPerPixelY of Module Module1"});
    QCOMPARE(screenModel().twipsPerPixelY, 0);
    QCOMPARE(screenModel().heightTwips, 0);
    QCOMPARE(screenModel().twipsPerPixelX, 15);
    QCOMPARE(screenModel().widthTwips, 1920 * 15);
    QCOMPARE(screenModel().oldHeight, 1080);

    // A product beyond 32 bits: reported, and the old sizes are not recorded.
    env.dialogs->messages.clear();
    env.screen->dpiY = 96;
    // 200000000 * 15 is 3000000000, above the 2147483647 a signed 32-bit number holds. The width
    // in pixels is stored before that product fails, while oldWidth keeps the 1920 of the first
    // run.
    env.screen->screenSize = QSize(200000000, 1080);
    determineScreenDimensions();
    QCOMPARE(messageTexts(env), QStringList{"Error 6 (Overflow) in procedure determineScreenDimensions of Form dock"});
    QCOMPARE(screenModel().width, 200000000);
    QCOMPARE(screenModel().oldWidth, 1920);
}

void TestPlacement::readPrefsPosition_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QPoint>("expected"); // where the client area lands
    const QMargins none;
    const QMargins titled(1, 20, 1, 1);
    // A 400 x 300 window on 1920 x 1080.
    QTest::newRow("nothing stored: centred") << 96.0 << none << QStringList{} << QPoint(760, 390);
    QTest::newRow("stored") << 96.0 << none << QStringList{"formXPos=1500", "formYPos=3000"} << QPoint(100, 200);
    QTest::newRow("stored left only") << 96.0 << none << QStringList{"formXPos=1500"} << QPoint(100, 390);
    QTest::newRow("stored empty: centred") << 96.0 << none << QStringList{"formXPos=", "formYPos="} << QPoint(760, 390);
    // Only an empty or missing value centres the window. Text without a number is a stored 0.
    QTest::newRow("letters count as 0") << 96.0 << none << QStringList{"formXPos=abc", "formYPos=-"} << QPoint(0, 0);
    QTest::newRow("negative: kept on the screen")
        << 96.0 << none << QStringList{"formXPos=-1500", "formYPos=-30"} << QPoint(0, 0);
    // 30000 / 15 = 2000 lies off the screen, so the window is pulled back until all of it fits:
    // 1920 - 400 = 1520 across and 1080 - 300 = 780 down.
    QTest::newRow("past the right and bottom edges")
        << 96.0 << none << QStringList{"formXPos=30000", "formYPos=16000"} << QPoint(1520, 780);
    QTest::newRow("120 dpi stored") << 120.0 << none << QStringList{"formXPos=1200", "formYPos=2400"}
                                    << QPoint(100, 200);
    // The width is centred on the rounded twips screen, the height on the platform's own figure.
    QTest::newRow("192 dpi centred") << 192.0 << none << QStringList{} << QPoint(824, 390);
    // The stored corner is the frame's; the client area sits inside it.
    QTest::newRow("framed: stored") << 96.0 << titled << QStringList{"formXPos=1500", "formYPos=3000"}
                                    << QPoint(101, 220);
    // Centred with the frame: the outer 402 x 321 window's corner at (759, 379.5).
    QTest::newRow("framed: centred") << 96.0 << titled << QStringList{} << QPoint(760, 400);
    // A Top that would put the title bar above the screen.
    QTest::newRow("framed: title bar kept on the screen")
        << 96.0 << titled << QStringList{"formXPos=1500", "formYPos=-150"} << QPoint(101, 20);
}

void TestPlacement::readPrefsPosition()
{
    QFETCH(double, dpi);
    QFETCH(QMargins, frame);
    QFETCH(QStringList, lines);
    QFETCH(QPoint, expected);
    testing::Environment env;
    env.screen->dpiX = dpi;
    env.screen->dpiY = dpi;
    env.windows->frame = frame;
    env.writeSettings(lines);
    // Run after the dpi is set and before the position is read, because centring uses the twips
    // width stored in the screen model.
    determineScreenDimensions();
    QWidget window;
    // The size must be set beforehand, as both centring and keeping the window on the screen
    // depend on it. The leading colons in the call reach the free function, since the bare name
    // would mean this slot.
    window.resize(400, 300);
    ::readPrefsPosition(&window);
    // geometry() leaves the window frame out, so its corner is the client area the expected column
    // speaks of.
    QCOMPARE(window.geometry().topLeft(), expected);
    // The record holds what the file holds (empty when missing).
    QCOMPARE(widgetSettings().formXPos, env.fileValue("formXPos"));
    QCOMPARE(widgetSettings().formYPos, env.fileValue("formYPos"));
}

void TestPlacement::writePrefsPositionNormalWindow_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QPoint>("client");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QPoint>("readBack"); // where the client area comes back
    const QMargins none;
    QTest::newRow("96 dpi") << 96.0 << none << QPoint(100, 200) << "1500"
                            << "3000" << QPoint(100, 200);
    QTest::newRow("120 dpi") << 120.0 << none << QPoint(100, 200) << "1200"
                             << "2400" << QPoint(100, 200);
    // The exact factor is used for writing and the fraction is kept: 101 * 7.5 = 757.5 and 3 * 7.5
    // = 22.5. Rounded to whole twips, the window could shift when read back.
    QTest::newRow("192 dpi, fraction") << 192.0 << none << QPoint(101, 3) << "757.5"
                                       << "22.5" << QPoint(101, 3);
    // Writing does not correct the place, -10 * 15 = -150. Only reading moves the window back to
    // 0.
    QTest::newRow("negative") << 96.0 << none << QPoint(-10, 0) << "-150"
                              << "0" << QPoint(0, 0);
    // The frame's corner is written, and read back the window stays where it was: no creeping
    // by the frame at every opening.
    QTest::newRow("framed") << 96.0 << QMargins(1, 20, 1, 1) << QPoint(101, 220) << "1500"
                            << "3000" << QPoint(101, 220);
}

void TestPlacement::writePrefsPositionNormalWindow()
{
    QFETCH(double, dpi);
    QFETCH(QMargins, frame);
    QFETCH(QPoint, client);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QPoint, readBack);
    testing::Environment env;
    env.screen->dpiX = dpi;
    env.screen->dpiY = dpi;
    env.windows->frame = frame;
    // An unrelated setting, there to show that writing the position leaves the rest of the file
    // alone.
    env.writeSettings({"gaugeSize=40"});
    QWidget window;
    window.resize(400, 300);
    // Shown first, since a hidden window is skipped. setGeometry() then places the client area,
    // from which the frame is subtracted: 101 - 1 = 100 gives 1500 twips.
    window.show();
    window.setGeometry(QRect(client, window.size()));
    ::writePrefsPosition(&window);
    QCOMPARE(widgetSettings().formXPos, x);
    QCOMPARE(widgetSettings().formYPos, y);
    QCOMPARE(env.fileValue("formXPos"), x);
    QCOMPARE(env.fileValue("formYPos"), y);
    QCOMPARE(env.fileValue("gaugeSize"), QStringLiteral("40"));
    // X first, as a new file shows.
    const QString text = env.readSettingsText();
    QVERIFY(text.indexOf("formXPos=") < text.indexOf("formYPos="));

    // What it writes, it reads back to the same place (kept on the screen).
    QWidget again;
    again.resize(400, 300);
    ::readPrefsPosition(&again);
    QCOMPARE(again.geometry().topLeft(), readBack);
}

void TestPlacement::writePrefsPositionSkipsHiddenWindow()
{
    // Loaded without being shown, the window has no place the user chose: written, its place
    // would outlive the centring of its first showing.
    testing::Environment env;
    env.writeSettings({"gaugeSize=40"});
    QWidget window;
    window.resize(400, 300);
    window.move(300, 300);
    ::writePrefsPosition(&window);
    QVERIFY(widgetSettings().formXPos.isEmpty());
    // A null value means that the key is missing, so not even an empty entry may have been
    // written.
    QVERIFY(env.fileValue("formXPos").isNull());
    QVERIFY(env.fileValue("formYPos").isNull());
}

void TestPlacement::writePrefsPositionSkipsMinimisedAndMaximised_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("minimised") << int(Qt::WindowMinimized);
    QTest::newRow("maximised") << int(Qt::WindowMaximized);
}

void TestPlacement::writePrefsPositionSkipsMinimisedAndMaximised()
{
    QFETCH(int, state);
    testing::Environment env;
    env.writeSettings({"formXPos=1500", "formYPos=3000"});
    // writeSettings() fills the file only, so the record is given the same values by hand. Both
    // must come through untouched.
    widgetSettings().formXPos = QStringLiteral("1500");
    widgetSettings().formYPos = QStringLiteral("3000");
    QWidget window;
    window.show();
    // This place would be written as 300 * 15 = 4500 twips, so a write that should have been
    // skipped shows up against 1500 and 3000.
    window.move(300, 300);
    window.setWindowState(Qt::WindowStates(state));
    ::writePrefsPosition(&window);
    QCOMPARE(widgetSettings().formXPos, QStringLiteral("1500"));
    QCOMPARE(widgetSettings().formYPos, QStringLiteral("3000"));
    QCOMPARE(env.fileValue("formXPos"), QStringLiteral("1500"));
    QCOMPARE(env.fileValue("formYPos"), QStringLiteral("3000"));
}

void TestPlacement::twipsPixelConversion()
{
    testing::Environment env;
    // Different densities for the two axes, 12 twips a pixel across and 10 down, so that a
    // function using the wrong axis gives a wrong number.
    env.screen->dpiX = 120;
    env.screen->dpiY = 144;
    QCOMPARE(pixelsToTwipsX(10), 120.0);
    QCOMPARE(pixelsToTwipsY(10), 100.0);
    QCOMPARE(twipsToPixelsX(1200), 100.0);
    QCOMPARE(twipsToPixelsY(1000), 100.0);
    // A screen that reports no dots per inch converts like the usual 96 rather than dividing by 0.
    env.screen->dpiX = 0;
    // 1500 / 15 = 100, with 15 being the factor at 96 dpi. This fallback belongs to the
    // conversion; fTwipsPerPixelY() reports a division by zero in the same situation.
    QCOMPARE(twipsToPixelsX(1500), 100.0);
}

// Supplies main() with the application object that has to exist before a test creates a QWidget.
// The moc file is included below the class because the class is defined in this source file and
// not in a header.
QTEST_MAIN(TestPlacement)
#include "test_placement.moc"
#include "widget/widget_windows.h"
