// The start-up sequence: global state, the first-run flag, the "unhide" word and the one message loop.
#include "app/globals.h"
#include "app/settings.h"
#include "app/startup.h"
#include "menu/lifecycle.h"
#include "support/test_support.h"
#include "widget/framework.h"
#include "widget/planet_widget.h"
#include "widget/widget_forms.h"

#include <QTest>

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
};

void TestStartup::initialiseKeepsFourFields()
{
    testing::Environment env;
    WidgetSettings.planetSelection = QStringLiteral("3");
    WidgetSettings.unhide = QStringLiteral("true");
    WidgetSettings.formXPos = QStringLiteral("100");
    WidgetSettings.formYPos = QStringLiteral("200");
    WidgetSettings.gaugeSize = QStringLiteral("80");
    gblRevealCount = 7;
    gblShiftHeld = true;
    initialiseGlobalVars();
    QCOMPARE(WidgetSettings.planetSelection, QStringLiteral("3"));
    QCOMPARE(WidgetSettings.unhide, QStringLiteral("true"));
    QCOMPARE(WidgetSettings.formXPos, QStringLiteral("100"));
    QCOMPARE(WidgetSettings.formYPos, QStringLiteral("200"));
    QVERIFY(WidgetSettings.gaugeSize.isEmpty());
    QCOMPARE(gblRevealCount, std::int16_t(0));
    QVERIFY(!gblShiftHeld);
    QCOMPARE(gblSettingsSection, QStringLiteral("Software\\Kelvo"));
}

void TestStartup::firstTimeRun_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("inFile");
    QTest::newRow("missing") << QString() << "false";
    QTest::newRow("true") << "true" << "false";
    QTest::newRow("capital True is not true") << "True" << "True";
    QTest::newRow("false") << "false" << "false";
    QTest::newRow("other") << "no" << "no";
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
    QVERIFY(gblPlanetWidget);
    QCOMPARE(gblPlanetWidget->Zoom(), 0.5);
    QVERIFY(fMain()->planetForm());
    QVERIFY(fMain()->planetForm()->isVisible());
    QVERIFY(fMain()->aboutForm());
    QVERIFY(!fMain()->aboutForm()->isVisible());
    // A second run rebuilds the forms in the same process.
    WidgetForm* before = fMain()->planetForm();
    unloadAllForms(false);
    main_routine();
    QVERIFY(fMain()->planetForm() != before);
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
    resetProgramEndingForTests();
}

void TestStartup::missingPictureIsReportedAndStartGoesOn()
{
    testing::Environment env;
    env.folders->program = env.configDir(); // no resources/ there
    env.writeSettings({QStringLiteral("firstTimeRun=false")});
    Cairo().imageList().Clear();
    testing::startWidget();
    QCOMPARE(env.dialogs->messages.size(), 2);
    QVERIFY(env.dialogs->messages[0].text.contains(QStringLiteral("about.png")));
    QVERIFY(env.dialogs->messages[1].text.endsWith(QStringLiteral(") in procedure addImagesToImageList of Module modMain")));
    QVERIFY(fMain()->planetForm());
    Cairo().imageList().Clear();
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
