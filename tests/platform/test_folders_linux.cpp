// The per-user configuration folder by the XDG base-directory rules.
#include "platform/linux/program_folder.h"
#include "platform/system_services.h"

#include <QtTest>

#include <pwd.h>
#include <unistd.h>

class TestFoldersLinux : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void appDataFolder_data();
    void appDataFolder();
    void missingFolderIsCreatedPrivate();
    void homeUnsetUsesAccountHome();
    void programFolderFollowsTheResources();

private:
    QTemporaryDir dir_;
    QByteArray home_;
    QByteArray config_;
};

void TestFoldersLinux::initTestCase()
{
    QVERIFY(dir_.isValid());
    home_ = qgetenv("HOME");
    config_ = qgetenv("XDG_CONFIG_HOME");
}

void TestFoldersLinux::cleanup()
{
    qputenv("HOME", home_);
    qputenv("XDG_CONFIG_HOME", config_);
}

void TestFoldersLinux::appDataFolder_data()
{
    QTest::addColumn<QString>("xdgConfigHome"); // "<tmp>" stands for the test's folder
    QTest::addColumn<QString>("expected");

    QTest::newRow("XDG_CONFIG_HOME") << "<tmp>/conf"
                                     << "<tmp>/conf";
    QTest::newRow("trailing slashes dropped") << "<tmp>/conf//"
                                              << "<tmp>/conf";
    QTest::newRow("unset: HOME/.config") << ""
                                         << "<tmp>/home/.config";
    QTest::newRow("relative value ignored") << "relative/conf"
                                            << "<tmp>/home/.config";
}

void TestFoldersLinux::appDataFolder()
{
    QFETCH(QString, xdgConfigHome);
    QFETCH(QString, expected);
    const QString tmp = dir_.path();
    qputenv("HOME", QFile::encodeName(tmp + QStringLiteral("/home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QString(xdgConfigHome).replace(QLatin1String("<tmp>"), tmp)));
    expected.replace(QLatin1String("<tmp>"), tmp);

    QCOMPARE(platform::system::makeFolders()->appDataFolder(), expected);
    QVERIFY(QFileInfo(expected).isDir());
}

// A new account may have no ~/.config yet: the folder is made, private to the user, so that the
// settings folder can be created inside it.
void TestFoldersLinux::missingFolderIsCreatedPrivate()
{
    const QString folder = dir_.filePath(QStringLiteral("fresh/user/.config"));
    QVERIFY(!QFileInfo::exists(folder));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));

    QCOMPARE(platform::system::makeFolders()->appDataFolder(), folder);
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(QFileInfo(folder).permissions()
                 & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther | QFile::ExeGroup
                    | QFile::ExeOther),
             QFile::Permissions());
}

// A service started without HOME still has the account's home folder, never "//.config".
void TestFoldersLinux::homeUnsetUsesAccountHome()
{
    const passwd* account = getpwuid(getuid());
    if (!account || !account->pw_dir || !QFileInfo(QFile::decodeName(account->pw_dir)).isDir())
        QSKIP("this account has no home folder in the password database");
    qunsetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(platform::system::makeFolders()->appDataFolder(),
             QDir::cleanPath(QFile::decodeName(account->pw_dir) + QStringLiteral("/.config")));
}

// Where the pictures are looked for, in a build tree and in an installation, and what a report
// names once a package is removed under the running widget.
void TestFoldersLinux::programFolderFollowsTheResources()
{
    using platform::system::programFolderFor;
    const QString root = dir_.filePath(QStringLiteral("layouts"));
    const QString build = root + QStringLiteral("/build");
    const QString bin = root + QStringLiteral("/usr/bin");
    const QString shared = root + QStringLiteral("/usr/share/kelvo");
    QVERIFY(QDir().mkpath(build + QStringLiteral("/resources")));
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(QDir().mkpath(shared + QStringLiteral("/resources")));

    QString found;
    QCOMPARE(programFolderFor(build, &found), build);
    QCOMPARE(programFolderFor(bin, &found), shared);

    // The package is gone: the report names the folder the files were found in, not usr/bin.
    QVERIFY(QDir(shared).removeRecursively());
    QCOMPARE(programFolderFor(bin, &found), shared);
    // Gone before the first look: an executable in bin/ is an installation.
    QString none;
    QCOMPARE(programFolderFor(bin, &none), shared);
    QVERIFY(QDir(build + QStringLiteral("/resources")).removeRecursively());
    QCOMPARE(programFolderFor(build, &none), build);
}

QTEST_GUILESS_MAIN(TestFoldersLinux)
#include "test_folders_linux.moc"
