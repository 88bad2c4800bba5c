// The three background timers: hiding for a while and the reveal, the unhide request of a
// second instance, and following changes of the screen size.
#include <QtTest>

#include "base/coarse_timer.h"
#include "base/screen_model.h"
#include "placement/hide_clock.h"
#include "placement/placement.h"
#include "placement/timers.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "support/test_support.h"
#include "widget/planet_widget.h"
#include "widget/widget_form.h"
#include "widget/widget_forms.h"

namespace {

void startWith(testing::Environment& env, QStringList lines)
{
    lines << QStringLiteral("firstTimeRun=false");
    env.writeSettings(lines);
    testing::startWidget();
}

WidgetTimers* timers() { return widgetTimers(); }

void tick(int times)
{
    for (int i = 0; i < times; ++i)
        timers()->countTowardsReveal();
}

bool hidden() { return planetWidget() && planetWidget()->Hidden(); }

using testing::TimeScale;

} // namespace

class TestTimers : public QObject {
    Q_OBJECT
private slots:
    void configureTimersStartsTwo();
    void hidingTimeToMinutes_data();
    void hidingTimeToMinutes();
    void hideThenRevealOnTheRightTick_data();
    void hideThenRevealOnTheRightTick();
    void everyHideStartsCountingAfresh();
    void unhideRequest_data();
    void unhideRequest();
    void unhideRequestLeavesOrientationHidingAlone();
    void unhideKeepsEveryOtherKey();
    void unhideRequestInAFileReadBefore();
    void settingsFileVanishing_data();
    void settingsFileVanishing();
    void rotationReplacesOnlyOnSizeChange();
    void timersTickByThemselves();
    void switchingOnARunningTimerKeepsItsCount();
    void speedUpDividesEveryInterval();
};

void TestTimers::configureTimersStartsTwo()
{
    testing::Environment env;
    startWith(env, {});
    QCOMPARE(timers()->rotationTimer->interval(), 2500);
    QCOMPARE(timers()->settingsTimer->interval(), 6000);
    QCOMPARE(timers()->revealWidgetTimer->interval(), 5000);
    QVERIFY(timers()->rotationTimer->isActive());
    QVERIFY(timers()->settingsTimer->isActive());
    QVERIFY(!timers()->revealWidgetTimer->isActive());
    for (const QTimer* timer : {timers()->rotationTimer, timers()->settingsTimer, timers()->revealWidgetTimer})
        QCOMPARE(timer->timerType(), Qt::CoarseTimer);

    // A reload loads the timers anew: the reveal timer of a hide is gone, the two run again.
    hideWidgetForAWhile();
    QVERIFY(timers()->revealWidgetTimer->isActive());
    testing::stopWidget();
    QVERIFY(!widgetTimersLoaded());
    testing::startWidget();
    QVERIFY(!hidden());
    QVERIFY(timers()->rotationTimer->isActive());
    QVERIFY(timers()->settingsTimer->isActive());
    QVERIFY(!timers()->revealWidgetTimer->isActive());
}

void TestTimers::hidingTimeToMinutes_data()
{
    QTest::addColumn<QString>("hidingTime");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("minutes");
    QTest::newRow("0") << "0" << 0 << 1;
    QTest::newRow("1") << "1" << 0 << 5;
    QTest::newRow("2") << "2" << 0 << 10;
    QTest::newRow("3") << "3" << 0 << 20;
    QTest::newRow("4") << "4" << 0 << 30;
    QTest::newRow("5") << "5" << 7 << 60;
    QTest::newRow("6 keeps") << "6" << 7 << 7;
    QTest::newRow("-1 keeps") << "-1" << 5 << 5;
    QTest::newRow("empty keeps") << "" << 10 << 10;
    QTest::newRow("blank before keeps") << " 2" << 0 << 0;
    QTest::newRow("2.0 keeps") << "2.0" << 30 << 30;
    QTest::newRow("letters keep") << "two" << 1 << 1;
}

void TestTimers::hidingTimeToMinutes()
{
    QFETCH(QString, hidingTime);
    QFETCH(int, before);
    QFETCH(int, minutes);
    testing::Environment env;
    widgetSettings().hidingTime = hidingTime;
    hideClock().minutes = std::int16_t(before);
    setHidingTime();
    QCOMPARE(int(hideClock().minutes), minutes);
}

