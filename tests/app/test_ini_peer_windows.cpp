// Our settings engine against the system's own profile functions, which wrote the settings files
// of the program this one replaces: every file of the table is read by both, and a file written
// by either is read back through the other. Each row says what it expects: the two agree, or
// they differ where ours is deliberately different (no length limit, values kept whole on the
// way back, UTF-8 text), or they differ in a way that is known and not yet settled. A row whose
// expectation no longer holds fails, so the table always tells the state as it is.
#include "settings/ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <vector>

namespace {

// The section under test. The doubled backslash is one character in memory, so the header in the
// files reads [Software\Kelvo].
const QByteArray kSection = "Software\\Kelvo";

// How the two readers are expected to compare on one row.
enum class Expect {
    // The one value that asks for no difference at all; any other value needs at least one
    // difference for its row to pass.
    Agree,
    OursWhole, // deliberate: ours reads a value whole where the original's 500-character buffer cut it
    OursKeeps, // deliberate: ours writes the value so that it reads back unchanged; the system's changes it
    OursUtf8,  // deliberate: ours reads and writes UTF-8; the system reads 8-bit text in the ANSI code page
    Known,     // a difference that is known and not settled yet
};

// The switch has no default, so a compiler can warn when a new enumerator has no text here. The
// "?" is reached only by a value outside the enumeration.
const char* expectName(Expect e)
{
    switch (e) {
    case Expect::Agree: return "agree";
    case Expect::OursWhole: return "deliberate (no length limit)";
    case Expect::OursKeeps: return "deliberate (value kept whole)";
    case Expect::OursUtf8: return "deliberate (UTF-8 text)";
    case Expect::Known: return "known difference";
    }
    return "?";
}

// The cast relies on wchar_t being 16 bits wide, as it is on Windows. The pointer belongs to the
// string and lasts only as long as the string lives unchanged; a temporary passed here lives until
// the end of the full expression, which is long enough for a call made in that expression.
const wchar_t* wide(const QString& s) { return reinterpret_cast<const wchar_t*>(s.utf16()); }

// GetPrivateProfileStringW with a buffer of the given size, in characters.
QString systemReadW(const QString& file, const QByteArray& section, const QByteArray& key, DWORD size = 1 << 16)
{
    // The size includes the terminating null, so a buffer of 500 gives back at most 499
    // characters.
    std::vector<wchar_t> buffer(size, L'\0');
    const QString s = QString::fromUtf8(section);
    const QString k = QString::fromUtf8(key);
    // The default is empty, so a missing key and a key with an empty value give the same answer.
    const DWORD n =
        GetPrivateProfileStringW(wide(s), wide(k), L"", buffer.data(), size, wide(QDir::toNativeSeparators(file)));
    // The count excludes the terminating null and sets the length of the result.
    return QString::fromWCharArray(buffer.data(), int(n));
}

// GetPrivateProfileStringA: the bytes of the value as the file holds them.
QByteArray systemReadA(const QString& file, const QByteArray& section, const QByteArray& key)
{
    std::vector<char> buffer(1 << 16, '\0');
    // The A function takes its path in the ANSI code page, hence the local 8-bit conversion
    // instead of UTF-8.
    const QByteArray path = QDir::toNativeSeparators(file).toLocal8Bit();
    const DWORD n = GetPrivateProfileStringA(section.constData(), key.constData(), "", buffer.data(),
                                             DWORD(buffer.size()), path.constData());
    return QByteArray(buffer.data(), int(n));
}

// A null value pointer removes the key, while a pointer to an empty array writes an empty value.
// The two must stay distinct, because both end up as an empty QString in v.
bool systemWrite(const QString& file, const QByteArray& section, const QByteArray& key, const QByteArray* value)
{
    const QString s = QString::fromUtf8(section);
    const QString k = QString::fromUtf8(key);
    const QString v = value ? QString::fromUtf8(*value) : QString();
    // The choice looks at the pointer, not at v: wide() of an empty string still gives a valid
    // pointer to a null character, which writes an empty value instead of removing the key.
    return WritePrivateProfileStringW(wide(s), wide(k), value ? wide(v) : nullptr,
                                      wide(QDir::toNativeSeparators(file)));
}

QByteArray ours(const QString& file, const QByteArray& section, const QByteArray& key)
{
    return ini::readValue(file, section, key);
}

// Writes the bytes as they are: without QIODevice::Text no line ending is translated, which the CR
// and LF rows depend on. Flushing makes a failed buffered write show in the result, and the file
// is closed on return, before either engine opens it.
bool put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// Also without text translation, so line endings can be compared byte for byte. A file that cannot
// be opened gives the same empty array as an empty file.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Repeats the digits 0 to 9 up to n characters, so that a cut or a shift shows in the text: 12
// gives "012345678901".
QByteArray longValue(int n)
{
    QByteArray v;
    for (int i = 0; v.size() < n; ++i)
        v += QByteArray::number(i % 10);
    return v.left(n);
}

using Keys = QList<QByteArray>;

} // namespace

