// The settings file as the program sees it: where it lives, how it is read, what defaults fill in,
// and how single keys are written and removed.
#include "app/program.h"
#include "app/startup.h"
#include "settings/deferred_writes.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <utility>

// These tests drive the settings engine against a real file and check both what lands in memory
// and what stays on disk. A test sets up its own testing::Environment first, then usually writes a
// file and calls initialiseGlobalVars and getToolSettingsFile, because settingsLocation() is
// relied on from then on. From there readSettingsFile copies the file into widgetSettings(), and
// validateInputs fills gaps in that copy, so the order read, then validate matters. Writes go the
// other way, either from a field through writeSetting or directly through writeIniValue and
// removeIniValue. The settings, the location and the held-write hook are shared state reached
// through free functions.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void firstStartCreatesFolderAndEmptyFile();
    void readsEveryKeyAndForcesWidgetHidden();
    void valuesAreReadWhole();
    // Qt Test runs the _data slot first and then the slot of the same name once per row, so the
    // two names must keep matching.
    void defaultsFillOnlyEmptyFields_data();
    void defaultsFillOnlyEmptyFields();
    void hostileFileReadsWithoutHarm();
    void keysIgnoreLetterCase();
    void writeAndRemoveKeepOtherLines();
    void unchangedWriteLeavesTheFileAlone();
    void settingsFileThatIsAFolderIsReportedOnce();
    void unwritableFolderIsReportedAndDefaultsApply();
    void heldWritesReachTheFileFirst_data();
    void heldWritesReachTheFileFirst();
    void heldChangeOutlivesItsRoot();
};

void TestSettings::firstStartCreatesFolderAndEmptyFile()
{
    testing::Environment env;
    initialiseGlobalVars();
    getToolSettingsFile();
    QCOMPARE(settingsLocation().file, env.settingsFile());
    QVERIFY(QFileInfo(settingsLocation().dir).isDir());
    QVERIFY(QFileInfo(settingsLocation().file).isFile());
    QCOMPARE(QFileInfo(settingsLocation().file).size(), 0);
    // Creating the missing folder and file is a normal first start, so it must not raise a dialog.
    QVERIFY(env.dialogs->messages.isEmpty());
}

void TestSettings::readsEveryKeyAndForcesWidgetHidden()
{
    testing::Environment env;
    int count = 0;
    // The test walks the engine's own key table, so a key added there is covered without a change
    // here, unless it gets special treatment on reading. Each value carries its index, for example
    // v3 for the key at index 3, so a value that lands in the wrong field fails the comparison.
    const SettingKey* keys = settingKeys(&count);
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString::fromLatin1(keys[i].name) + QStringLiteral("=v") + QString::number(i);
    env.writeSettings(lines);
    initialiseGlobalVars();
    getToolSettingsFile();
    readSettingsFile(settingsLocation().section, settingsLocation().file);
    for (int i = 0; i < count; ++i) {
        const QLatin1String name(keys[i].name);
        // The table stores a pointer to member for each key, which picks the matching field out of
        // the settings object.
        const QString value = widgetSettings().*keys[i].field;
        if (name == QLatin1String("widgetHidden"))
            QCOMPARE(value, QStringLiteral("0"));
        else if (name == QLatin1String("unhide") || name == QLatin1String("formXPos")
                 || name == QLatin1String("formYPos"))
            QVERIFY2(value.isEmpty(), keys[i].name); // these have readers of their own
        else
            QCOMPARE(value, QStringLiteral("v") + QString::number(i));
    }
}

void TestSettings::valuesAreReadWhole()
{
    testing::Environment env;
    // The length is far beyond a usual line buffer, so a reader that cuts values short would fail
    // the comparison.
    const QString longValue(10000, QLatin1Char('x'));
    // Blanks around a value are dropped but those inside it stay: "  /tmp/a b  " is read as
    // "/tmp/a b".
    env.writeSettings({QStringLiteral("dblClickCommand=") + longValue, QStringLiteral("openFile=  /tmp/a b  ")});
    initialiseGlobalVars();
    getToolSettingsFile();
    readSettingsFile(settingsLocation().section, settingsLocation().file);
    QCOMPARE(widgetSettings().dblClickCommand, longValue);
    QCOMPARE(widgetSettings().openFile, QStringLiteral("/tmp/a b"));
}