void TestTimers::hideThenRevealOnTheRightTick_data()
{
    QTest::addColumn<QString>("hidingTime");
    QTest::addColumn<int>("revealTick");
    QTest::newRow("1 minute") << "0" << 12;
    QTest::newRow("10 minutes") << "2" << 120;
    QTest::newRow("60 minutes") << "5" << 720;
    // Unrecognised since start: no minutes, so the first tick reveals.
    QTest::newRow("unrecognised") << "7" << 1;
}

void TestTimers::hideThenRevealOnTheRightTick()
{
    QFETCH(QString, hidingTime);
    QFETCH(int, revealTick);
    testing::Environment env;
    startWith(env, {"hidingTime=" + hidingTime, "opacity=70"});
    QCOMPARE(env.fileValue("widgetHidden"), QString()); // not written at start

    hideWidgetForAWhile();
    QVERIFY(hidden());
    QCOMPARE(planetWidget()->opacity(), 0.0);
    QVERIFY(timers()->revealWidgetTimer->isActive());
    QCOMPARE(env.fileValue("widgetHidden"), QStringLiteral("1"));

    tick(revealTick - 1);
    QVERIFY(hidden());
    QVERIFY(timers()->revealWidgetTimer->isActive());
    QCOMPARE(env.fileValue("widgetHidden"), QStringLiteral("1"));

    tick(1);
    QVERIFY(!hidden());
    QCOMPARE(planetWidget()->opacity(), 0.7);
    QVERIFY(!timers()->revealWidgetTimer->isActive());
    QCOMPARE(int(hideClock().revealCount), 0);
    QCOMPARE(env.fileValue("widgetHidden"), QStringLiteral("0"));
    QCOMPARE(widgetSettings().widgetHidden, QStringLiteral("0"));
    // (An unknown hidingTime is the preferences list's own report; the hiding cycle reports nothing.)
    for (const testing::RecordedMessage& m : env.dialogs->messages)
        QVERIFY2(!m.text.contains("frmTimer") && !m.text.contains("menuForm") && !m.text.contains("setHidingTime"),
                 qPrintable(m.text));
}

void TestTimers::everyHideStartsCountingAfresh()
{
    testing::Environment env;
    startWith(env, {"hidingTime=0"});
    hideWidgetForAWhile();
    tick(5);
    QCOMPARE(int(hideClock().revealCount), 5);

    // Shown early by a second instance: still counting, the file still says hidden.
    env.writeSettings({"hidingTime=0", "firstTimeRun=false", "widgetHidden=1", "unhide=true"});
    timers()->checkSettingsFile();
    QVERIFY(!hidden());
    QVERIFY(timers()->revealWidgetTimer->isActive());
    QCOMPARE(int(hideClock().revealCount), 5);
    QCOMPARE(env.fileValue("widgetHidden"), QStringLiteral("1"));

    // Hidden again: a whole minute from now, not the seven ticks the old count had left.
    hideWidgetForAWhile();
    QCOMPARE(int(hideClock().revealCount), 0);
    tick(11);
    QVERIFY(hidden());
    tick(1);
    QVERIFY(!hidden());

    // The same while still hidden: a second hide starts its own minute.
    hideWidgetForAWhile();
    tick(8);
    hideWidgetForAWhile();
    tick(11);
    QVERIFY(hidden());
    tick(1);
    QVERIFY(!hidden());
}

void TestTimers::unhideRequest_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("left"); // the key's value afterwards; null when removed
    QTest::newRow("true") << "unhide=true" << true << QString();
    QTest::newRow("key in other letter case") << "UNHIDE=true" << true << QString();
    QTest::newRow("blanks around the value") << "unhide = true " << true << QString();
    QTest::newRow("capitals") << "unhide=TRUE" << false << "TRUE";
    QTest::newRow("capital T") << "unhide=True" << false << "True";
    QTest::newRow("false") << "unhide=false" << false << "false";
    QTest::newRow("1") << "unhide=1" << false << "1";
    QTest::newRow("empty") << "unhide=" << false << "";
    QTest::newRow("no key") << "gaugeSize=30" << false << QString();
}

