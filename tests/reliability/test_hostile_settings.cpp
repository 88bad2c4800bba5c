// Every key of the settings file times every hostile value: the widget starts, is there to use,
// follows the rule of that key, and the file keeps every line the start-up does not own.
// Each file mixes CRLF and LF line endings and carries lines of other programs.
#include "app/lifecycle.h"
#include "placement/hide_clock.h"
#include "placement/timers.h"
#include "prefs/prefs_window.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "support/test_support.h"
#include "widget/planet_widget.h"
#include "widget/widget_forms.h"

#include <QFile>
#include <QHash>
#include <QTest>

#include <cmath>

namespace {

struct Hostile {
    const char* name;
    QByteArray bytes;
};

QList<Hostile> hostileValues()
{
    return {
        {"empty", QByteArray()},
        {"blanks", QByteArray("   \t ")},
        {"letters", QByteArray("abc")},
        {"10000 letters", QByteArray(10000, 'x')},
        {"10000 digits", QByteArray(10000, '9')},
        {"negative", QByteArray("-7")},
        {"1e309", QByteArray("1e309")},
        {"NaN", QByteArray("NaN")},
        {"not text", QByteArray("\xff\xfe\xc0\x80\x01\x7f", 6)},
    };
}

// Lines of other programs and of the user, which no start may touch; CRLF and LF mixed.
const QByteArray kForeignHead = "; the user's own note\r\n[Other Program]\nkey=kept\r\n";
const QByteArray kForeignTail = "ourComment=not a setting of ours\r\n# hash comment\n";

QByteArray fileText(const QByteArray& key, const QByteArray& value)
{
    QByteArray text = kForeignHead + "[Software\\Kelvo]\r\n";
    // A later start is the ordinary case; firstTimeRun gets its own hostile rows.
    if (key != "firstTimeRun")
        text += "firstTimeRun=false\n";
    text += key + "=" + value + "\r\n";
    return text + kForeignTail;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isFinite(double v) { return std::isfinite(v); }

} // namespace

class TestHostileSettings : public QObject {
    Q_OBJECT
private slots:
    void everyKeyEveryValue_data();
    void everyKeyEveryValue();
    void bytesReadAndWrittenBackStay_data();
    void bytesReadAndWrittenBackStay();
};

void TestHostileSettings::everyKeyEveryValue_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    int count = 0;
    const SettingKey* keys = settingKeys(&count);
    for (int i = 0; i < count; ++i)
        for (const Hostile& h : hostileValues())
            QTest::addRow("%s=%s", keys[i].name, h.name) << QByteArray(keys[i].name) << h.bytes;
}

