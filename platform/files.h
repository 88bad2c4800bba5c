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

// What tells one state of a file from another without reading it: which file the path names, its
// size and when its contents and its entry last changed. A file replaced in one step is another
// file; one written in place has new times. A path that names nothing has a stamp of its own.
struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 file = 0; // the file's number on its device
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds (the system's own units where it has no nanoseconds)
    qint64 changed = 0;
    // Changed within the last two seconds: a file system keeps its times in coarse ticks, so a
    // second change in the same tick would not show in them yet.
    bool fresh = false;
    bool operator==(const FileStamp& o) const
    {
        return exists == o.exists && device == o.device && file == o.file && size == o.size && modified == o.modified
            && changed == o.changed;
    }
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
};
// The stamp of the file a path names, following symbolic links.
FileStamp fileStamp(const QString& path);

// The file a path finally names, as an absolute path: symbolic links followed (the file's own and
// its folders'), "." and ".." resolved. Two paths that reach one file give the same answer, so a
// writer can lock and replace the file that is really there. A file not made yet is named in its
// real folder; a folder that cannot be resolved is left as it is written.
QString realFilePath(const QString& path);

enum class Replaced {
    Yes,
    // The file holds the new bytes, but the system could not say that the change reached the disk:
    // after a power loss it may hold the old ones.
    NotDurable,
    No,
};
// Replaces the file with bytes in one step; the caller holds lockFile() of the same path. The new
// file gets the owner, group and mode of the one it replaces (a new file: the user's and the usual
// mode); a symbolic link stays a link and its target is replaced. When any step fails (no space,
// quota, I/O error, owner not kept) the old file stays byte for byte, nothing is left beside it,
// and *reason says what failed; NotDurable comes with a reason too. Temporary files that earlier
// writers of this program left beside the file when they were killed are removed on the way.
Replaced replaceFile(const QString& path, const QByteArray& bytes, QString* reason);

// A write that would make a file larger than the process may make fails with an error instead of
// ending the process; called once at start.
void preferFileErrorsToSignals();

} // namespace platform
