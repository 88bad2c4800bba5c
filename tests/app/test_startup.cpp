// The start-up sequence: global state, the first-run flag, the "unhide" word, the one message loop
// and one widget per settings file.
#include "app/event_loop.h"
#include "app/lifecycle.h"
#include "app/startup.h"
#include "placement/hide_clock.h"
#include "placement/timers.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "support/test_support.h"
#include "widget/image_list.h"
#include "widget/planet_widget.h"
#include "widget/widget_form.h"
#include "widget/widget_forms.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initialiseKeepsFourFields();
    void firstTimeRun_data();
    void firstTimeRun();
    void startupCreatesTheWidgetWithoutASecondLoop();
    void commandLine_data();
    void commandLine();
    void missingPictureIsReportedAndStartGoesOn();
    void startWhileAnotherRuns_data();
    void startWhileAnotherRuns();
    void firstStartKeepsTheLockThroughReloads();
};

void TestStartup::initialiseKeepsFourFields()
{
    testing::Environment env;
    widgetSettings().planetSelection = QStringLiteral("3");
    widgetSettings().unhide = QStringLiteral("true");
    widgetSettings().formXPos = QStringLiteral("100");
    widgetSettings().formYPos = QStringLiteral("200");
    widgetSettings().gaugeSize = QStringLiteral("80");
    hideClock().revealCount = 7;
    initialiseGlobalVars();
    QCOMPARE(widgetSettings().planetSelection, QStringLiteral("3"));
    QCOMPARE(widgetSettings().unhide, QStringLiteral("true"));
    QCOMPARE(widgetSettings().formXPos, QStringLiteral("100"));
    QCOMPARE(widgetSettings().formYPos, QStringLiteral("200"));
    QVERIFY(widgetSettings().gaugeSize.isEmpty());
    QCOMPARE(hideClock().revealCount, std::int16_t(0));
    QCOMPARE(settingsLocation().section, QStringLiteral("Software\\Kelvo"));
}

void TestStartup::firstTimeRun_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("inFile");
    QTest::newRow("missing") << QString() << "false";
    QTest::newRow("true") << "true"
                          << "false";
    QTest::newRow("capital True is not true") << "True"
                                              << "True";
    QTest::newRow("false") << "false"
                           << "false";
    QTest::newRow("other") << "no"
                           << "no";
}

void TestStartup::firstTimeRun()
{
    QFETCH(QString, stored);
    QFETCH(QString, inFile);
    testing::Environment env;
    if (!stored.isNull())
        env.writeSettings({QStringLiteral("firstTimeRun=") + stored});
    testing::startWidget();
    QCOMPARE(env.fileValue(QStringLiteral("firstTimeRun")), inFile);
}

void TestStartup::startupCreatesTheWidgetWithoutASecondLoop()
{
    testing::Environment env;
    env.writeSettings({QStringLiteral("firstTimeRun=false"), QStringLiteral("gaugeSize=50")});
    testing::startWidget(); // the loop counts as running, so main_routine returns
    QVERIFY(planetWidget());
    QCOMPARE(planetWidget()->Zoom(), 0.5);
    QVERIFY(planetForms()->planetForm());
    QVERIFY(planetForms()->planetForm()->isVisible());
    QVERIFY(planetForms()->aboutForm());
    QVERIFY(!planetForms()->aboutForm()->isVisible());
    // A second run rebuilds the forms in the same process.
    WidgetForm* before = planetForms()->planetForm();
    unloadAllForms(false);
    main_routine();
    QVERIFY(planetForms()->planetForm() != before);
    QVERIFY(env.dialogs->messages.isEmpty());
}

void TestStartup::commandLine_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<bool>("request");
    QTest::newRow("unhide") << QStringList{QStringLiteral("unhide")} << true;
    QTest::newRow("Unhide") << QStringList{QStringLiteral("Unhide")} << false;
    QTest::newRow("unhide now") << QStringList{QStringLiteral("unhide"), QStringLiteral("now")} << false;
    QTest::newRow("blank after") << QStringList{QStringLiteral("unhide ")} << false;
    QTest::newRow("none") << QStringList{} << false;
}