void TestHostileSettings::everyKeyEveryValue()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    testing::Environment env;
    env.writeSettings({});
    const QByteArray before = fileText(key, value);
    {
        QFile file(env.settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(before), before.size());
    }
    testing::startWidget();

    // The widget is there, drawn at a size and place that exist.
    WidgetForm* form = planetForms()->planetForm();
    QVERIFY(form && !form->unloaded() && form->isVisible());
    QVERIFY(planetWidget());
    QVERIFY(planetWidget()->Zoom() >= 0.05 && planetWidget()->Zoom() <= 1.2);
    QVERIFY(isFinite(planetWidget()->opacity()));
    QVERIFY(isFinite(form->Left()) && isFinite(form->Top()));
    QVERIFY(widgetTimersLoaded());
    QVERIFY(preferencesLoaded());

    // The timers' ticks cope with the value too; an unhide value other than "true" is no request
    // and stays in the file (the line check below).
    widgetTimers()->checkSettingsFile();
    widgetTimers()->followScreen();

    // The rule of each key with a value it does not know.
    // Blanks around a value are dropped on read, so blanks alone read as empty and get the default.
    const bool empty = value.trimmed().isEmpty();
    if (key == "widgetHidden")
        QVERIFY(!planetWidget()->Hidden()); // forced to "0" on every read
    if (key == "showTaskbar")
        QCOMPARE(form->ShowInTaskbar(), !empty); // only "0" hides the button; empty becomes "0"
    if (key == "preventDragging")
        QCOMPARE(planetWidget()->Locked(), !empty); // only "0" means movable; empty becomes "0"
    if (key == "hidingTime")
        QCOMPARE(int(hideClock().minutes), empty ? 1 : 0); // unknown text leaves the minutes alone
    if (key == "firstTimeRun")
        QCOMPARE(preferencesShown(), empty); // only the empty value becomes "true"

    // Every line that is not one of the start-up's own keys is still there, byte for byte.
    const QByteArray after = contents(env.settingsFile());
    QVERIFY2(after.startsWith(kForeignHead), after.left(200).constData());
    QVERIFY2(after.contains(kForeignTail), after.right(200).constData());
    // The start owns three keys when they read empty: the first run writes firstTimeRun, the
    // preferences' opening tab switch writes lastSelectedTab, and the theme writes skinTheme back,
    // each with its default. Any other value, skinTheme's included, stays as it was.
    static const QHash<QByteArray, QByteArray> kOwnedWhenEmpty = {
        {"firstTimeRun", "false"}, {"lastSelectedTab", "general"}, {"skinTheme", "dark"}};
    if (empty && kOwnedWhenEmpty.contains(key)) {
        QCOMPARE(env.fileValue(QString::fromLatin1(key)).toUtf8(), kOwnedWhenEmpty.value(key));
        return;
    }
    const QByteArray ownLine = key + "=" + value + "\r\n";
    QVERIFY2(after.contains(ownLine), qPrintable(QString::fromLatin1(key) + " line lost or changed"));
}

void TestHostileSettings::bytesReadAndWrittenBackStay_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("8-bit code page") << QByteArray("Caf\xe9 \xc0 la carte");
    QTest::newRow("byte order mark bytes") << QByteArray("\xff\xfe");
    QTest::newRow("lone continuation") << QByteArray("a\x80z");
    QTest::newRow("cut sequence at the end") << QByteArray("euro \xe2\x82");
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf");
    QTest::newRow("valid and invalid mixed") << QByteArray("\xc3\xa9\xe9\xf0\x9f\x8c\x8d\xed\xa0\x80");
    QTest::newRow("valid text") << QByteArray("\xc3\xa9t\xc3\xa9 \xf0\x9f\x8c\x8d");
}

// What the program reads and writes back unchanged (the theme, a save of the preferences)
// keeps its bytes, text or not.
void TestHostileSettings::bytesReadAndWrittenBackStay()
{
    QFETCH(QByteArray, value);
    testing::Environment env;
    env.writeSettings({});
    const QString file = env.settingsFile();
    QVERIFY(ini::writeValue(file, "Software\\Kelvo", "prefsFont", value) == ini::WriteStatus::Ok);
    readSettingsFile(QStringLiteral("Software\\Kelvo"), file);
    if (value.isValidUtf8())
        QCOMPARE(widgetSettings().prefsFont, QString::fromUtf8(value)); // text stays text
    writeIniValue(QStringLiteral("Software\\Kelvo"), QStringLiteral("prefsFont"), widgetSettings().prefsFont, file);
    QCOMPARE(ini::readValue(file, "Software\\Kelvo", "prefsFont"), value);
    const QString single = readIniValue(QStringLiteral("Software\\Kelvo"), QStringLiteral("prefsFont"), file);
    writeIniValue(QStringLiteral("Software\\Kelvo"), QStringLiteral("dblClickCommand"), single, file);
    QCOMPARE(ini::readValue(file, "Software\\Kelvo", "dblClickCommand"), value);
}

QTEST_MAIN(TestHostileSettings)
#include "test_hostile_settings.moc"
#include "widget/widget_windows.h"