// Lets Expect be stored in the data columns and fetched again. The macro specialises a Qt template
// in the global namespace, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Expect)

class TestIniPeerWindows : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds these slots by name: initTestCase runs first and cleanupTestCase last, and
    // each _data slot fills the table for the slot of the same name, which then runs once per row.
    void initTestCase();
    void cleanupTestCase();
    void reading_data();
    void reading();
    void writing_data();
    void writing();

private:
    // The result has forward slashes; the system helpers convert it to native separators
    // themselves.
    QString path(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }
    void tally(Expect e, bool agreed);

    QTemporaryDir dir_;
    // Counts the tallied rows of both tables and also numbers their files. The number goes up only
    // in tally(), after a row has used it, so the next row starts with fresh names; "new file"
    // needs that, as its files must not exist yet.
    int rows_ = 0;
    // This count and the two below add up to rows_, since each tally raises exactly one of them.
    int agreeing_ = 0;
    int deliberate_ = 0;
    int known_ = 0;
};

// If this check fails, Qt Test runs none of the table rows, which would have nowhere to put their
// files.
void TestIniPeerWindows::initTestCase() { QVERIFY(dir_.isValid()); }

// The outcome is looked at before the expectation, so a row marked as different whose readers
// agree counts as agreeing. Call it before a row's last QVERIFY2: a failed check returns from the
// test function, and the row would go uncounted.
void TestIniPeerWindows::tally(Expect e, bool agreed)
{
    ++rows_;
    if (agreed)
        ++agreeing_;
    else if (e == Expect::Known)
        ++known_;
    else
        ++deliberate_;
}

void TestIniPeerWindows::cleanupTestCase()
{
    std::printf("profile-function table: %d cases, %d agree, %d deliberate differences, %d known differences\n", rows_,
                agreeing_, deliberate_, known_);
    // Stdout may be fully buffered when it goes to a pipe; flushing sends the summary out at once.
    std::fflush(stdout);
}

// ---- Reading: the same file through both ----------------------------------------------------