void TestStartup::commandLine()
{
    QFETCH(QStringList, words);
    QFETCH(bool, request);
    testing::Environment env;
    env.writeSettings({QStringLiteral("firstTimeRun=false"), QStringLiteral("maximiseFormX= 40")});
    setCommandLine(words);
    testing::startWidget();
    setCommandLine({});
    QCOMPARE(env.fileValue(QStringLiteral("unhide")), request ? QStringLiteral("true") : QString());
    QCOMPARE(programEnding(), request);
    if (request) // the requester writes its own position on the way out
        QVERIFY(!env.fileValue(QStringLiteral("maximiseFormX")).isNull());
}

void TestStartup::missingPictureIsReportedAndStartGoesOn()
{
    testing::Environment env;
    env.folders->program = env.configDir(); // no resources/ there
    env.writeSettings({QStringLiteral("firstTimeRun=false")});
    sharedImageList().Clear();
    testing::startWidget();
    QCOMPARE(env.dialogs->messages.size(), 2);
    QVERIFY(env.dialogs->messages[0].text.contains(QStringLiteral("about.png")));
    QVERIFY(env.dialogs->messages[1].text.endsWith(
        QStringLiteral(") in procedure addImagesToImageList of Module modMain")));
    QVERIFY(planetForms()->planetForm());
    sharedImageList().Clear();
}

// Another process runs the widget for the same settings file (a lock of the test's own stands for
// it: a second lock on one file conflicts within a process too).
void TestStartup::startWhileAnotherRuns_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<bool>("reload");
    QTest::addColumn<bool>("handOver");
    QTest::newRow("plain start") << QStringList{} << false << true;
    QTest::newRow("other words") << QStringList{QStringLiteral("Unhide")} << false << true;
    QTest::newRow("unhide as before") << QStringList{QStringLiteral("unhide")} << false << false;
    QTest::newRow("a reload never ends") << QStringList{} << true << false;
}

void TestStartup::startWhileAnotherRuns()
{
    QFETCH(QStringList, words);
    QFETCH(bool, reload);
    QFETCH(bool, handOver);
    testing::Environment env;
    // A start that placed its own widget would pull this position onto the screen and save it.
    env.writeSettings({QStringLiteral("firstTimeRun=false"), QStringLiteral("maximiseFormX=-40")});
    const auto other = platform::lockInstance(env.settingsFile());
    QVERIFY(!other->heldElsewhere());
    const bool unhide = isUnhideCommand(words.join(QLatin1Char(' ')));

    setCommandLine(words);
    eventLoop().setRunningForTests(reload);
    // Should the start go on into the message loop after all, this ends it.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
    guard.start(3000);
    main_routine();
    const bool guardFired = !guard.isActive();
    setCommandLine({});
    eventLoop().setRunningForTests(true);

    QVERIFY(!guardFired);
    QCOMPARE(env.fileValue(QStringLiteral("unhide")), handOver || unhide ? QStringLiteral("true") : QString());
    QCOMPARE(programEnding(), unhide);
    QCOMPARE(planetForms()->planetForm() != nullptr, !handOver && !unhide);
    if (handOver) // the request alone: the position in the file stays as it was
        QCOMPARE(env.fileValue(QStringLiteral("maximiseFormX")), QStringLiteral("-40"));
    QVERIFY(env.dialogs->messages.isEmpty());
}

// The first start takes the lock and keeps it while a reload runs the start-up again in the loop.
void TestStartup::firstStartKeepsTheLockThroughReloads()
{
    testing::Environment env;
    env.writeSettings({QStringLiteral("firstTimeRun=false")});
    setCommandLine({});
    eventLoop().setRunningForTests(false);
    bool heldDuringRun = false;
    QPointer<WidgetForm> firstForm;
    QTimer::singleShot(100, qApp, [&] {
        heldDuringRun = platform::lockInstance(env.settingsFile())->heldElsewhere();
        firstForm = planetForms()->planetForm();
        reloadWidget();
        // Exit, not quit: a quit closes every window first, and a closed planet form ends the program.
        QTimer::singleShot(100, qApp, [] { QCoreApplication::exit(0); });
    });
    QTimer guard; // ends a loop that the steps above failed to end
    QObject::connect(&guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
    guard.start(5000);
    main_routine(); // returns when the loop ends
    eventLoop().setRunningForTests(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(heldDuringRun);
    QVERIFY(firstForm.isNull()); // the reload rebuilt the widget
    QVERIFY(planetForms()->planetForm());
    QVERIFY(platform::lockInstance(env.settingsFile())->heldElsewhere());
    QVERIFY(env.fileValue(QStringLiteral("unhide")).isNull());
    QVERIFY(env.dialogs->messages.isEmpty());
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
#include "widget/widget_windows.h"
