#include "app/ini_file.h"

#include "platform/platform.h"
#include "platform/text_files.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <algorithm>
#include <cstring>

namespace ini {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Names compare without letter case, ASCII letters only: other bytes are compared as they are.
bool sameName(const char* a, qsizetype aLength, const QByteArray& b)
{
    if (aLength != b.size())
        return false;
    for (qsizetype i = 0; i < aLength; ++i) {
        if (foldCase(a[i]) != foldCase(b[i]))
            return false;
    }
    return true;
}

// One line of the text. [begin, end) is its content without the line ending; next is where the
// following line starts. A line without '\n' is the file's unterminated last line.
struct Line {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype next = 0;
};

enum class Kind { Blank, Comment, Header, Key, Other };

// What a line means. For a header, [nameBegin, nameEnd) is the section name; for a key line it is
// the key name and [valueBegin, valueEnd) the value, blanks dropped but quotes still on.
struct Parsed {
    Kind kind = Kind::Other;
    qsizetype nameBegin = 0;
    qsizetype nameEnd = 0;
    qsizetype valueBegin = 0;
    qsizetype valueEnd = 0;
};

class Scanner {
public:
    explicit Scanner(const QByteArray& text) : data_(text.constData()), size_(text.size()) {}

    bool next(Line* line)
    {
        if (pos_ >= size_)
            return false;
        line->begin = pos_;
        const void* newline = std::memchr(data_ + pos_, '\n', size_t(size_ - pos_));
        if (newline) {
            line->end = static_cast<const char*>(newline) - data_;
            line->next = line->end + 1;
        } else {
            line->end = size_;
            line->next = size_;
        }
        if (line->end > line->begin && data_[line->end - 1] == '\r')
            --line->end;
        pos_ = line->next;
        return true;
    }

    Parsed parse(const Line& line) const
    {
        Parsed p;
        qsizetype b = line.begin;
        qsizetype e = line.end;
        trim(&b, &e);
        if (b == e) {
            p.kind = Kind::Blank;
        } else if (data_[b] == ';' || data_[b] == '#') {
            p.kind = Kind::Comment;
        } else if (data_[b] == '[' && data_[e - 1] == ']') {
            p.kind = Kind::Header;
            p.nameBegin = b + 1;
            p.nameEnd = e - 1;
            trim(&p.nameBegin, &p.nameEnd);
        } else if (const void* eq = std::memchr(data_ + b, '=', size_t(e - b))) {
            p.kind = Kind::Key;
            p.nameBegin = b;
            p.nameEnd = static_cast<const char*>(eq) - data_;
            p.valueBegin = p.nameEnd + 1;
            p.valueEnd = e;
            trim(&p.nameBegin, &p.nameEnd);
            trim(&p.valueBegin, &p.valueEnd);
        }
        return p;
    }

    bool nameIs(const Parsed& p, const QByteArray& name) const
    {
        return sameName(data_ + p.nameBegin, p.nameEnd - p.nameBegin, name);
    }

    QByteArray name(const Parsed& p) const { return QByteArray(data_ + p.nameBegin, p.nameEnd - p.nameBegin); }

    // The value as read: a value wholly inside a matching pair of quotes loses them.
    QByteArray value(const Parsed& p) const
    {
        qsizetype b = p.valueBegin;
        qsizetype e = p.valueEnd;
        if (e - b >= 2 && (data_[b] == '"' || data_[b] == '\'') && data_[e - 1] == data_[b]) {
            ++b;
            --e;
        }
        return QByteArray(data_ + b, e - b);
    }

private:
    void trim(qsizetype* b, qsizetype* e) const
    {
        while (*b < *e && isBlank(data_[*b]))
            ++*b;
        while (*e > *b && isBlank(data_[*e - 1]))
            --*e;
    }

    const char* data_;
    qsizetype size_;
    qsizetype pos_ = 0;
};

// Where a key stands in the first matching section, or where it would go.
struct Spot {
    bool sectionFound = false;
    Line lastFilled; // the section's last non-blank line (its header at least)
    bool keyFound = false;
    Line keyLine;
    Parsed key;
};

Spot find(const QByteArray& text, const QByteArray& section, const QByteArray& key)
{
    Spot spot;
    Scanner scanner(text);
    Line line;
    while (scanner.next(&line)) {
        const Parsed p = scanner.parse(line);
        if (p.kind == Kind::Header) {
            if (spot.sectionFound)
                break; // only the first matching section counts
            if (scanner.nameIs(p, section)) {
                spot.sectionFound = true;
                spot.lastFilled = line;
            }
            continue;
        }
        if (!spot.sectionFound)
            continue;
        if (p.kind != Kind::Blank)
            spot.lastFilled = line;
        if (p.kind == Kind::Key && scanner.nameIs(p, key)) {
            spot.keyFound = true;
            spot.keyLine = line;
            spot.key = p;
            break;
        }
    }
    return spot;
}

// The file's own line ending, taken from its first line; the system's own when it has none yet.
QByteArray lineEnding(const QByteArray& text)
{
    const qsizetype newline = text.indexOf('\n');
    if (newline > 0 && text.at(newline - 1) == '\r')
        return QByteArrayLiteral("\r\n");
    if (newline >= 0)
        return QByteArrayLiteral("\n");
    return platform::newLineEnding();
}

// What must follow text[0, at) so that a new line can start there.
QByteArray endingBefore(const QByteArray& text, qsizetype at, const QByteArray& eol)
{
    if (at == 0 || text.at(at - 1) == '\n')
        return {};
    if (text.at(at - 1) == '\r' && eol.size() == 2)
        return QByteArrayLiteral("\n");
    return eol;
}

// A line break inside a value would start a line of its own and change other keys.
QByteArray singleLine(const QByteArray& value)
{
    if (!value.contains('\n') && !value.contains('\r'))
        return value;
    QByteArray flat = value;
    flat.replace('\r', ' ').replace('\n', ' ');
    return flat;
}

enum class ReadResult { Ok, Missing, Failed };

ReadResult readFile(const QString& path, QByteArray* text)
{
    QFile file(path);
    if (!file.exists())
        return ReadResult::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::Failed;
    *text = file.readAll();
    return file.error() == QFileDevice::NoError ? ReadResult::Ok : ReadResult::Failed;
}

// Writes the whole file through a temporary beside it, synced, then renamed over it. Windows
// refuses the rename while any other program has the file open without allowing deletion, as
// a plain read does there (our own widget polling for an unhide request, a virus scanner): such
// a reader lets go within moments, so the write is tried again for up to about two seconds
// rather than lost.
bool replaceFile(const QString& path, const QByteArray& out)
{
    QElapsedTimer waited;
    waited.start();
    for (int pause = 5;; pause = std::min(pause * 2, 100)) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        if (file.write(out) != out.size()) {
            file.cancelWriting();
            return false;
        }
        if (file.commit())
            return true;
        if (file.error() != QFileDevice::RenameError || waited.elapsed() > 2000)
            return false;
        QThread::msleep(pause);
    }
}

