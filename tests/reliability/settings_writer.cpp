// A plain writer of the settings file, through the same settings layer the widget uses. The
// reliability scripts run it beside the widget and kill it at random moments.
//
//   kelvo_settings_writer keys <settings.ini> <prefix> <count>
//       writes <prefix>0 .. <prefix><count-1>, each to "v" and its number, then ends with 0
//   kelvo_settings_writer loop <settings.ini>
//       rewrites the program's own keys without end, with values of changing length
//       ("w<round>-xxx..."), and says "ready" after its first write
#include "platform/files.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "settings/waiting_writes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

int usage()
{
    std::fputs("usage: kelvo_settings_writer keys <settings.ini> <prefix> <count>\n"
               "       kelvo_settings_writer loop <settings.ini>\n",
               stderr);
    return 2;
}

// Every write goes through writeIniValue, which says nothing when it fails: read it back (a write
// that waits for a held lock reads back as it will be; the end waits for it).
bool wrote(const QString& key, const QString& value)
{
    writeIniValue(settingsLocation().section, key, value, settingsLocation().file);
    return readIniValue(settingsLocation().section, key, settingsLocation().file) == value;
}

int writeKeys(const QString& prefix, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString number = QString::number(i);
        if (!wrote(prefix + number, QStringLiteral("v") + number)) {
            std::fprintf(stderr, "kelvo_settings_writer: %s%d did not read back\n", qPrintable(prefix), i);
            return 1;
        }
    }
    return finishWaitingSettings(5000) ? 0 : 1;
}

[[noreturn]] void writeForever()
{
    int count = 0;
    const SettingKey* keys = settingKeys(&count);
    for (long round = 0;; ++round) {
        const SettingKey& key = keys[round % count];
        const QString value = QStringLiteral("w%1-").arg(round) + QString(int((round * 397) % 5000), QLatin1Char('x'));
        writeIniValue(settingsLocation().section, QLatin1String(key.name), value, settingsLocation().file);
        if (round == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // As the widget does: a write past the file-size limit fails instead of ending the process.
    platform::preferFileErrorsToSignals();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return usage();
    settingsLocation().section = QStringLiteral("Software\\Kelvo");
    settingsLocation().file = QFileInfo(args[1]).absoluteFilePath();
    if (args[0] == QLatin1String("keys") && args.size() == 4)
        return writeKeys(args[2], args[3].toInt());
    if (args[0] == QLatin1String("loop") && args.size() == 2)
        writeForever();
    return usage();
}