void TestTimers::unhideRequest()
{
    QFETCH(QString, line);
    QFETCH(bool, shown);
    QFETCH(QString, left);
    testing::Environment env;
    startWith(env, {"hidingTime=0"});
    hideWidgetForAWhile();
    env.writeSettings({"widgetHidden=1", "firstTimeRun=false", line});
    timers()->checkSettingsFile();
    QCOMPARE(!hidden(), shown);
    QCOMPARE(env.fileValue("unhide"), left);
    QCOMPARE(env.fileValue("unhide").isNull(), left.isNull());
    // Nothing else of the hiding cycle changes.
    QVERIFY(timers()->revealWidgetTimer->isActive());
    QCOMPARE(env.fileValue("widgetHidden"), QStringLiteral("1"));
}

void TestTimers::unhideRequestLeavesOrientationHidingAlone()
{
    // Turned into the orientation it is hidden in: transparent, but not Hidden.
    testing::Environment env;
    startWith(env, {"aspectHidden=1"});
    env.screen->screenSize = QSize(1080, 1920);
    timers()->followScreen();
    QCOMPARE(planetWidget()->opacity(), 0.0);
    QVERIFY(!hidden());

    env.writeSettings({"aspectHidden=1", "firstTimeRun=false", "unhide=true"});
    timers()->checkSettingsFile();
    QCOMPARE(planetWidget()->opacity(), 0.0);
    QVERIFY(env.fileValue("unhide").isNull());
    QCOMPARE(env.fileValue("aspectHidden"), QStringLiteral("1"));
}

void TestTimers::unhideKeepsEveryOtherKey()
{
    testing::Environment env;
    startWith(env, {"hidingTime=0"});
    hideWidgetForAWhile();
    // Another process rewrote the file since: its keys survive both the request's removal and
    // the reveal's write.
    env.writeSettings({"gaugeSize=40", "unhide=true", "maximiseFormX= 12", "; a comment", "custom=kept"});
    timers()->checkSettingsFile();
    tick(12);
    QCOMPARE(env.fileValue("unhide"), QString());
    QCOMPARE(env.fileValue("widgetHidden"), QStringLiteral("0"));
    QCOMPARE(env.fileValue("gaugeSize"), QStringLiteral("40"));
    QCOMPARE(env.fileValue("maximiseFormX"), QStringLiteral("12"));
    QCOMPARE(env.fileValue("custom"), QStringLiteral("kept"));
    QVERIFY(env.readSettingsText().contains("; a comment"));
}

void TestTimers::unhideRequestInAFileReadBefore()
{
    testing::Environment env;
    startWith(env, {"hidingTime=0", "unhide=TRUE"});
    hideWidgetForAWhile();
    // A file that has not changed for a while is read once; the value it holds stays in force.
    QTest::qSleep(2100);
    timers()->checkSettingsFile();
    timers()->checkSettingsFile();
    QVERIFY(hidden());
    QCOMPARE(widgetSettings().unhide, QStringLiteral("TRUE"));
    // Edited in place to the request, with its size and its file kept: still seen.
    QFile file(env.settingsFile());
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray text = file.readAll();
    const qsizetype at = text.indexOf("unhide=TRUE");
    QVERIFY(at >= 0);
    text.replace(at, 11, "unhide=true");
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(text), text.size());
    file.close();
    timers()->checkSettingsFile();
    QVERIFY(!hidden());
    QVERIFY(env.fileValue("unhide").isNull());
    // Right after a change the times may not tell the next one yet: that file is read again.
    hideWidgetForAWhile();
    QVERIFY(hidden());
    timers()->checkSettingsFile();
    env.writeSettings({"hidingTime=0", "firstTimeRun=false", "widgetHidden=1", "unhide=true"});
    timers()->checkSettingsFile();
    QVERIFY(!hidden());
    QVERIFY(env.fileValue("unhide").isNull());
}

void TestTimers::settingsFileVanishing_data()
{
    QTest::addColumn<bool>("wholeFolder");
    QTest::newRow("file deleted") << false;
    QTest::newRow("folder deleted") << true;
}

void TestTimers::settingsFileVanishing()
{
    QFETCH(bool, wholeFolder);
    testing::Environment env;
    startWith(env, {"hidingTime=0", "gaugeSize=40"});
    hideWidgetForAWhile();
    if (wholeFolder)
        QVERIFY(QDir(settingsLocation().dir).removeRecursively());
    else
        QVERIFY(QFile::remove(settingsLocation().file));

    // Every timer goes on ticking without a report; the hiding cycle ends as usual.
    for (int i = 0; i < 3; ++i) {
        timers()->checkSettingsFile();
        timers()->followScreen();
    }
    QVERIFY(hidden());
    tick(12);
    QVERIFY(!hidden());
    QVERIFY(!timers()->revealWidgetTimer->isActive());
    QVERIFY(env.dialogs->messages.isEmpty());
    QCOMPARE(widgetSettings().gaugeSize, QStringLiteral("40"));
    if (wholeFolder) {
        QVERIFY(!QFile::exists(settingsLocation().file));
    } else {
        // The reveal writes its one key into a new file, like any writer would.
        QCOMPARE(env.fileValue("widgetHidden"), QStringLiteral("0"));
    }
}