void TestIniPeerWindows::reading_data()
{
    // Each row must supply its values in this column order and with these exact types. A row names
    // no expected value: Agree only says that both engines give the same answer, and the system's
    // reader sets what that is.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<Expect>("expect");
    QTest::addColumn<int>("buffer"); // the system reader's buffer, in characters

    // "missing" stands in none of the files, so each row using this list also compares the answers
    // for an absent key.
    const Keys usual{"gaugeSize", "opacity", "missing"};
    QTest::newRow("plain LF") << QByteArray("[Software\\Kelvo]\ngaugeSize=25\nopacity=100\n") << usual << Expect::Agree
                              << 65536;
    QTest::newRow("CRLF") << QByteArray("[Software\\Kelvo]\r\ngaugeSize=25\r\nopacity=100\r\n") << usual
                          << Expect::Agree << 65536;
    QTest::newRow("CRLF and LF mixed, no last line ending")
        << QByteArray("[Other]\r\nx=1\n[Software\\Kelvo]\r\ngaugeSize=25\nopacity=100") << usual << Expect::Agree
        << 65536;
    QTest::newRow("blanks around keys and values")
        << QByteArray("[Software\\Kelvo]\n  gaugeSize  =  25  \n\topacity\t=\t100\t\n") << usual << Expect::Agree
        << 65536;
    QTest::newRow("blanks around the section header")
        << QByteArray("  [Software\\Kelvo]  \ngaugeSize=25\n") << usual << Expect::Agree << 65536;
    // Whether the inner blanks belong to the name is left to the system's reader; the row only
    // asks that ours decides the same way.
    QTest::newRow("blanks inside the brackets")
        << QByteArray("[ Software\\Kelvo ]\ngaugeSize=25\n") << usual << Expect::Agree << 65536;
    QTest::newRow("letter case of section and keys")
        << QByteArray("[SOFTWARE\\kelvo]\nGAUGESIZE=30\nprefsfontcolour=5\n")
        << Keys{"gaugeSize", "PrefsFontColour", "prefsFontColour"} << Expect::Agree << 65536;
    // The blank after the closing quote of dq matters: blanks have to go before the quotes are
    // looked at, or the pair is not seen at the ends. "lone" is a single quote with no partner,
    // and "mixed" opens and closes with different kinds.
    QTest::newRow("quotes") << QByteArray("[Software\\Kelvo]\n"
                                          "dq=\"C:\\Program Files\\x.exe\" \n"
                                          "sq='single'\n"
                                          "emptyq=\"\"\n"
                                          "lone=\"\n"
                                          "mixed=\"x'\n"
                                          "inner=\"in\"side\"\n"
                                          "padded=\"  both ends  \"\n"
                                          "half=\"open only\n")
                            << Keys{"dq", "sq", "emptyq", "lone", "mixed", "inner", "padded", "half"} << Expect::Agree
                            << 65536;
    QTest::newRow("empty values") << QByteArray("[Software\\Kelvo]\ngaugeSize=\nopacity=   \n") << usual
                                  << Expect::Agree << 65536;
    QTest::newRow("value holding =") << QByteArray("[Software\\Kelvo]\ndblClickCommand=a=b c=d\n")
                                     << Keys{"dblClickCommand"} << Expect::Agree << 65536;
    QTest::newRow("duplicate keys: the first counts")
        << QByteArray("[Software\\Kelvo]\ngaugeSize=1\nGaugeSize=2\nopacity=3\nopacity=4\n") << usual << Expect::Agree
        << 65536;
    // opacity stands only in the second section, so this row tells a reader that stops at the
    // first match from one that merges both.
    QTest::newRow("duplicate sections: the first counts")
        << QByteArray("[Software\\Kelvo]\ngaugeSize=1\n[Other]\nx=1\n[software\\kelvo]\ngaugeSize=2\nopacity=50\n")
        << usual << Expect::Agree << 65536;
    // Even if the # line is taken as an ordinary key, its name is "# opacity", which does not
    // match opacity.
    QTest::newRow("comments") << QByteArray("; top\n[Software\\Kelvo]\n;gaugeSize=9\n# opacity=8\ngaugeSize=3\n")
                              << usual << Expect::Agree << 65536;
    // gaugeSize stands only above the header, so a value for it would mean that stray keys leak
    // into the section.
    QTest::newRow("keys before any section")
        << QByteArray("gaugeSize=7\nopacity=1\n[Software\\Kelvo]\nopacity=9\n") << usual << Expect::Agree << 65536;
    QTest::newRow("a line without =") << QByteArray("[Software\\Kelvo]\ngaugeSize\nopacity=5\n") << usual
                                      << Expect::Agree << 65536;
    QTest::newRow("a line with an empty name")
        << QByteArray("[Software\\Kelvo]\n=orphan\ngaugeSize=6\n") << usual << Expect::Agree << 65536;
    QTest::newRow("very long line, read whole")
        << QByteArray("[Software\\Kelvo]\ngaugeSize=" + longValue(5000) + "\nopacity=1\n") << usual << Expect::Agree
        << 65536;
    // The W reader returns 499 of the 600 characters and the A result is cut to 499 to match,
    // while ours returns all 600.
    QTest::newRow("very long line, as the original read it")
        << QByteArray("[Software\\Kelvo]\ngaugeSize=" + longValue(600) + "\n") << usual << Expect::OursWhole << 500;
    // The byte E9 alone is not valid UTF-8, so decoding ours gives a replacement character where
    // code page 1252, for example, gives an accented letter. The backslash that follows also ends
    // the hex escape, which would otherwise take in further hex digits.
    QTest::newRow("8-bit text in the ANSI code page")
        << QByteArray("[Software\\Kelvo]\nopenFile=C:\\Users\\Ren\xE9\\notes.txt\n") << Keys{"openFile"}
        << Expect::OursUtf8 << 65536;
    // Ours decodes C3 A9 as one character, while a single-byte code page such as 1252 makes two of
    // them. The row therefore counts on an ANSI code page other than UTF-8.
    QTest::newRow("UTF-8 text without a byte-order mark")
        << QByteArray("[Software\\Kelvo]\nopenFile=C:\\Users\\Ren\xC3\xA9\\notes.txt\n") << Keys{"openFile"}
        << Expect::OursUtf8 << 65536;
    QTest::newRow("UTF-8 byte-order mark")
        << QByteArray("\xEF\xBB\xBF[Software\\Kelvo]\r\ngaugeSize=40\r\nopacity=2\r\n") << usual << Expect::Agree
        << 65536;
    // [Other]x has to count as a header and end the section; otherwise opacity would read 3.
    QTest::newRow("text after ]") << QByteArray("[Software\\Kelvo] ; the widget\ngaugeSize=41\n[Other]x\nopacity=3\n")
                                  << usual << Expect::Agree << 65536;
    // The name reaches to the last ] on the line, whatever stands between.
    QTest::newRow("more than one ] on a header line") << QByteArray(
        "[Software\\Kelvo]x]\ngaugeSize=1\n[Software\\Kelvo] ; a]\nopacity=2\n[Software\\Kelvo]]\nopacity=3\n"
        "[Software\\Kelvo]\ngaugeSize=43\nopacity=5\n")
                                                      << usual << Expect::Agree << 65536;
    // A CR alone ends a line, as it ends one for the system's reader.
    QTest::newRow("old Mac line endings")
        << QByteArray("[Software\\Kelvo]\rgaugeSize=42\ropacity=4\r") << usual << Expect::Agree << 65536;
    QTest::newRow("CR line endings, no last line ending")
        << QByteArray("[Other]\rgaugeSize=1\r[Software\\Kelvo]\rgaugeSize=43\ropacity=5") << usual << Expect::Agree
        << 65536;
    // If the lone CR did not end the line, gaugeSize would run on into "opacity=6" and opacity
    // would be missing.
    QTest::newRow("a lone CR among CRLF lines")
        << QByteArray("[Software\\Kelvo]\r\ngaugeSize=44\ropacity=6\r\n") << usual << Expect::Agree << 65536;
    QTest::newRow("a lone CR among LF lines")
        << QByteArray("[Software\\Kelvo]\ngaugeSize=45\ropacity=7\n") << usual << Expect::Agree << 65536;
}