// Locked read-modify-write of one file; edit returns false when it changes nothing worth a write.
template <typename Edit>
WriteStatus rewrite(const QString& path, Edit edit)
{
    const auto lock = platform::lockFile(path);
    if (!lock->locked())
        return WriteStatus::CannotLock;
    if (QFileInfo(path).isDir())
        return WriteStatus::CannotWrite;
    QByteArray text;
    if (readFile(path, &text) == ReadResult::Failed)
        return WriteStatus::CannotRead;
    Document doc(text);
    if (!edit(doc))
        return WriteStatus::Ok;
    const QByteArray out = doc.text();
    // Writing the same bytes again would only cost a synced write (the preferences window records
    // its unchanged position every ten seconds, all day).
    if (out == text && QFileInfo::exists(path))
        return WriteStatus::Ok;
    return replaceFile(path, out) ? WriteStatus::Ok : WriteStatus::CannotWrite;
}

} // namespace

Document::Document(const QByteArray& text) : text_(text) {}

QByteArray Document::value(const QByteArray& section, const QByteArray& key, bool* found) const
{
    const Spot spot = find(text_, section, key);
    if (found)
        *found = spot.keyFound;
    return spot.keyFound ? Scanner(text_).value(spot.key) : QByteArray();
}

QHash<QByteArray, QByteArray> Document::section(const QByteArray& name) const
{
    QHash<QByteArray, QByteArray> keys;
    Scanner scanner(text_);
    Line line;
    bool inside = false;
    while (scanner.next(&line)) {
        const Parsed p = scanner.parse(line);
        if (p.kind == Kind::Header) {
            if (inside)
                break;
            inside = scanner.nameIs(p, name);
        } else if (inside && p.kind == Kind::Key) {
            const QByteArray lowered = scanner.name(p).toLower();
            if (!keys.contains(lowered))
                keys.insert(lowered, scanner.value(p));
        }
    }
    return keys;
}

void Document::set(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    const QByteArray flat = singleLine(value);
    const Spot spot = find(text_, section, key);
    const QByteArray eol = lineEnding(text_);
    QByteArray out;
    if (spot.keyFound) {
        // Everything up to the end of the key's name stays, so does the line's own ending.
        out.reserve(text_.size() + flat.size() + 1);
        out.append(text_.constData(), spot.key.nameEnd);
        out.append('=').append(flat);
        out.append(text_.constData() + spot.keyLine.end, text_.size() - spot.keyLine.end);
    } else if (spot.sectionFound) {
        const qsizetype at = spot.lastFilled.next;
        out.reserve(text_.size() + key.size() + flat.size() + 2 * eol.size() + 1);
        out.append(text_.constData(), at);
        out.append(endingBefore(text_, at, eol));
        out.append(key).append('=').append(flat).append(eol);
        out.append(text_.constData() + at, text_.size() - at);
    } else {
        out.reserve(text_.size() + section.size() + key.size() + flat.size() + 3 * eol.size() + 3);
        out.append(text_);
        out.append(endingBefore(text_, text_.size(), eol));
        out.append('[').append(section).append(']').append(eol);
        out.append(key).append('=').append(flat).append(eol);
    }
    text_ = out;
}

void Document::remove(const QByteArray& section, const QByteArray& key)
{
    const Spot spot = find(text_, section, key);
    if (spot.keyFound)
        text_.remove(spot.keyLine.begin, spot.keyLine.next - spot.keyLine.begin);
}

QByteArray Document::text() const { return text_; }

QByteArray readValue(const QString& path, const QByteArray& section, const QByteArray& key, bool* found)
{
    QByteArray text;
    readFile(path, &text);
    return Document(text).value(section, key, found);
}

QHash<QByteArray, QByteArray> readSection(const QString& path, const QByteArray& section)
{
    QByteArray text;
    readFile(path, &text);
    return Document(text).section(section);
}

WriteStatus writeValue(const QString& path, const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    return rewrite(path, [&](Document& doc) {
        doc.set(section, key, value);
        return true;
    });
}

WriteStatus removeValue(const QString& path, const QByteArray& section, const QByteArray& key)
{
    // Removing a key that is not there asks for no change, and must not create the file.
    return rewrite(path, [&](Document& doc) {
        const qsizetype before = doc.text().size();
        doc.remove(section, key);
        return doc.text().size() != before;
    });
}

} // namespace ini
