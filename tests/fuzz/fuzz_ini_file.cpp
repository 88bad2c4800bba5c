// The whole-file path: any bytes as settings.ini, then locked writes and removals through the
// engine. The file must end up exactly as the same edits make the text in memory, read back the
// same, and leave nothing else behind in its folder.
#include "tests/fuzz/ini_oracle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace fuzzing;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Under /dev/shm when there is one: every write syncs, and memory syncs fast.
QString scratchRoot()
{
    const QString shm = QStringLiteral("/dev/shm");
    return QDir(shm).exists() ? shm : QDir::tempPath();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder(scratchRoot() + QStringLiteral("/kelvo-fuzz-XXXXXX"));
    const QString path = folder.filePath(QStringLiteral("settings.ini"));

    Choices choices(data, size);
    const unsigned ops = 1 + choices.next() % 3;
    unsigned plan[3][3];
    for (unsigned i = 0; i < ops; ++i)
        plan[i][0] = choices.next(), plan[i][1] = choices.next(), plan[i][2] = choices.next();
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(choices.remaining()));
    const bool startMissing = (plan[0][0] & 0x80) != 0;

    QFile::remove(path);
    if (!startMissing) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            fail("cannot prepare the file");
    }

    // A UTF-16 file is never written: every edit fails and leaves it byte for byte.
    if (!startMissing && (text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF"))) {
        for (unsigned i = 0; i < ops; ++i) {
            const QByteArray key = keyName(plan[i][2]);
            const ini::WriteStatus status = plan[i][0] % 3 == 0
                ? ini::removeValue(path, sectionName(plan[i][1]), key)
                : ini::writeValue(path, sectionName(plan[i][1]), key, hostileValue(plan[i][0] >> 2));
            if (status != ini::WriteStatus::CannotWrite || contents(path) != text)
                fail("a UTF-16 file was written", contents(path));
        }
        return 0;
    }

    ini::Document expected(startMissing ? QByteArray() : text);
    bool fileExists = !startMissing;
    for (unsigned i = 0; i < ops; ++i) {
        const QByteArray section = sectionName(plan[i][1]);
        const QByteArray key = keyName(plan[i][2]);
        ini::WriteStatus status;
        if (plan[i][0] % 3 == 0) {
            // Removing what is not there must not create the file.
            status = ini::removeValue(path, section, key);
            expected.remove(section, key);
        } else {
            const QByteArray value = hostileValue(plan[i][0] >> 2);
            status = ini::writeValue(path, section, key, value);
            expected.set(section, key, value);
            fileExists = true;
            if (ini::readValue(path, section, key) != readBack(value))
                fail("a written value does not read back from the file", key + "=" + value);
        }
        if (status != ini::WriteStatus::Ok)
            fail("a write to a plain file failed");
        if (QFile::exists(path) != fileExists)
            fail("a removal of a missing key created the file");
        if (fileExists && contents(path) != expected.text())
            fail("the file differs from the edited text", contents(path));
    }
    const QStringList left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (left.size() > 1)
        fail("a write left a file behind", left.join(QLatin1Char(' ')).toUtf8());
    return 0;
}
