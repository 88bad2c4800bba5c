#pragma once
// Files the program reads and writes while it runs, handled so that no file-system state can
// hang, exhaust or fool it: only regular files are read (a symbolic link to one is followed),
// nothing waits on open (a named pipe, socket or device never blocks the interface), reads stop
// at a size cap, and a replaced file is written in full, synced, then renamed over the old one.
// Every failure comes with a reason a user can act on.

#include <QByteArray>
#include <QString>

namespace platform {

enum class FileStatus { Ok, Missing, NotRegular, TooLarge, Failed };
// What a read does with a file past its cap: refuse it whole, or read its first bytes only.
enum class Oversize { Refuse, Cut };

// Reads a whole regular file of at most maxBytes. Anything else leaves *bytes empty and says why
// in *reason (when given).
FileStatus readRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* reason = nullptr,
                           Oversize oversize = Oversize::Refuse);

// The same checks without reading, for files another library opens by name (sounds, the help
// page in the browser).
FileStatus checkRegularFile(const QString& path, qint64 maxBytes, QString* reason = nullptr);

// Replaces the file with bytes in one step. The new file gets the owner, group and mode of the
// one it replaces (a new file: the user's and the usual mode); a symbolic link stays a link and
// its target is replaced. When any step fails (no space, quota, I/O error, owner not kept) the
// old file stays byte for byte, nothing is left beside it, and *reason says what failed.
bool replaceFile(const QString& path, const QByteArray& bytes, QString* reason);

// A write that would make a file larger than the process may make fails with an error instead of
// ending the process; called once at start.
void preferFileErrorsToSignals();

} // namespace platform
