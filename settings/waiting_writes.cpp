#include "settings/waiting_writes.h"

#include "settings/ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

struct Write {
    QString file;
    QByteArray section;
    QByteArray key;
    bool remove;
    QByteArray value;
};

std::vector<Write> gWaiting;
bool gRetryArmed = false;

// How often waiting writes try the lock again: a free lock is taken within this time.
constexpr int kRetryMs = 200;

bool sameName(const QByteArray& a, const QByteArray& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool sameKey(const Write& a, const Write& b)
{
    return a.file == b.file && sameName(a.section, b.section) && sameName(a.key, b.key);
}

QByteArray nativeName(const QString& file) { return QDir::toNativeSeparators(file).toLocal8Bit(); }

// Failed writes are not reported in a dialog (a drag would raise one every time): each says on
// stderr what was not saved and why. The file is left as it was.
void reportFailure(const Write& w, const QString& reason)
{
    std::fprintf(stderr, "kelvo: cannot write the settings file %s: %s; %s was not %s\n",
                 nativeName(w.file).constData(), qPrintable(reason), w.key.constData(), w.remove ? "removed" : "saved");
}

void reportWaiting(const Write& w, const QString& reason)
{
    std::fprintf(stderr, "kelvo: the settings file %s is locked (%s); %s will be %s as soon as it is free\n",
                 nativeName(w.file).constData(), qPrintable(reason), w.key.constData(), w.remove ? "removed" : "saved");
}

void armRetry()
{
    if (gRetryArmed || !QCoreApplication::instance())
        return;
    gRetryArmed = true;
    QTimer::singleShot(kRetryMs, QCoreApplication::instance(), [] {
        gRetryArmed = false;
        writeWaitingSettings();
    });
}

// Writes from the front while the lock can be had; quiet says nothing of writes that wait. False
// when a write failed for good.
bool writeFront(bool quiet)
{
    bool ok = true;
    while (!gWaiting.empty()) {
        const Write& w = gWaiting.front();
        QString reason;
        const ini::WriteStatus status = w.remove ? ini::removeValue(w.file, w.section, w.key, &reason)
                                                 : ini::writeValue(w.file, w.section, w.key, w.value, &reason);
        switch (status) {
        case ini::WriteStatus::Ok: break;
        case ini::WriteStatus::NotDurable:
            std::fprintf(stderr,
                         "kelvo: the settings file %s holds the new %s, but %s: after a power loss it may hold the "
                         "old value\n",
                         nativeName(w.file).constData(), w.key.constData(), qPrintable(reason));
            break;
        case ini::WriteStatus::CannotLock:
            if (!quiet)
                reportWaiting(w, reason);
            armRetry();
            return ok;
        case ini::WriteStatus::CannotRead:
        case ini::WriteStatus::CannotWrite:
            reportFailure(w, reason);
            ok = false;
            break;
        }
        gWaiting.erase(gWaiting.begin());
    }
    return ok;
}

} // namespace

bool saveSettingValue(const QString& file, const QByteArray& section, const QByteArray& key, const QByteArray* value)
{
    const bool alreadyWaiting = !gWaiting.empty();
    const Write w{file, section, key, value == nullptr, value ? *value : QByteArray()};
    bool replaced = false;
    for (Write& waiting : gWaiting)
        if (sameKey(waiting, w)) {
            // One write, of the newest value, in the first one's place.
            waiting.remove = w.remove;
            waiting.value = w.value;
            replaced = true;
            break;
        }
    if (!replaced)
        gWaiting.push_back(w);
    // Behind writes that already wait, it waits too; the first that has to wait says so.
    return writeFront(alreadyWaiting);
}

bool writeWaitingSettings() { return writeFront(true) && gWaiting.empty(); }

bool settingsWaitForLock() { return !gWaiting.empty(); }

QHash<QByteArray, QByteArray> readSectionAsSaved(const QString& file, const QByteArray& section, QString* problem)
{
    writeWaitingSettings();
    QHash<QByteArray, QByteArray> keys = ini::readSection(file, section, problem);
    for (const Write& w : gWaiting) {
        if (w.file != file || !sameName(w.section, section))
            continue;
        if (w.remove)
            keys.remove(w.key.toLower());
        else
            keys.insert(w.key.toLower(), w.value);
    }
    return keys;
}

QByteArray readValueAsSaved(const QString& file, const QByteArray& section, const QByteArray& key)
{
    writeWaitingSettings();
    for (const Write& w : gWaiting)
        if (w.file == file && sameName(w.section, section) && sameName(w.key, key))
            return w.value;
    return ini::readValue(file, section, key);
}

bool finishWaitingSettings(int waitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!writeWaitingSettings() && !gWaiting.empty() && clock.elapsed() < waitMs)
        QThread::msleep(kRetryMs / 2);
    if (gWaiting.empty())
        return true;
    for (const Write& w : gWaiting)
        reportFailure(w, QStringLiteral("another program still held its lock at the end"));
    gWaiting.clear();
    return false;
}
