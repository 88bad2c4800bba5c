#pragma once
// Reading and writing INI files with the observable rules of the Windows profile functions:
// names compare without letter case, the first matching section and key count, blanks around
// keys and values are dropped on read, a value wholly inside a matching pair of double or single
// quotes is read without them, and every line a write does not own stays byte for byte.
// Writes are atomic (temporary file, synced, renamed) and serialised between processes.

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

enum class WriteStatus { Ok, CannotLock, CannotRead, CannotWrite };

// Whole-file helpers. A missing or unreadable file reads as empty.
QByteArray readValue(const QString& path, const QByteArray& section, const QByteArray& key, bool* found = nullptr);
QHash<QByteArray, QByteArray> readSection(const QString& path, const QByteArray& section);
// Locked read-modify-write; creates the file when missing. A folder in the file's place, or a
// folder that cannot be written, fails without touching anything.
WriteStatus writeValue(const QString& path, const QByteArray& section, const QByteArray& key, const QByteArray& value);
WriteStatus removeValue(const QString& path, const QByteArray& section, const QByteArray& key);

} // namespace ini
