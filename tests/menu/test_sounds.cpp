// The sound rule: a sound plays only when sounds are switched on exactly and its file is there.
#include "menu/sounds.h"
#include "menu_fixture.h"
#include "settings/settings.h"
#include "support/test_support.h"

#include <QTest>

class TestSounds : public QObject {
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
};

// rule() runs once for a row, with the columns fetched by name, so a column renamed or retyped
// here must change in QFETCH there too.
void TestSounds::rule_data()
{
    QTest::addColumn<QString>("enableSounds");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plays");

    QTest::newRow("on, file there") << "1"
                                    << "lock.wav" << true;
    QTest::newRow("off") << "0"
                         << "lock.wav" << false;
    QTest::newRow("empty") << ""
                           << "lock.wav" << false;
    // The setting is matched as text. Reading it as a truth value would accept this row, and
    // reading it as a number would accept the next one, " 1".
    QTest::newRow("other text") << "true"
                                << "lock.wav" << false;
    QTest::newRow("blank around 1") << " 1"
                                    << "lock.wav" << false;
    QTest::newRow("on, file missing") << "1"
                                      << "till.wav" << false;
    // A bare existence check would find this name, so the row holds the rule to regular files.
    QTest::newRow("on, name is a folder") << "1"
                                          << "folder.wav" << false;
}

void TestSounds::rule()
{
    QFETCH(QString, enableSounds);
    QFETCH(QString, name);
    QFETCH(bool, plays);

    testing::Environment env;
    // The second path has an entry below folder.wav, which makes folder.wav itself a directory.
    testing::ProgramFolder program(
        {QStringLiteral("resources/sounds/lock.wav"), QStringLiteral("resources/sounds/folder.wav/inside")});
    env.folders->program = program.path();
    widgetSettings().enableSounds = enableSounds;

    playSound(name);

    const QString path = program.path() + QStringLiteral("/resources/sounds/") + name;
    // The path is the same whether or not the sound plays, so it is checked in the silent rows as
    // well.
    QCOMPARE(soundPath(name), path);
    QCOMPARE(env.sound->played, plays ? QStringList{path} : QStringList{});
    QVERIFY(env.dialogs->messages.isEmpty()); // silence is never reported
}

QTEST_MAIN(TestSounds)
#include "test_sounds.moc"
