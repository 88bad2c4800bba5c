#include "settings/ini_file.h"

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/text_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <atomic>
#include <chrono>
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
// following line starts. A line without an ending is the file's unterminated last line.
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

// A UTF-8 byte-order mark at the very start (Notepad writes one) is not part of the first line.
qsizetype markLength(const QByteArray& text) { return text.startsWith("\xEF\xBB\xBF") ? 3 : 0; }

// How lines are read, the same way the Windows profile functions read them:
// - a UTF-8 byte-order mark at the start of the file counts as nothing (and stays on a write);
// - a line ends at "\r\n", at "\n" or at a "\r" alone (files written on old Macs, or moved
//   between systems); blanks (space, tab) around a line, a name or a value do not count;
// - a line starting with ';' or '#' is a comment;
// - a line starting with '[' that holds a ']' is a section header; the name is what stands
//   between the '[' and the line's last ']', without blanks at its ends, and anything after that
//   ']' ("[Software\Kelvo] ; my settings") is ignored; a '[' without a ']' is no header. (The
//   last ']', not the first: "[a]b]" names the section "a]b" for the profile functions too.)
// - any other line with '=' is a key line: the key before the first '=', the value after it; a
//   value wholly inside a matching pair of double or single quotes is read without them;
// - every other line is kept and ignored.
class Scanner {
public:
    explicit Scanner(const QByteArray& text) : data_(text.constData()), size_(text.size()), pos_(markLength(text)) {}

    bool next(Line* line)
    {
        if (pos_ >= size_)
            return false;
        line->begin = pos_;
        line->end = lineEnd(pos_, size_);
        line->next = line->end;
        if (line->next < size_)
            line->next += data_[line->next] == '\r' && line->next + 1 < size_ && data_[line->next + 1] == '\n' ? 2 : 1;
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
        } else if (const qsizetype close = data_[b] == '[' ? lastBracket(b + 1, e) : -1; close >= 0) {
            p.kind = Kind::Header;
            p.nameBegin = b + 1;
            p.nameEnd = close;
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
    // Where the first line ending of [from, to) starts, or to.
    qsizetype lineEnd(qsizetype from, qsizetype to) const
    {
        for (qsizetype i = from; i < to; ++i)
            if (data_[i] == '\n' || data_[i] == '\r')
                return i;
        return to;
    }

    // Where the last ']' of [from, to) stands, or -1.
    qsizetype lastBracket(qsizetype from, qsizetype to) const
    {
        for (qsizetype i = to - 1; i >= from; --i)
            if (data_[i] == ']')
                return i;
        return -1;
    }

    void trim(qsizetype* b, qsizetype* e) const
    {
        while (*b < *e && isBlank(data_[*b]))
            ++*b;
        while (*e > *b && isBlank(data_[*e - 1]))
            --*e;
    }

    const char* data_;
    qsizetype size_;
    qsizetype pos_;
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
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == '\n')
            return QByteArrayLiteral("\n");
        if (text.at(i) == '\r')
            return i + 1 < text.size() && text.at(i + 1) == '\n' ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\r");
    }
    return platform::newLineEnding();
}

