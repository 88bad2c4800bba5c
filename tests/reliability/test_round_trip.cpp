// Every key written by the program reads back unchanged in the next process, whatever its value:
// quotes at both ends, blanks at the ends, '=', ';', '[', non-ASCII text, bytes that are no
// UTF-8, very long values. The test binary doubles as that next process.
#include "app/startup.h"
#include "settings/settings.h"
#include "settings/settings_location.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

const char kReaderSwitch[] = "--read-every-key";

// Every code unit as it is, lone surrogates (the stand-ins for bytes that are no UTF-8) included.
QByteArray hex(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2).toHex();
}

// The next process: reads every key both ways the program does (the start-up batch and the single
// key) and prints "name<TAB>batch<TAB>single", values in hex.
int readEveryKey(const QString& file)
{
    initialiseGlobalVars();
    settingsLocation().file = file;
    readSettingsFile(settingsLocation().section, settingsLocation().file);
    int count = 0;
    const SettingKey* keys = settingKeys(&count);
    for (int i = 0; i < count; ++i) {
        const QString batch = widgetSettings().*keys[i].field;
        const QString single =
            readIniValue(settingsLocation().section, QLatin1String(keys[i].name), settingsLocation().file);
        std::printf("%s\t%s\t%s\n", keys[i].name, hex(batch).constData(), hex(single).constData());
    }
    return 0;
}

// Keys the start-up batch does not read (they have readers of their own, or are forced).
bool batchReads(const QByteArray& key)
{
    return key != "widgetHidden" && key != "unhide" && key != "formXPos" && key != "formYPos";
}

int gKinds = 0;
int gTried = 0;
int gChanged = 0;

} // namespace

class TestRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void everyKeyReadsBackInTheNextProcess_data();
    void everyKeyReadsBackInTheNextProcess();
    void cleanupTestCase();
};

void TestRoundTrip::everyKeyReadsBackInTheNextProcess_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("empty") << QString();
    QTest::newRow("double quotes at both ends") << QStringLiteral("\"quoted\"");
    QTest::newRow("single quotes at both ends") << QStringLiteral("'quoted'");
    QTest::newRow("two quotes alone") << QStringLiteral("\"\"");
    QTest::newRow("one quote alone") << QStringLiteral("\"");
    QTest::newRow("quote at the start only") << QStringLiteral("\"open");
    QTest::newRow("mixed quotes") << QStringLiteral("\"mixed'");
    QTest::newRow("quoted command") << QStringLiteral("\"/path/with space/prog\" arg1 \"arg two\"");
    QTest::newRow("leading blank") << QStringLiteral(" 300");
    QTest::newRow("trailing blank") << QStringLiteral("end ");
    QTest::newRow("tabs at the ends") << QStringLiteral("\tboth\t");
    QTest::newRow("blanks only") << QStringLiteral("   ");
    QTest::newRow("quotes inside blanks") << QStringLiteral(" \"q\" ");
    QTest::newRow("equals signs") << QStringLiteral("a=b=c");
    QTest::newRow("semicolon first") << QStringLiteral("; not a comment");
    QTest::newRow("hash first") << QStringLiteral("# not a comment");
    QTest::newRow("section header") << QStringLiteral("[Software\\Kelvo]");
    QTest::newRow("bracket with text") << QStringLiteral("[x] y");
    QTest::newRow("non-ASCII") << QStringLiteral("Z\u00fcrich \u2603 \u65e5\u672c \U0001F30D");
    QTest::newRow("bytes that are no UTF-8") << (QStringLiteral("raw ") + QChar(0xDCFF) + QChar(0xDC80));
    QTest::newRow("very long") << QString(100000, QLatin1Char('x')) + QStringLiteral(" end");
    QTest::newRow("long with blanks at the ends")
        << QStringLiteral(" ") + QString(5000, QLatin1Char('=')) + QStringLiteral(" ");
}

void TestRoundTrip::everyKeyReadsBackInTheNextProcess()
{
    QFETCH(QString, value);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("settings.ini"));
    initialiseGlobalVars();
    int count = 0;
    const SettingKey* keys = settingKeys(&count);
    for (int i = 0; i < count; ++i)
        QVERIFY2(writeIniValue(settingsLocation().section, QLatin1String(keys[i].name), value, file), keys[i].name);

    QProcess reader;
    reader.start(QCoreApplication::applicationFilePath(), {QLatin1String(kReaderSwitch), file});
    QVERIFY(reader.waitForFinished(60000));
    QCOMPARE(reader.exitCode(), 0);
    // The values come hex-coded; a system whose standard output is text ends each line with CRLF.
    QByteArray output = reader.readAllStandardOutput().replace("\r\n", "\n");
    if (output.endsWith('\n'))
        output.chop(1); // only that: an empty value leaves tabs at a line's end
    const QList<QByteArray> lines = output.split('\n');
    QCOMPARE(lines.size(), count);
    ++gKinds;
    const QByteArray expected = hex(value);
    QStringList changed;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> parts = line.split('\t');
        QCOMPARE(parts.size(), 3);
        ++gTried;
        const bool batchOk = !batchReads(parts[0]) || parts[1] == expected;
        if (!batchOk || parts[2] != expected) {
            ++gChanged;
            changed << QString::fromLatin1(parts[0]);
        }
    }
    QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("changed: ") + changed.join(QLatin1Char(' '))));
}

void TestRoundTrip::cleanupTestCase()
{
    std::printf("figure: round-trip values tried %d (every key, %d kinds of value), values changed %d\n", gTried,
                gKinds, gChanged);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String(kReaderSwitch))
        return readEveryKey(args[2]);
    TestRoundTrip test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_round_trip.moc"
