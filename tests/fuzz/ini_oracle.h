#pragma once
// What the fuzz targets expect of the INI engine, written from its rules rather than its code:
// a written value reads back exactly as written, except that a line break in it becomes a
// blank; a leading UTF-8 byte-order mark is no part of the first line; a section header is a
// line starting with '[' that holds a ']', named by what stands between it and the last ']'; and
// an edit keeps every other line where it was.
#include <QByteArray>
#include <QByteArrayList>
#include <QHash>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "settings/ini_file.h"
#include "settings/settings.h"

namespace fuzzing {

// Stops the run with a message libFuzzer keeps beside the crashing input.
[[noreturn]] inline void fail(const char* what, const QByteArray& detail = QByteArray())
{
    std::fprintf(stderr, "ini invariant broken: %s\n%s\n", what, detail.toHex(' ').left(2000).constData());
    std::abort();
}

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The value a reader sees after the engine wrote `written`.
inline QByteArray readBack(QByteArray written) { return written.replace('\r', ' ').replace('\n', ' '); }

inline bool sameName(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char x = a.at(i), y = b.at(i);
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// The lines of a text without their endings: a line ends at CR+LF, LF or a CR alone.
inline QByteArrayList splitLines(const QByteArray& text)
{
    QByteArrayList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != '\n' && text.at(i) != '\r')
            continue;
        lines.append(text.mid(start, i - start));
        if (text.at(i) == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

// Every section name that a header line of the text carries.
inline QByteArrayList sectionNames(QByteArray text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    QByteArrayList names;
    for (QByteArray line : splitLines(text)) {
        line = line.trimmed();
        const qsizetype close = line.lastIndexOf(']');
        if (line.startsWith('[') && close > 0)
            names.append(line.mid(1, close - 1));
    }
    return names;
}

using Snapshot = QHash<QByteArray, QHash<QByteArray, QByteArray>>;

// What a reader sees in every section of the document.
inline Snapshot snapshot(const ini::Document& doc)
{
    Snapshot all;
    for (const QByteArray& raw : sectionNames(doc.text())) {
        // Readers trim only blanks and tabs; QByteArray::trimmed() trims other white space too.
        qsizetype b = 0, e = raw.size();
        while (b < e && isBlank(raw.at(b)))
            ++b;
        while (e > b && isBlank(raw.at(e - 1)))
            --e;
        const QByteArray name = raw.mid(b, e - b);
        if (all.contains(name))
            continue;
        const auto keys = doc.section(name);
        // The whole-section read and the single-key read must agree.
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            bool found = false;
            if (doc.value(name, it.key(), &found) != it.value() || !found)
                fail("section() and value() disagree", name + "/" + it.key());
        }
        all.insert(name, keys);
    }
    return all;
}

// Every reading of `before` still holds in `after`, except that of the key that was edited.
inline void othersKept(const Snapshot& before, const ini::Document& after, const QByteArray& section,
                       const QByteArray& key)
{
    for (auto s = before.begin(); s != before.end(); ++s) {
        for (auto k = s.value().begin(); k != s.value().end(); ++k) {
            if (sameName(s.key(), section) && sameName(k.key(), key))
                continue;
            bool found = false;
            const QByteArray now = after.value(s.key(), k.key(), &found);
            if (!found || now != k.value())
                fail("an edit changed another key", s.key() + "/" + k.key());
        }
    }
}

// An edit changes one stretch of lines: the lines of `before` outside it stand in `after` as
// they were, before and after the stretch; at most `allowedMissing` of them are gone.
inline void linesKept(const QByteArray& before, const QByteArray& after, int allowedMissing)
{
    // A line's content without its ending: an unterminated last line gets one when a line
    // follows it, in the file's own style.
    auto lines = [](QByteArray text) {
        if (text.startsWith("\xEF\xBB\xBF"))
            text.remove(0, 3);
        return splitLines(text);
    };
    const QByteArrayList old = lines(before);
    const QByteArrayList now = lines(after);
    const qsizetype shorter = std::min(old.size(), now.size());
    qsizetype prefix = 0;
    while (prefix < shorter && old.at(prefix) == now.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (prefix + suffix < shorter && old.at(old.size() - 1 - suffix) == now.at(now.size() - 1 - suffix))
        ++suffix;
    if (old.size() - prefix - suffix > allowedMissing)
        fail("an edit lost a line it does not own", before + "\n----\n" + after);
}

// Hostile values a writer may be handed; the fuzzer picks one or cuts one out of its input.
inline QByteArray hostileValue(unsigned pick)
{
    switch (pick % 14) {
    case 0: return QByteArray();
    case 1: return QByteArray("   ");
    case 2: return QByteArray("abc");
    case 3: return QByteArray(10000, 'x');
    case 4: return QByteArray("-1");
    case 5: return QByteArray("1e309");
    case 6: return QByteArray("NaN");
    case 7: return QByteArray("\xff\xfe\x00\x80", 4);
    case 8: return QByteArray("a\r\nb\nc\rd");
    case 9: return QByteArray("\"quoted\"");
    case 10: return QByteArray("'");
    case 11: return QByteArray("[Software\\Kelvo]");
    case 12: return QByteArray("k=v");
    default: return QByteArray(" 42 ");
    }
}

// Section and key names the program uses, plus a few others; names the program would never
// build (blanks around them, '=' inside, a leading '[' or comment sign) are left out.
inline QByteArray sectionName(unsigned pick)
{
    static const char* const names[] = {"Software\\Kelvo", "SOFTWARE\\kelvo", "s", "Other"};
    return names[pick % 4];
}

inline QByteArray keyName(unsigned pick)
{
    int count = 0;
    const SettingKey* keys = settingKeys(&count);
    if (pick % 8 == 0)
        return "PrefsFontColour";
    if (pick % 8 == 1)
        return "extra" + QByteArray::number(pick % 3);
    return keys[pick % unsigned(count)].name;
}

// Little-endian integer from the end of the input, so real settings files make good seeds:
// the text comes from the front, the choices from the tail.
class Choices {
public:
    Choices(const uint8_t* data, size_t size) : data_(data), end_(size) {}
    unsigned next(unsigned bytes = 1)
    {
        unsigned v = 0;
        for (unsigned i = 0; i < bytes && end_ > 0; ++i)
            v = (v << 8) | data_[--end_];
        return v;
    }
    size_t remaining() const { return end_; }

private:
    const uint8_t* data_;
    size_t end_;
};

} // namespace fuzzing
