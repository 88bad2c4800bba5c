#include "settings/deferred_writes.h"

#include "settings/settings.h"
#include "settings/settings_location.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <utility>
#include <vector>

namespace {

struct Pending {
    const char* key;
    QString value;
    // The file and section of the moment the change was made: a write still waiting when the
    // program's root is gone goes where the change was meant to go.
    QString file;
    QString section;
};

std::vector<Pending> gPending;

// Receives the one posted event that runs the waiting writes.
class Writer : public QObject {
protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        flushPendingSettings();
        return true;
    }
};

Writer* writer()
{
    static Writer* w = nullptr;
    if (!w) {
        w = new Writer; // lives as long as the process, like the settings it writes
        // Any other read or write of the file writes what waits here first.
        setHeldWritesFlush(&flushPendingSettings);
        // A quit from a nested loop or the session still writes what waits.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, w,
                         [] { flushPendingSettings(); });
    }
    return w;
}

} // namespace

void writeSettingSoon(const char* key)
{
    if (!QCoreApplication::instance()) {
        writeSetting(key);
        return;
    }
    const SettingKey* k = findSettingKey(QLatin1String(key));
    if (!k)
        return;
    const QString& value = widgetSettings().*k->field;
    const SettingsLocation& location = settingsLocation();
    for (Pending& p : gPending)
        if (qstrcmp(p.key, key) == 0 && p.file == location.file) {
            p.value = value; // one write, of the newest value
            return;
        }
    const bool first = gPending.empty();
    gPending.push_back({key, value, location.file, location.section});
    // Widgets ask for their repaint at low priority; below it, the frame goes first.
    if (first)
        QCoreApplication::postEvent(writer(), new QEvent(QEvent::User), Qt::LowEventPriority - 1);
}

bool flushPendingSettings()
{
    bool ok = true;
    // Taken out first: the writes below come back here, with nothing left to do.
    std::vector<Pending> now;
    now.swap(gPending);
    for (const Pending& p : now)
        ok = writeIniValue(p.section, QLatin1String(p.key), p.value, p.file) && ok;
    return ok;
}

bool settingsWritePending() { return !gPending.empty(); }