void TestSettings::defaultsFillOnlyEmptyFields_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty gaugeSize") << "gaugeSize"
                                     << ""
                                     << "25";
    // Text that is no number is still not empty, so validateInputs leaves it alone.
    QTest::newRow("letters stay") << "gaugeSize"
                                  << "abc"
                                  << "abc";
    // Three blanks are trimmed to nothing on reading, so the field is empty when validateInputs
    // sees it and becomes 100.
    QTest::newRow("blank counts as empty after trimming") << "opacity"
                                                          << "   "
                                                          << "100";
    QTest::newRow("font") << "prefsFont"
                          << ""
                          << "times new roman";
    QTest::newRow("tab") << "lastSelectedTab"
                         << ""
                         << "general";
    QTest::newRow("theme") << "skinTheme"
                           << ""
                           << "dark";
    QTest::newRow("level") << "windowLevel"
                           << ""
                           << "1";
    QTest::newRow("first run") << "firstTimeRun"
                               << ""
                               << "true";
    // This row and the next two name keys without a default; they must stay empty even after
    // validateInputs.
    QTest::newRow("offset stays empty") << "landscapeHoffset"
                                        << ""
                                        << "";
    QTest::newRow("command stays empty") << "dblClickCommand"
                                         << ""
                                         << "";
    QTest::newRow("position not filled") << "maximiseFormX"
                                         << ""
                                         << "";
    // Filling defaults is no range check: a stored value is kept whatever it is.
    QTest::newRow("out of domain stays") << "hidingTime"
                                         << "9"
                                         << "9";
}

void TestSettings::defaultsFillOnlyEmptyFields()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    testing::Environment env;
    env.writeSettings({key + QLatin1Char('=') + stored});
    initialiseGlobalVars();
    getToolSettingsFile();
    readSettingsFile(settingsLocation().section, settingsLocation().file);
    validateInputs();
    // The lookup result is dereferenced at once, so each row must name a key that findSettingKey
    // knows.
    QCOMPARE(widgetSettings().*findSettingKey(key)->field, expected);
    // The defaults live in memory only.
    QCOMPARE(env.fileValue(key), stored.trimmed());
}

void TestSettings::hostileFileReadsWithoutHarm()
{
    testing::Environment env;
    // The file is written here byte by byte, and QFile::open does not create missing folders.
    QDir().mkpath(env.configDir() + QStringLiteral("/Kelvo"));
    QFile f(env.settingsFile());
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The literal is split before 80 because a hex escape takes every hex digit that follows;
    // joined, \x01 would swallow the 8 and the 0.
    static const char binary[] = "garbage line without equals\r\n[Software\\Kelvo]\r\ngaugeSize=\xff\xfe\x00\x01"
                                 "80\r\n";
    // The data holds a zero byte, so the length comes from the array size, less the closing
    // terminator. A length found by strlen would stop in the middle of the gaugeSize line.
    f.write(binary, sizeof(binary) - 1);
    // The same section name in lower case counts as a repeat, so neither 99 nor 55 may reach the
    // settings.
    f.write("no equals here\n[software\\kelvo]\ngaugeSize=99\nopacity=55\r\n");
    f.write("[Software\\Kelvo]\nopacity=10\n=\n==\n");
    f.close();
    initialiseGlobalVars();
    getToolSettingsFile();
    readSettingsFile(settingsLocation().section, settingsLocation().file);
    validateInputs();
    // The first section counts; a later repeat of it does not.
    QVERIFY(widgetSettings().gaugeSize.endsWith(QStringLiteral("80")));
    // The first section has no opacity line, so the field stays empty and gets the default 100. A
    // 55 or a 10 here would mean that a later section was read.
    QCOMPARE(widgetSettings().opacity, QStringLiteral("100"));
    QVERIFY(env.dialogs->messages.isEmpty());
}

void TestSettings::keysIgnoreLetterCase()
{
    testing::Environment env;
    env.writeSettings({QStringLiteral("prefsFontColour=5")});
    initialiseGlobalVars();
    getToolSettingsFile();
    // The key differs from the stored one only in its first letter, so the existing line must be
    // changed, not a second one added.
    writeIniValue(settingsLocation().section, QStringLiteral("PrefsFontColour"), QStringLiteral("255"),
                  settingsLocation().file);
    QCOMPARE(readIniValue(settingsLocation().section, QStringLiteral("prefsfontcolour"), settingsLocation().file),
             QStringLiteral("255"));
    // The searched tail is the same in all spellings used here, so a count of 2 would reveal an
    // appended duplicate.
    QCOMPARE(env.readSettingsText().count(QStringLiteral("olour=")), 1);
}

