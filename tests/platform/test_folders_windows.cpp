// The per-user application-data folder and the program folder on Windows.
#include "platform/system_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QtTest>

class TestFoldersWindows : public QObject {
    Q_OBJECT
private slots:
    void appDataIsTheRoamingFolder();
    void programFolderIsTheExecutablesFolder();
};

// The shell's per-user roaming folder, which the system also gives as %APPDATA%: native
// separators, no trailing backslash, and there.
void TestFoldersWindows::appDataIsTheRoamingFolder()
{
    const QString folder = platform::system::makeFolders()->appDataFolder();
    QVERIFY(!folder.isEmpty());
    QCOMPARE(QDir(folder).canonicalPath(), QDir(qEnvironmentVariable("APPDATA")).canonicalPath());
    QVERIFY(!folder.endsWith(QLatin1Char('\\')));
    QVERIFY(!folder.contains(QLatin1Char('/')));
    QVERIFY(QFileInfo(folder).isDir());
}

void TestFoldersWindows::programFolderIsTheExecutablesFolder()
{
    const auto folders = platform::system::makeFolders();
    QCOMPARE(folders->programFolder(), QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    QCOMPARE(folders->separator(), QStringLiteral("\\"));
}

QTEST_GUILESS_MAIN(TestFoldersWindows)
#include "test_folders_windows.moc"
