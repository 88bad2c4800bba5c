// Long runs of reloads (F5 on the widget form) and of opening and closing the preferences window:
// every cycle ends with as many windows and objects as the first, and the settings file as it
// was. In the sanitizer build LeakSanitizer checks the same runs for lost memory at exit.
#include "menu/menu_commands.h"
#include "prefs/prefs_window.h"
#include "settings/settings.h"
#include "support/test_support.h"
#include "widget/planet_widget.h"
#include "widget/widget_forms.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>

namespace {

constexpr int kCycles = 200;

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every QObject below the top-level widgets, and the widgets themselves.
int objectCount()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += 1 + int(w->findChildren<QObject*>().size());
    return n;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList settings()
{
    return {QStringLiteral("firstTimeRun=false"), QStringLiteral("gaugeSize=40"), QStringLiteral("opacity=80"),
            QStringLiteral("maximiseFormX= 300"), QStringLiteral("maximiseFormY= 200")};
}

} // namespace

class TestReloadCycles : public QObject {
    Q_OBJECT
private slots:
    void reloadsByF5();
    void preferencesOpenAndClose();
};

void TestReloadCycles::reloadsByF5()
{
    testing::Environment env;
    env.writeSettings(settings());
    testing::startWidget();
    settle();
    const int windows = int(QApplication::topLevelWidgets().size());
    const int objects = objectCount();
    QByteArray afterFirst;

    for (int i = 0; i < kCycles; ++i) {
        QPointer<WidgetForm> form = planetForms()->planetForm();
        QVERIFY(form && !form->unloaded());
        // The key goes to the form the user sees; the reload runs inside its handler.
        QTest::keyClick(form, Qt::Key_F5);
        settle();
        QVERIFY2(form.isNull() && planetForms()->planetForm(),
                 qPrintable(QStringLiteral("cycle %1: no reload").arg(i)));
        QCOMPARE(int(QApplication::topLevelWidgets().size()), windows);
        QCOMPARE(objectCount(), objects);
        if (i == 0)
            afterFirst = contents(env.settingsFile());
    }
    QVERIFY(planetWidget());
    QCOMPARE(planetWidget()->Zoom(), 0.4);
    // Each reload unloads the hidden preferences window, which records its position: the same
    // position every time, nothing creeps.
    QCOMPARE(contents(env.settingsFile()), afterFirst);
}

void TestReloadCycles::preferencesOpenAndClose()
{
    testing::Environment env;
    env.writeSettings(settings());
    testing::startWidget();
    // The start-up leaves the window loaded but hidden; measure with it gone.
    unloadPreferences();
    settle();
    const int windows = int(QApplication::topLevelWidgets().size());
    const int objects = objectCount();

    for (int i = 0; i < kCycles; ++i) {
        showPreferences();
        settle();
        QVERIFY2(preferencesShown(), qPrintable(QStringLiteral("cycle %1: not open").arg(i)));
        QWidget* prefs = loadPreferencesWindowHidden();
        // Closed by its title bar's close button.
        QVERIFY(prefs->close());
        settle();
        QVERIFY(!preferencesLoaded());
        QCOMPARE(int(QApplication::topLevelWidgets().size()), windows);
        QCOMPARE(objectCount(), objects);
    }
    QVERIFY(env.dialogs->messages.isEmpty());
}

QTEST_MAIN(TestReloadCycles)
#include "test_reload_cycles.moc"
#include "widget/widget_windows.h"