void TestSettings::writeAndRemoveKeepOtherLines()
{
    testing::Environment env;
    env.writeSettings(
        {QStringLiteral("; a comment"), QStringLiteral("unknownKey=kept"), QStringLiteral("unhide=true")});
    initialiseGlobalVars();
    getToolSettingsFile();
    // writeSetting gets only the key name and takes the value from the matching field, so the
    // field has to be set first.
    widgetSettings().gaugeSize = QStringLiteral("44");
    writeSetting("gaugeSize");
    removeIniValue(settingsLocation().section, QStringLiteral("unhide"), settingsLocation().file);
    const QString text = env.readSettingsText();
    // The line break is part of the searched text, which also catches something being added to the
    // end of the line.
    QVERIFY(text.contains(QStringLiteral("; a comment\n")));
    QVERIFY(text.contains(QStringLiteral("unknownKey=kept\n")));
    QVERIFY(text.contains(QStringLiteral("gaugeSize=44\n")));
    QVERIFY(!text.contains(QStringLiteral("unhide")));
}

void TestSettings::unchangedWriteLeavesTheFileAlone()
{
    testing::Environment env;
    env.writeSettings({QStringLiteral("formXPos=1500")});
    initialiseGlobalVars();
    getToolSettingsFile();
    // Three days back is far more than the resolution of file times, so a rewrite cannot be
    // missed.
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
    auto age = [&] {
        QFile f(env.settingsFile());
        // ReadWrite keeps the contents; WriteOnly alone would truncate the file before its time is
        // set.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    };
    age();
    writeIniValue(settingsLocation().section, QStringLiteral("formXPos"), QStringLiteral("1500"),
                  settingsLocation().file);
    QCOMPARE(QFileInfo(env.settingsFile()).lastModified().toUTC(), old);
    writeIniValue(settingsLocation().section, QStringLiteral("formXPos"), QStringLiteral("1515"),
                  settingsLocation().file);
    // A real change from 1500 to 1515 moves the time to about now, three days after the old one
    // and well past the one-day margin.
    QVERIFY(QFileInfo(env.settingsFile()).lastModified().toUTC() > old.addDays(1));
    QCOMPARE(env.fileValue(QStringLiteral("formXPos")), QStringLiteral("1515"));
}

void TestSettings::settingsFileThatIsAFolderIsReportedOnce()
{
    testing::Environment env;
    // A folder takes the place of the file, so the path exists but cannot be opened as a file.
    QVERIFY(QDir().mkpath(env.settingsFile()));
    initialiseGlobalVars();
    getToolSettingsFile();
    readSettingsFile(settingsLocation().section, settingsLocation().file);
    validateInputs();
    // Three calls meet the same obstacle, yet only getToolSettingsFile may speak; reading and
    // validating stay silent.
    QCOMPARE(env.dialogs->messages.size(), 1);
    // Only the number and the procedure suffix are checked, which leaves the wording between the
    // brackets free.
    QVERIFY(env.dialogs->messages[0].text.startsWith(QStringLiteral("Error 75 (")));
    QVERIFY(
        env.dialogs->messages[0].text.endsWith(QStringLiteral(") in procedure getToolSettingsFile of Form modMain")));
    QCOMPARE(widgetSettings().gaugeSize, QStringLiteral("25"));
    // Later writes fail quietly and leave the folder alone.
    writeSetting("gaugeSize");
    QVERIFY(QFileInfo(env.settingsFile()).isDir());
    QCOMPARE(env.dialogs->messages.size(), 1);
}

void TestSettings::unwritableFolderIsReportedAndDefaultsApply()
{
    testing::Environment env;
    // The parent folder "missing" does not exist either, and the engine is expected to report this
    // rather than create the whole chain.
    env.folders->appData = env.configDir() + QStringLiteral("/missing/deeper");
    initialiseGlobalVars();
    getToolSettingsFile();
    readSettingsFile(settingsLocation().section, settingsLocation().file);
    validateInputs();
    QCOMPARE(env.dialogs->messages.size(), 1);
    QVERIFY(env.dialogs->messages[0].text.startsWith(QStringLiteral("Error 76 (")));
    QVERIFY(!QFileInfo(settingsLocation().file).exists());
    QCOMPARE(widgetSettings().windowLevel, QStringLiteral("1"));
}

namespace {
// One write held back by a part above the engine, as deferred writes hold a Ctrl+wheel burst.
QString gHeldKey;
// Counts only while gHeldKey is not empty; an empty key means that nothing is held.
QString gHeldValue;
int gHeldFlushes = 0;

bool writeHeldValue()
{
    // Counted before the check for an empty key, so calls with nothing to write show up too.
    ++gHeldFlushes;
    // Having nothing to write is a success, and this is also where the nested call from the write
    // below ends.
    if (gHeldKey.isEmpty())
        return true;
    const QString key = std::exchange(gHeldKey, QString()); // the write below calls back here
    return writeIniValue(settingsLocation().section, key, gHeldValue, settingsLocation().file);
}
} // namespace

void TestSettings::heldWritesReachTheFileFirst_data()
{
    QTest::addColumn<QString>("access");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("seen"); // what the access reads, or the key's text in the file after it
    QTest::newRow("a read sees the held value") << "read"
                                                << "gaugeSize"
                                                << "77";
    QTest::newRow("the file read at start sees it") << "readFile"
                                                    << "gaugeSize"
                                                    << "77";
    // The held 77 must be written before the 33. In the other order the older value would
    // overwrite the newer one.
    QTest::newRow("a later write of the key wins") << "write"
                                                   << "gaugeSize"
                                                   << "33";
    // Only opacity is written by the access, yet gaugeSize must change from 50 to 77 in the file,
    // because the held write is flushed for any key.
    QTest::newRow("a later write of another key keeps it") << "write"
                                                           << "opacity"
                                                           << "77";
    // If the held 77 were written after the removal, it would bring the removed line back.
    QTest::newRow("a later removal of the key wins") << "remove"
                                                     << "gaugeSize"
                                                     << "";
}

void TestSettings::heldWritesReachTheFileFirst()
{
    QFETCH(QString, access);
    QFETCH(QString, key);
    QFETCH(QString, seen);
    testing::Environment env;
    env.writeSettings({QStringLiteral("gaugeSize=50")});
    initialiseGlobalVars();
    getToolSettingsFile();
    gHeldKey = QStringLiteral("gaugeSize");
    gHeldValue = QStringLiteral("77");
    gHeldFlushes = 0;
    // The hook goes in after the location is set up, since writeHeldValue uses that location for
    // its write.
    setHeldWritesFlush(&writeHeldValue);

    QString result;
    if (access == QLatin1String("read")) {
        result = readIniValue(settingsLocation().section, key, settingsLocation().file);
    } else if (access == QLatin1String("readFile")) {
        readSettingsFile(settingsLocation().section, settingsLocation().file);
        result = widgetSettings().gaugeSize;
    } else if (access == QLatin1String("write")) {
        QVERIFY(writeIniValue(settingsLocation().section, key, QStringLiteral("33"), settingsLocation().file));
        // The result is always gaugeSize, even when another key was written, because the fate of
        // the held value is what counts.
        result = env.fileValue(QStringLiteral("gaugeSize"));
    } else {
        QVERIFY(removeIniValue(settingsLocation().section, key, settingsLocation().file));
        result = env.fileValue(QStringLiteral("gaugeSize"));
    }
    QCOMPARE(result, seen);
    QVERIFY(gHeldKey.isEmpty());

    // Taken out, it is not called any more.
    setHeldWritesFlush(nullptr);
    // The count is taken after the hook is removed, so one more write must leave it unchanged.
    const int flushes = gHeldFlushes;
    QVERIFY(writeIniValue(settingsLocation().section, QStringLiteral("opacity"), QStringLiteral("10"),
                          settingsLocation().file));
    QCOMPARE(gHeldFlushes, flushes);
}

// The program ends with its root gone and a wheel change still held back (main writes it after
// Main returns): it goes to the file and section it was made for.
void TestSettings::heldChangeOutlivesItsRoot()
{
    testing::Environment env;
    env.writeSettings({QStringLiteral("gaugeSize=50")});
    {
        // The inner block limits the root's life: it is destroyed at the closing brace, before the
        // flush.
        Program root;
        // Takes over the location of the environment's program, so the change made below is meant
        // for the same file that env reads later.
        settingsLocation() = env.program.settingsLocation();
        widgetSettings().gaugeSize = QStringLiteral("80");
        writeSettingSoon("gaugeSize");
    }
    // With root gone, the pending change can no longer draw on its settings or location, so it
    // must carry what it needs from the time it was made.
    QVERIFY(flushPendingSettings());
    QCOMPARE(env.fileValue(QStringLiteral("gaugeSize")), QStringLiteral("80"));
}

// Supplies main with an application object and runs the private slots. The moc file is included
// below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestSettings)
#include "test_settings.moc"