// What must follow text[0, at) so that a new line can start there. A "\r" ends a line by itself;
// one that ends the text of a CRLF file gets its "\n", so the file keeps one kind of ending.
QByteArray endingBefore(const QByteArray& text, qsizetype at, const QByteArray& eol)
{
    if (at == markLength(text) || text.at(at - 1) == '\n')
        return {};
    if (text.at(at - 1) == '\r')
        return at == text.size() && eol == "\r\n" ? QByteArrayLiteral("\n") : QByteArray();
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

// The reader drops blanks at a value's ends and one pair of matching quotes around it. A value it
// would change that way is written inside one more pair of double quotes, which the reader takes
// off again, so every value reads back as it was written; any other value is written as it is.
QByteArray stored(const QByteArray& value)
{
    if (value.isEmpty())
        return value;
    const char first = value.front();
    const char last = value.back();
    const bool blankEnd = isBlank(first) || isBlank(last);
    const bool quoted = value.size() >= 2 && (first == '"' || first == '\'') && last == first;
    return blankEnd || quoted ? '"' + value + '"' : value;
}

// UTF-16 files start with their byte-order mark. They are read (as UTF-8) but never written:
// a write in another encoding would leave a file that neither side reads whole.
bool isUtf16(const QByteArray& raw) { return raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF"); }

QByteArray fromUtf16(const QByteArray& raw)
{
    QStringDecoder decode(raw.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    return QString(decode(QByteArrayView(raw).sliced(2))).toUtf8();
}

// The file's bytes as they are on disk; a missing file is empty text.
bool readFile(const QString& path, QByteArray* raw, QString* reason)
{
    const platform::FileStatus status = platform::readRegularFile(path, kMaxFileBytes, raw, reason);
    return status == platform::FileStatus::Ok || status == platform::FileStatus::Missing;
}

// The text a reader parses: nothing for a file that cannot be read.
QByteArray readText(const QString& path, QString* problem)
{
    QByteArray raw;
    QString reason;
    if (!readFile(path, &raw, &reason)) {
        if (problem)
            *problem = reason;
        return QByteArray();
    }
    if (!isUtf16(raw))
        return raw;
    if (problem)
        *problem = QStringLiteral("it is in UTF-16, which this program reads but does not write");
    return fromUtf16(raw);
}

// How long a write waits for another holder of the lock. A holder that kept it for a whole wait
// is taken to be stuck: writes that follow within a second (the second key of a drag, the rest of
// a Save, the next wheel step) try once and give up, so the interface freezes for one wait, not
// one per key. A write that gets the lock, or a second without writes, ends that.
constexpr int kLockWaitMs = 2000;
std::atomic<qint64> gLastGiveUp{0};

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int lockWaitMs()
{
    const qint64 last = gLastGiveUp.load();
    return last != 0 && nowMs() - last < 1000 ? 0 : kLockWaitMs;
}

void say(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}

QString sizeText(qint64 bytes) { return QStringLiteral("%1 MiB").arg(bytes / (qint64(1024) * 1024)); }

// Locked read-modify-write of one file; edit returns false when it changes nothing worth a write.
// Whatever fails, the file stays as it was.
template <typename Edit>
WriteStatus rewrite(const QString& path, QString* reason, Edit edit)
{
    // Every path that reaches the file (a link, a folder reached through ".." or through a link)
    // must lock and replace the same file, or two writers would not wait for each other.
    const QString real = platform::realFilePath(path);
    const int wait = lockWaitMs();
    const qint64 start = nowMs();
    const auto lock = platform::lockFile(real, wait);
    if (!lock->locked()) {
        say(reason, lock->error());
        // Only a holder that outlasted the wait counts as stuck, not a lock that cannot be made (a
        // folder that is gone): waiting for that would keep the write, and every later one, forever.
        if ((wait > 0 && nowMs() - start < wait) || !QFileInfo(real).absoluteDir().exists())
            return WriteStatus::CannotWrite;
        gLastGiveUp = nowMs();
        return WriteStatus::CannotLock;
    }
    gLastGiveUp = 0;
    QByteArray raw;
    QString why;
    const platform::FileStatus status = platform::readRegularFile(real, kMaxFileBytes, &raw, &why);
    switch (status) {
    case platform::FileStatus::Ok:
    case platform::FileStatus::Missing: break;
    case platform::FileStatus::NotRegular:
    case platform::FileStatus::TooLarge: say(reason, why); return WriteStatus::CannotWrite;
    case platform::FileStatus::Failed:
        say(reason, QStringLiteral("cannot read it: ") + why);
        return WriteStatus::CannotRead;
    }
    if (isUtf16(raw)) {
        say(reason, QStringLiteral("it is in UTF-16; saved as UTF-8 it can be written again"));
        return WriteStatus::CannotWrite;
    }
    Document doc(raw);
    if (!edit(doc))
        return WriteStatus::Ok;
    const QByteArray out = doc.text();
    // Writing the same bytes again would only cost a synced write (the preferences window records
    // its unchanged position every ten seconds, all day).
    if (out == raw && status == platform::FileStatus::Ok)
        return WriteStatus::Ok;
    // A file the reader refuses would lose every setting at the next start.
    if (out.size() > kMaxFileBytes) {
        say(reason,
            QStringLiteral("with this value it would be larger than %1, more than it can be read back")
                .arg(sizeText(kMaxFileBytes)));
        return WriteStatus::CannotWrite;
    }
    switch (platform::replaceFile(real, out, &why)) {
    case platform::Replaced::Yes: return WriteStatus::Ok;
    case platform::Replaced::NotDurable: say(reason, why); return WriteStatus::NotDurable;
    case platform::Replaced::No: break;
    }
    say(reason, why);
    return WriteStatus::CannotWrite;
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
    const QByteArray flat = stored(singleLine(value));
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
        // A lone CR just before a line that starts with LF would pair with it into one CRLF ending,
        // and the line that LF ended would be gone.
        const bool lfFollows = at < text_.size() && text_.at(at) == '\n';
        out.append(key).append('=').append(flat).append(eol == "\r" && lfFollows ? QByteArrayLiteral("\r\n") : eol);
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
    return Document(readText(path, nullptr)).value(section, key, found);
}

QHash<QByteArray, QByteArray> readSection(const QString& path, const QByteArray& section, QString* problem)
{
    return Document(readText(path, problem)).section(section);
}

WriteStatus writeValue(const QString& path, const QByteArray& section, const QByteArray& key, const QByteArray& value,
                       QString* reason)
{
    return rewrite(path, reason, [&](Document& doc) {
        doc.set(section, key, value);
        return true;
    });
}

WriteStatus removeValue(const QString& path, const QByteArray& section, const QByteArray& key, QString* reason)
{
    // Removing a key that is not there asks for no change, and must not create the file.
    return rewrite(path, reason, [&](Document& doc) {
        const qsizetype before = doc.text().size();
        doc.remove(section, key);
        return doc.text().size() != before;
    });
}

} // namespace ini