// Ours and GetPrivateProfileStringA give the same bytes, and GetPrivateProfileStringW the same
// text (ours reads text as UTF-8).
void TestIniPeerWindows::reading()
{
    QFETCH(QByteArray, file);
    QFETCH(Keys, keys);
    QFETCH(Expect, expect);
    QFETCH(int, buffer);
    const QString name = path(QStringLiteral("read-%1.ini").arg(rows_));
    QVERIFY(put(name, file));

    // Differences are gathered over all keys before the verdict, so a row is tallied once and its
    // message names each key that differs.
    QStringList differences;
    for (const QByteArray& key : keys) {
        const QByteArray mine = ours(name, kSection, key);
        // The A reader has a fixed large buffer, so its result is cut here to what the W reader's
        // buffer can hold: 500 leaves 499. This counts bytes, which equal characters in the ASCII
        // row that uses the small buffer.
        const QByteArray a = systemReadA(name, kSection, key).left(buffer - 1);
        const QString w = systemReadW(name, kSection, key, DWORD(buffer));
        if (mine != a || QString::fromUtf8(mine) != w)
            differences << QStringLiteral("%1: ours '%2', A '%3', W '%4'")
                               .arg(QString::fromUtf8(key), QString::fromUtf8(mine.left(60)),
                                    QString::fromUtf8(a.left(60)), w.left(60));
    }
    const bool agreed = differences.isEmpty();
    tally(expect, agreed);
    // Expected differences are logged too, so a passing run still shows what they are.
    if (!agreed)
        qInfo("%s: %s", expectName(expect), qPrintable(differences.join(QStringLiteral("; "))));
    QVERIFY2(agreed == (expect == Expect::Agree),
             qPrintable(QStringLiteral("expected: %1").arg(QLatin1String(expectName(expect)))));
}

// ---- Writing: a file written by either reads back the same through the other ----------------

