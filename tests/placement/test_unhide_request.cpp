// The requester side of "unhide": only the exact word writes the request and ends the instance.
// Ending is for good, so the one ending case runs last.
#include <QtTest>

#include "app/lifecycle.h"
#include "app/startup.h"
#include "placement/timers.h"
#include "settings/settings.h"
#include "support/test_support.h"
#include "widget/widget_forms.h"

class TestUnhideRequest : public QObject {
    Q_OBJECT
private slots:
    void otherWordsStartNormally_data();
    void otherWordsStartNormally();
    void exactWordWritesRequestAndEnds();
};

void TestUnhideRequest::otherWordsStartNormally_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("capital") << QStringList{"Unhide"};
    QTest::newRow("capitals") << QStringList{"UNHIDE"};
    QTest::newRow("blank before") << QStringList{" unhide"};
    QTest::newRow("further words") << QStringList{"unhide", "now"};
    QTest::newRow("word after others") << QStringList{"please", "unhide"};
}

void TestUnhideRequest::otherWordsStartNormally()
{
    QFETCH(QStringList, arguments);
    testing::Environment env;
    env.writeSettings({"firstTimeRun=false"});
    setCommandLine(arguments);
    testing::startWidget();
    QVERIFY(!programEnding());
    QVERIFY(planetForms()->planetForm());
    QVERIFY(widgetTimersLoaded());
    QVERIFY(widgetTimers()->settingsTimer->isActive());
    QVERIFY(env.fileValue("unhide").isNull());
    setCommandLine({});
}

void TestUnhideRequest::exactWordWritesRequestAndEnds()
{
    testing::Environment env;
    env.writeSettings({"firstTimeRun=false", "maximiseFormX=-40", "maximiseFormY= 70.5"});
    setCommandLine({"unhide"});
    testing::startWidget();
    QCOMPARE(env.fileValue("unhide"), QStringLiteral("true"));
    QVERIFY(programEnding());
    // Its own forms are gone and its timers never started.
    QVERIFY(!planetForms()->planetForm());
    QVERIFY(!widgetTimersLoaded());
    // On the way out it saved its own position, as placed (the left edge pulled onto the screen),
    // with its leading space.
    QCOMPARE(env.fileValue("maximiseFormX"), QStringLiteral(" 10"));
    QCOMPARE(env.fileValue("maximiseFormY"), QStringLiteral(" 70.5"));
    QVERIFY(env.dialogs->messages.isEmpty());
}

QTEST_MAIN(TestUnhideRequest)
#include "test_unhide_request.moc"
