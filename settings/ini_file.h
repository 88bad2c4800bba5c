#pragma once
// Reading and writing INI files with the observable rules of the Windows profile functions:
// names compare without letter case, the first matching section and key count, blanks around
// keys and values are dropped on read, a value wholly inside a matching pair of double or single
// quotes is read without them, and every line a write does not own stays byte for byte. A value
// the reader would change is written inside one more pair of quotes, so every value written
// reads back unchanged (line breaks excepted: they become blanks). The exact line rules are at
// the reader in ini_file.cpp.
// Writes are atomic (temporary file, synced, renamed) and serialised between processes; a write
// that fails at any step leaves the file as it was and says why.

#include <QByteArray>
#include <QHash>
#include <QString>

namespace ini {

// One file's text, parsed once; edits keep every other line exactly as it was.
class Document {
public:
    Document() = default;
    explicit Document(const QByteArray& text);

    // The value of section/key; *found tells a missing key from an empty value.
    QByteArray value(const QByteArray& section, const QByteArray& key, bool* found = nullptr) const;
    // Every key of the first matching section, lower-cased names, first occurrence wins.
    QHash<QByteArray, QByteArray> section(const QByteArray& section) const;
    // Replaces the key's line where it stands, or appends it to its section, or appends the section.
    void set(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    // Deletes the key's line; nothing else changes.
    void remove(const QByteArray& section, const QByteArray& key);
    QByteArray text() const;

private:
    QByteArray text_;
};

// NotDurable: the file holds the new text, but the system could not say that it reached the disk.
enum class WriteStatus { Ok, CannotLock, CannotRead, CannotWrite, NotDurable };

// The largest file the reader accepts and the writer makes. No real settings file comes near it;
// a bigger one is refused whole rather than cut, and a write that would make one is refused.
constexpr qint64 kMaxFileBytes = qint64(16) * 1024 * 1024;

// Whole-file helpers. A missing file reads as empty, and so does one that is no regular file or
// is past the size cap; a UTF-16 file reads as its UTF-8 text. *problem (when given) says why a
// file could not be read, or that it cannot be written.
QByteArray readValue(const QString& path, const QByteArray& section, const QByteArray& key, bool* found = nullptr);
QHash<QByteArray, QByteArray> readSection(const QString& path, const QByteArray& section, QString* problem = nullptr);
// Locked read-modify-write of the file the path finally names; creates the file when missing. Any
// failure (lock held too long, no regular file, UTF-16, past the size cap, no space, quota, I/O
// error, owner not kept) leaves the file as it was, and *reason (when given) says what failed.
WriteStatus writeValue(const QString& path, const QByteArray& section, const QByteArray& key, const QByteArray& value,
                       QString* reason = nullptr);
WriteStatus removeValue(const QString& path, const QByteArray& section, const QByteArray& key,
                        QString* reason = nullptr);

} // namespace ini
