#pragma once
// Settings writes that outlast a lock held by another program. A write that cannot take the file's
// lock is not lost: it waits, in the order writes were made, and is tried again every moment until
// the lock is free; a newer write of the same key takes the place of the waiting one. Reads see
// the file as it will be once the waiting writes are in. At the end the program gives them a last,
// bounded wait and says on stderr which keys were not saved.
// Failures of any other kind (no space, no regular file, past the size cap) are said on stderr at
// once and the write is dropped: waiting would not mend them, and the file stays as it was.
#include <QByteArray>
#include <QHash>
#include <QString>

// Writes the key (removes it when value is nullptr) after every write still waiting. False when a
// write failed; true when it is in the file or waits for the lock.
bool saveSettingValue(const QString& file, const QByteArray& section, const QByteArray& key, const QByteArray* value);
// Tries the waiting writes now; false when some still wait or one failed.
bool writeWaitingSettings();
bool settingsWaitForLock();
// The file's section, or one key of it, with the waiting writes in.
QHash<QByteArray, QByteArray> readSectionAsSaved(const QString& file, const QByteArray& section, QString* problem);
QByteArray readValueAsSaved(const QString& file, const QByteArray& section, const QByteArray& key);
// Waits at most waitMs for the waiting writes, then says on stderr what is still unsaved and
// forgets it. True when everything was saved.
bool finishWaitingSettings(int waitMs);