void TestTimers::rotationReplacesOnlyOnSizeChange()
{
    testing::Environment env;
    startWith(env, {"maximiseFormX= 100", "maximiseFormY= 100"});
    WidgetForm* form = planetForms()->planetForm();
    const int widthTwips = screenModel().widthTwips;

    // Same size: nothing is re-placed, even a form that stands off the screen.
    form->Move(2500, 1500);
    env.screen->dpiX = 192;
    env.screen->dpiY = 192;
    timers()->followScreen();
    QCOMPARE(form->Left(), 2500.0f);
    QCOMPARE(form->Top(), 1500.0f);

    // A new size: placed again, and the new size becomes the one last placed.
    env.screen->screenSize = QSize(1080, 1920);
    timers()->followScreen();
    QCOMPARE(form->Left(), 930.0f);
    QCOMPARE(form->Top(), 1500.0f);
    QCOMPARE(screenModel().orientation, ScreenOrientation::Portrait);
    QCOMPARE(screenModel().oldWidth, 1080);
    QCOMPARE(screenModel().oldHeight, 1920);
    // The twips are measured once per start.
    QCOMPARE(screenModel().widthTwips, widthTwips);
    QCOMPARE(screenModel().twipsPerPixelX, 15);

    form->Move(2500, 1500);
    timers()->followScreen();
    QCOMPARE(form->Left(), 2500.0f);
}

void TestTimers::timersTickByThemselves()
{
    // Wiring: the real timers, sped up, do the work of their handlers.
    TimeScale fast(500);
    testing::Environment env;
    startWith(env, {"hidingTime=0"});
    hideWidgetForAWhile();
    QVERIFY(hidden());
    QTRY_VERIFY_WITH_TIMEOUT(!hidden(), 2000);
    QCOMPARE(env.fileValue("widgetHidden"), QStringLiteral("0"));

    writeIniValue(settingsLocation().section, QStringLiteral("unhide"), QStringLiteral("true"),
                  settingsLocation().file);
    QTRY_VERIFY_WITH_TIMEOUT(env.fileValue("unhide").isNull(), 2000);

    WidgetForm* form = planetForms()->planetForm();
    form->Move(5000, 100);
    env.screen->screenSize = QSize(1280, 1024);
    QTRY_COMPARE_WITH_TIMEOUT(form->Left(), 1130.0f, 2000);
}

void TestTimers::switchingOnARunningTimerKeepsItsCount()
{
    testing::Environment env;
    startWith(env, {});
    QTimer* rotation = timers()->rotationTimer;
    QTest::qWait(400);
    configureTimers();
    QVERIFY(rotation->isActive());
    // Started afresh it would have its whole 2.5 s to go again.
    QVERIFY2(rotation->remainingTime() < 2300, qPrintable(QString::number(rotation->remainingTime())));
}

void TestTimers::speedUpDividesEveryInterval()
{
    struct Case {
        const char* name;
        double factor;
        int ms;
        int scaled;
    };
    const Case cases[] = {
        {"real time", 1, 6000, 6000},
        {"ten seconds in ten ms", 1000, 10000, 10},
        {"rounded", 4, 10, 3},
        {"never below 1 ms", 500, 20, 1},
        {"no factor is real time", 0, 2500, 2500},
        {"a negative one too", -3, 5000, 5000},
    };
    for (const Case& c : cases) {
        TimeScale speedUp(c.factor);
        QVERIFY2(scaledInterval(c.ms) == c.scaled, c.name);
        QObject owner;
        const QTimer* timer = makeCoarseTimer(c.ms, &owner);
        QVERIFY2(timer->interval() == c.scaled, c.name);
        QCOMPARE(timer->timerType(), Qt::CoarseTimer);
        QVERIFY(!timer->isActive());
    }
}

QTEST_MAIN(TestTimers)
#include "test_timers.moc"
#include "widget/widget_windows.h"