void TestIniPeerWindows::writing_data()
{
    // The columns follow the same order as the values in each row. When remove is true, value is
    // not written and the rows leave it empty.
    QTest::addColumn<QByteArray>("file"); // before the write; empty: no file
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<Expect>("expect");

    // The section under test sits between two others whose keys must survive the write, and it
    // ends in a comment line, so a new key has to go in before [Last]. gaugeSize has blanks around
    // = and after its value.
    const QByteArray kelvo = "[Other]\r\nwindowLevel=keep\r\n\r\n[Software\\Kelvo]\r\ngaugeSize = 25 "
                             "\r\nopacity=100\r\n; note\r\n[Last]\r\nz=1\r\n";
    QTest::newRow("new file") << QByteArray() << QByteArray("gaugeSize") << QByteArray("30") << false << Expect::Agree;
    QTest::newRow("replace a key with blanks around it")
        << kelvo << QByteArray("gaugeSize") << QByteArray("31") << false << Expect::Agree;
    QTest::newRow("other letter case") << kelvo << QByteArray("GAUGESIZE") << QByteArray("32") << false
                                       << Expect::Agree;
    // The system writes the leading blank as it is and drops it on reading, so its own file gives
    // back "300" instead of " 300".
    QTest::newRow("new key in a section followed by another")
        << kelvo << QByteArray("maximiseFormX") << QByteArray(" 300") << false << Expect::OursKeeps;
    QTest::newRow("new section") << QByteArray("[Other]\nx=1\n") << QByteArray("opacity") << QByteArray("50") << false
                                 << Expect::Agree;
    // The value is empty but remove is false, so the key is written with nothing after the =, not
    // deleted.
    QTest::newRow("empty value") << kelvo << QByteArray("opacity") << QByteArray() << false << Expect::Agree;
    QTest::newRow("value with blanks at its ends")
        << kelvo << QByteArray("dblClickCommand") << QByteArray("  padded  ") << false << Expect::OursKeeps;
    // The system drops a matching pair of quotes on reading, so the value comes back from its own
    // file without them. The next row has only one quote, which has no partner and stays.
    QTest::newRow("value wholly in quotes")
        << kelvo << QByteArray("openFile") << QByteArray("\"C:\\a b\\c.txt\"") << false << Expect::OursKeeps;
    QTest::newRow("value with a quote at one end")
        << kelvo << QByteArray("openFile") << QByteArray("\"C:\\a b\\c.txt") << false << Expect::Agree;
    QTest::newRow("very long value") << kelvo << QByteArray("defaultEditor") << longValue(5000) << false
                                     << Expect::Agree;
    // opacity exists only in the second section, yet it must be added to the first. Changing the 9
    // to 60 in the second would leave it unseen by readers that stop at the first.
    QTest::newRow("duplicate sections: the first is written")
        << QByteArray("[Software\\Kelvo]\ngaugeSize=1\n[Software\\Kelvo]\ngaugeSize=2\nopacity=9\n")
        << QByteArray("opacity") << QByteArray("60") << false << Expect::Agree;
    // A writer that did not see the header behind the mark would add a second section instead of
    // using this one.
    QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF[Software\\Kelvo]\r\ngaugeSize=40\r\n")
                                           << QByteArray("opacity") << QByteArray("70") << false << Expect::Agree;
    QTest::newRow("remove a key") << kelvo << QByteArray("opacity") << QByteArray() << true << Expect::Agree;
    const QByteArray mac = "[Other]\rwindowLevel=keep\r\r[Software\\Kelvo]\rgaugeSize=25\ropacity=100\r[Last]\rz=1\r";
    QTest::newRow("CR file: replace a key")
        << mac << QByteArray("gaugeSize") << QByteArray("33") << false << Expect::Agree;
    QTest::newRow("CR file: new key") << mac << QByteArray("maximiseFormY") << QByteArray("120") << false
                                      << Expect::Agree;
    // The last line has no ending, so one must be added before the new header, or the header would
    // become part of the value of x.
    QTest::newRow("CR file: new section")
        << QByteArray("[Other]\rx=1") << QByteArray("opacity") << QByteArray("55") << false << Expect::Agree;
    QTest::newRow("CR file: remove a key") << mac << QByteArray("opacity") << QByteArray() << true << Expect::Agree;
}

