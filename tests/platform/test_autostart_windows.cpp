// The autostart entry through the registry: the current user's Run value "KelvoWidget" holds the
// quoted program path, or empty data when autostart is off; it is never deleted.
#include "platform/system_services.h"

#include <QSettings>
#include <QtTest>

namespace {

const QString kRunKey = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString kValue = QStringLiteral("KelvoWidget");

} // namespace

// Works on the real Run key of the user running the tests, so the value found at the start is kept
// in saved_ and put back at the end.
class TestAutostartWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void writes_data();
    void writes();

private:
    // Invalid when the value did not exist beforehand, which is different from an existing value
    // with empty data.
    QVariant saved_;
};

void TestAutostartWindows::initTestCase() { saved_ = QSettings(kRunKey, QSettings::NativeFormat).value(kValue); }

void TestAutostartWindows::cleanupTestCase()
{
    QSettings run(kRunKey, QSettings::NativeFormat);
    // An empty but existing value is still valid and is written back; only a value that was absent
    // before is removed.
    if (saved_.isValid())
        run.setValue(kValue, saved_);
    else
        run.remove(kValue);
}

void TestAutostartWindows::writes_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("expected");

    QTest::newRow("on") << true << "C:\\Kelvo\\kelvo.exe"
                        << "\"C:\\Kelvo\\kelvo.exe\"";
    // Forward slashes must arrive as backslashes, and the quotes keep the blank in the folder name
    // from splitting the path.
    QTest::newRow("on, spaces and forward slashes")
        << true << "C:/Users/Ann Lee/AppData/Local/Programs/Kelvo/kelvo.exe"
        << "\"C:\\Users\\Ann Lee\\AppData\\Local\\Programs\\Kelvo\\kelvo.exe\"";
    // In a full run this follows rows that stored a path, so the empty data has to come from
    // overwriting it.
    QTest::newRow("off keeps the value, empty") << false << "C:\\Kelvo\\kelvo.exe"
                                                << "";
}

void TestAutostartWindows::writes()
{
    QFETCH(bool, enabled);
    QFETCH(QString, program);
    QFETCH(QString, expected);
    QString error;
    QVERIFY2(platform::system::makeAutostart()->write(enabled, program, &error), qPrintable(error));
    QSettings run(kRunKey, QSettings::NativeFormat);
    // Checked separately because a missing value also reads as an empty string and would pass the
    // comparison in the "off" row.
    QVERIFY(run.contains(kValue));
    QCOMPARE(run.value(kValue).toString(), expected);
}

QTEST_GUILESS_MAIN(TestAutostartWindows)
#include "test_autostart_windows.moc"