void TestIniPeerWindows::writing()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(bool, remove);
    QFETCH(Expect, expect);
    // Each writer gets its own copy, and a third stays untouched as the reference for keys the
    // write must not change. With an empty file column none of the three is created beforehand.
    const QString bySystem = path(QStringLiteral("write-%1-system.ini").arg(rows_));
    const QString byOurs = path(QStringLiteral("write-%1-ours.ini").arg(rows_));
    const QString before = path(QStringLiteral("write-%1-before.ini").arg(rows_));
    if (!file.isEmpty()) {
        QVERIFY(put(bySystem, file));
        QVERIFY(put(byOurs, file));
        QVERIFY(put(before, file));
    }

    QVERIFY(systemWrite(bySystem, kSection, key, remove ? nullptr : &value));
    const ini::WriteStatus status = remove ? ini::removeValue(byOurs, kSection, key)
                                           : ini::writeValue(byOurs, kSection, key, value);
    QCOMPARE(status, ini::WriteStatus::Ok);

    // Every key of the file before, and the written one, read through both from both files.
    Keys keys{key, "gaugeSize", "opacity", "windowLevel", "z", "x"};
    QStringList differences;
    // A removed key should read as empty, just like one that was never there.
    const QByteArray wanted = remove ? QByteArray() : value;
    for (const QString& written : {bySystem, byOurs}) {
        const char* writer = written == bySystem ? "system's file" : "our file";
        for (const QByteArray& k : keys) {
            // Key names ignore letter case: "GAUGESIZE" is gaugeSize.
            const bool isWritten = k.compare(key, Qt::CaseInsensitive) == 0;
            const QByteArray mine = ours(written, kSection, k);
            const QByteArray a = systemReadA(written, kSection, k);
            // A key that was not written should still have the value our reader finds in the
            // untouched copy.
            QByteArray expected = isWritten ? wanted : ours(before, kSection, k);
            // These keys live in other sections, so they are looked up there: windowLevel and x in
            // [Other], z in [Last]. The continue below then skips the comparison in the section
            // under test.
            if (!isWritten && (k == "windowLevel" || k == "z" || k == "x")) {
                const QByteArray other = k == "windowLevel" ? "Other" : k == "z" ? "Last" : "Other";
                expected = ours(before, other, k);
                const QByteArray mineOther = ours(written, other, k);
                const QByteArray aOther = systemReadA(written, other, k);
                if (mineOther != expected || aOther != expected)
                    differences << QStringLiteral("%1 [%2] %3: ours '%4', system '%5', before '%6'")
                                       .arg(QLatin1String(writer), QString::fromUtf8(other), QString::fromUtf8(k),
                                            QString::fromUtf8(mineOther), QString::fromUtf8(aOther),
                                            QString::fromUtf8(expected));
                continue;
            }
            if (mine != expected || a != expected)
                differences << QStringLiteral("%1 %2: ours '%3', system '%4', written '%5'")
                                   .arg(QLatin1String(writer), QString::fromUtf8(k), QString::fromUtf8(mine.left(60)),
                                        QString::fromUtf8(a.left(60)), QString::fromUtf8(expected.left(60)));
        }
    }
    // A file that the write creates comes out byte for byte as the system writes it (CRLF).
    if (file.isEmpty() && contents(byOurs) != contents(bySystem))
        differences << QStringLiteral("new file: ours '%1', system '%2'")
                           .arg(QString::fromLatin1(contents(byOurs).toPercentEncoding()),
                                QString::fromLatin1(contents(bySystem).toPercentEncoding()));
    // The original read through a 500-character buffer: a long value came back cut to 499.
    if (value.size() > 499 && systemReadW(byOurs, kSection, key, 500).size() != 499)
        differences << QStringLiteral("the 500-character buffer did not cut the value to 499");

    const bool agreed = differences.isEmpty();
    // Tallied once all differences are in, but before the line-ending checks, which return from
    // the function when they fail.
    tally(expect, agreed);
    if (!agreed)
        qInfo("%s: %s", expectName(expect), qPrintable(differences.join(QStringLiteral("; "))));
    // A file whose lines end in CR alone keeps that ending: ours adds no LF to it.
    if (!file.isEmpty() && !file.contains('\n'))
        QVERIFY2(!contents(byOurs).contains('\n'), "our write keeps a CR file CR");
    // Equal counts mean that each LF has a CR before it: ten CRLF endings and one added bare LF
    // would give 11 against 10.
    if (!file.isEmpty() && file.contains("\r\n"))
        QVERIFY2(!contents(byOurs).contains(QByteArray("\n"))
                     || contents(byOurs).count('\n') == contents(byOurs).count("\r\n"),
                 "our write keeps a CRLF file CRLF");
    QVERIFY2(agreed == (expect == Expect::Agree),
             qPrintable(QStringLiteral("expected: %1").arg(QLatin1String(expectName(expect)))));
}

// The test needs no windows, so this main creates only a QCoreApplication. The .moc include after
// it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestIniPeerWindows)
#include "test_ini_peer_windows.moc"
