/*
 * Checks the ini reader and writer byte for byte, first on texts in memory through ini::Document,
 * then on real files through readValue, readSection, writeValue and removeValue. The file tests
 * also cover failures, a lock held elsewhere, the size cap, rival writers and a killed writer. For
 * those last two the binary starts itself again with a switch, and main then runs a plain writer
 * loop in place of the tests. Qt Test calls the private slots in the order they are declared and
 * runs a slot once per row of its _data partner.
 */
#include "platform/platform.h"
#include "platform/system_services.h"
#include "platform/text_files.h"
#include "settings/ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <memory>
#include <vector>

namespace ini {
// QCOMPARE finds this by argument-dependent lookup, so it has to stay in the enum's own namespace;
// elsewhere a failed comparison would print without the status names.
char* toString(WriteStatus status)
{
    // The status value is the index, so the names must stand in the order of the enum. A status
    // added there needs its name here too, or the lookup reads past the end of the array.
    static const char* const names[] = {"Ok", "CannotLock", "CannotRead", "CannotWrite", "NotDurable"};
    // Qt Test releases the returned text with delete[], so it must be a heap copy and not the
    // literal itself.
    return qstrdup(names[int(status)]);
}
} // namespace ini

namespace {

// Byte strings with embedded NULs keep their full length.
template <size_t N>
QByteArray raw(const char (&s)[N])
{
    // N counts the closing NUL of the literal, which is left off. raw("\xff\x00\xfe") has N = 4
    // and gives 3 bytes, where the plain constructor would stop at the embedded NUL after one.
    return QByteArray(s, qsizetype(N - 1));
}

// A file that cannot be opened gives the same empty result as an empty file, so a test that must
// tell the two apart also looks at the folder's listing.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes)
{
    // Opened without the Text flag, so line endings reach the disk as given on every system. The
    // destructor closes the file, so the bytes are out before the caller goes on. A failed check
    // here returns from this helper alone: the test is marked as failed but continues.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList listing(const QString& folder)
{
    // Hidden and system entries are listed as well, so a lock or temporary file left behind by a
    // write shows up in the comparisons. The entries come sorted by name, which lets tests compare
    // against a fixed list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The test binary doubles as the writer process for the multi-process tests.
const char kChildSwitch[] = "--ini-writer";

QByteArray seedText()
{
    // The comment line, the bytes that are no valid UTF-8 and the embedded NUL are there to be
    // carried through each rewrite; the kill test compares this whole text as a prefix of the
    // file.
    QByteArray text = "; kept\n[s]\nraw=" + raw("\xff\xfe\x00z") + "\n";
    for (int i = 0; i < 50; ++i)
        text += "seed" + QByteArray::number(i) + "=value-" + QByteArray::number(i) + "\n";
    return text;
}

// keys <path> <prefix> <count>: writes <prefix>0..<count-1>, each to "v" and its number.
// loop <path>: rewrites two keys without end, the second with a changing length; says "ready" once.
int runWriter(const QStringList& args)
{
    // Exit codes: 0 when all keys were written, 1 when a write did not return Ok, 2 for arguments
    // it does not know. finishWriter accepts 0 alone, so a refused write in a child fails the
    // parent's test.
    if (args.size() == 4 && args[0] == "keys") {
        const QByteArray prefix = args[2].toUtf8();
        for (int i = 0, n = args[3].toInt(); i < n; ++i) {
            const QByteArray number = QByteArray::number(i);
            if (ini::writeValue(args[1], "s", prefix + number, "v" + number) != ini::WriteStatus::Ok)
                return 1;
        }
        return 0;
    }
    if (args.size() == 2 && args[0] == "loop") {
        for (int i = 0;; ++i) {
            // The length of pad jumps about, so the file shrinks as well as grows: round 1 writes
            // 397 bytes, round 50 writes 19850 and round 51 only 247. A rewrite that left an old
            // tail behind would be seen.
            if (ini::writeValue(args[1], "s", "counter", QByteArray::number(i)) != ini::WriteStatus::Ok
                || ini::writeValue(args[1], "s", "pad", QByteArray((i * 397) % 20000, 'x')) != ini::WriteStatus::Ok)
                return 1;
            // Said after the first pair of writes, so a parent that has read it knows both keys
            // are in the file. The flush is needed because output to a pipe is buffered, and this
            // loop would otherwise not pass the word on.
            if (i == 0) {
                std::puts("ready");
                std::fflush(stdout);
            }
        }
    }
    return 2;
}

void startWriter(QProcess* process, const QStringList& args)
{
    // Starts this same executable; main sees the switch in first place and hands the remaining
    // arguments to runWriter.
    process->start(QCoreApplication::applicationFilePath(), QStringList{kChildSwitch} + args);
    QVERIFY2(process->waitForStarted(), qPrintable(process->errorString()));
}

void finishWriter(QProcess* process)
{
    // Three minutes leave room for writers that queue for the same lock on a slow machine. The
    // exit status is checked before the exit code, because the code means nothing after a crash.
    QVERIFY(process->waitForFinished(180000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
}

} // namespace

// Groups the tests as slots for Qt Test, which pairs reading with reading_data and so on by name.
// A renamed slot needs its data slot renamed with it, or it runs without its rows.
class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void sectionTakesFirstOccurrences();
    void writing_data();
    void writing();
    void removal_data();
    void removal();

    void writeCreatesFileThatReadsBack();
    void writeKeepsForeignBytes();
    void writeKeepsNeighbouringFiles();
    void longValueRoundTrips();
    void removeOfAbsentKeyTouchesNothing();
    void writeKeepsPermissions();
    void sameBytesAreNotRewritten_data();
    void sameBytesAreNotRewritten();
    void failures_data();
    void failures();
    void utf16FileIsReadButNeverWritten_data();
    void utf16FileIsReadButNeverWritten();
    void stuckLockFreezesOnceThenGivesUp();
    void concurrentWritersLoseNothing_data();
    void concurrentWritersLoseNothing();
    void writePastTheReadCapIsRefused_data();
    void writePastTheReadCapIsRefused();
    void killedWriterLeavesWholeFile();
    void writeWaitsForAReader();

private:
    // Shared by the tests that need just one file, so their file names must differ. Tests that
    // compare a folder's whole listing make a folder of their own, since files of other tests
    // would show up here.
    QTemporaryDir dir_;
};

// The found column tells an empty value from an absent key: "k=" expects empty text and true, a
// missing key expects empty text and false.
void TestIniFile::reading_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("found");

    // The section asked for is always "Software\Kelvo".
    QTest::newRow("names ignore letter case")
        << QByteArray("[SOFTWARE\\kelvo]\nGaugeSize=40\n") << QByteArray("gaugesize") << QByteArray("40") << true;
    QTest::newRow("blanks around key and value")
        << QByteArray("[Software\\Kelvo]\n \t k \t=  a b \t\n") << QByteArray("k") << QByteArray("a b") << true;
    // Two steps in a fixed order: blanks outside the quotes go first, then one pair of quotes, and
    // what stood inside stays. The text " q " in quotes therefore keeps both its inner blanks.
    QTest::newRow("double quotes dropped")
        << QByteArray("[Software\\Kelvo]\nk= \" q \" \n") << QByteArray("k") << QByteArray(" q ") << true;
    QTest::newRow("single quotes dropped")
        << QByteArray("[Software\\Kelvo]\nk='q'\n") << QByteArray("k") << QByteArray("q") << true;
    QTest::newRow("mixed quotes kept") << QByteArray("[Software\\Kelvo]\nk=\"q'\n") << QByteArray("k")
                                       << QByteArray("\"q'") << true;
    // One quote character is both first and last here, but a pair needs two, so it must survive
    // instead of being cut to nothing.
    QTest::newRow("lone quote kept") << QByteArray("[Software\\Kelvo]\nk=\"\n") << QByteArray("k") << QByteArray("\"")
                                     << true;
    QTest::newRow("quotes not around all kept")
        << QByteArray("[Software\\Kelvo]\nk=\"a\" b\n") << QByteArray("k") << QByteArray("\"a\" b") << true;
    QTest::newRow("equals sign inside value")
        << QByteArray("[Software\\Kelvo]\nk=a=b\n") << QByteArray("k") << QByteArray("a=b") << true;
    QTest::newRow("first key wins") << QByteArray("[Software\\Kelvo]\nk=1\nK=2\n") << QByteArray("k") << QByteArray("1")
                                    << true;
    // A second section of the same name is not merged into the first: k stands in the later one
    // and stays unseen, although the first has no such key.
    QTest::newRow("first section wins") << QByteArray("[Software\\Kelvo]\na=1\n[x]\n[software\\kelvo]\nk=2\n")
                                        << QByteArray("k") << QByteArray() << false;
    QTest::newRow("other section's key unseen")
        << QByteArray("[x]\nk=1\n[Software\\Kelvo]\n") << QByteArray("k") << QByteArray() << false;
    QTest::newRow("key before any section unseen")
        << QByteArray("k=1\n[Software\\Kelvo]\n") << QByteArray("k") << QByteArray() << false;
    // The bare k neither counts as a key with an empty value nor hides the k=1 below it.
    QTest::newRow("line without equals ignored")
        << QByteArray("[Software\\Kelvo]\nk\nk=1\n") << QByteArray("k") << QByteArray("1") << true;
    QTest::newRow("comments ignored") << QByteArray("[Software\\Kelvo]\n;k=1\n  #k=2\nk=3\n") << QByteArray("k")
                                      << QByteArray("3") << true;
    QTest::newRow("empty value is found")
        << QByteArray("[Software\\Kelvo]\nk=\n") << QByteArray("k") << QByteArray() << true;
    QTest::newRow("missing key") << QByteArray("[Software\\Kelvo]\nkk=1\n") << QByteArray("k") << QByteArray() << false;
    QTest::newRow("missing section") << QByteArray("[Software]\nk=1\n") << QByteArray("k") << QByteArray() << false;
    QTest::newRow("empty text") << QByteArray() << QByteArray("k") << QByteArray() << false;
    QTest::newRow("header with blanks, CRLF")
        << QByteArray(" \t[ Software\\Kelvo ] \r\nk=v\r\n") << QByteArray("k") << QByteArray("v") << true;
    QTest::newRow("last line unterminated")
        << QByteArray("[Software\\Kelvo]\nk=v") << QByteArray("k") << QByteArray("v") << true;
    QTest::newRow("raw bytes") << raw("[Software\\Kelvo]\nk=\xff\x00\xfe\n") << QByteArray("k") << raw("\xff\x00\xfe")
                               << true;
    // As the Windows profile functions read them.
    QTest::newRow("UTF-8 mark at the start is nothing")
        << QByteArray("\xEF\xBB\xBF[Software\\Kelvo]\r\nk=v\r\n") << QByteArray("k") << QByteArray("v") << true;
    // Away from the start of the text the mark makes the line begin with something other than a
    // bracket, so it is no header and k=v still belongs to section x.
    QTest::newRow("UTF-8 mark elsewhere is text")
        << QByteArray("[x]\n\xEF\xBB\xBF[Software\\Kelvo]\nk=v\n") << QByteArray("k") << QByteArray() << false;
    QTest::newRow("text after the header's bracket")
        << QByteArray("[Software\\Kelvo] ; my settings\nk=v\n") << QByteArray("k") << QByteArray("v") << true;
    // The first three headers name "Software\Kelvo]x", "Software\Kelvo] ; a" and
    // "Software\Kelvo]", because the name runs to the last bracket on the line. Just the fourth
    // matches, so the answer is y and not v, w or x.
    QTest::newRow("name ends at the last bracket") << QByteArray(
        "[Software\\Kelvo]x]\nk=v\n[Software\\Kelvo] ; a]\nk=w\n[Software\\Kelvo]]\nk=x\n[Software\\Kelvo]\nk=y\n")
                                                   << QByteArray("k") << QByteArray("y") << true;
    QTest::newRow("no closing bracket, no header")
        << QByteArray("[Software\\Kelvo\nk=v\n") << QByteArray("k") << QByteArray() << false;
    // A lone CR ends a line, as the profile functions read it (files written on old Macs).
    QTest::newRow("lines ending in CR") << QByteArray("[Software\\Kelvo]\rgaugeSize=42\rk=v\r") << QByteArray("k")
                                        << QByteArray("v") << true;
    // The CR after k=1 has no LF behind it and still ends the line; otherwise the header would be
    // swallowed into that value and the section not found.
    QTest::newRow("lone CR among CRLF") << QByteArray("[x]\r\nk=1\r[Software\\Kelvo]\r\nk=v\r\n") << QByteArray("k")
                                        << QByteArray("v") << true;
    QTest::newRow("CR ends a value") << QByteArray("[Software\\Kelvo]\nk=v\rw=1\n") << QByteArray("k")
                                     << QByteArray("v") << true;
    // CR LF is one line end, the CR after it ends an empty line, and k=v starts a line of its own.
    // Taking LF CR as a pair would give the same value here, but a CR read as text would spoil the
    // key.
    QTest::newRow("CR then LF then CR") << QByteArray("[Software\\Kelvo]\r\n\rk=v") << QByteArray("k")
                                        << QByteArray("v") << true;
}

void TestIniFile::reading()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    QFETCH(bool, found);

    // Starts as the opposite of the expected answer, so the test fails if value() leaves the flag
    // unset.
    bool wasFound = !found;
    QCOMPARE(ini::Document(text).value("Software\\Kelvo", key, &wasFound), expected);
    QCOMPARE(wasFound, found);
    // The same rows go through section() too, which must agree with value(). Its keys come back in
    // lower case whatever the file has, hence key.toLower() for the lookups.
    const auto keys = ini::Document(text).section("software\\KELVO");
    QCOMPARE(keys.contains(key.toLower()), found);
    QCOMPARE(keys.value(key.toLower()), expected);
}

void TestIniFile::sectionTakesFirstOccurrences()
{
    // One text with the cases that must drop out: the second a, the line without an equals sign,
    // the comment, and the later [s] with d=5. What is left is A=1 and the trimmed b=2 from the
    // first [S].
    const QByteArray text = "[t]\nz=0\n[S]\nA=1\n b = 2 \na=3\njunk\n;c=9\n[t]\nc=4\n[s]\nd=5\n";
    const QHash<QByteArray, QByteArray> expected{{"a", "1"}, {"b", "2"}};
    QCOMPARE(ini::Document(text).section("s"), expected);
}

// The expected text is the whole file, not just the changed line, so a row also fails when a write
// disturbs a neighbouring line, an ending or a blank line.
void TestIniFile::writing_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("after");

    // The section written is always "s".
    QTest::newRow("replace in place") << QByteArray("[s]\na=1\nb=2\n") << QByteArray("a") << QByteArray("9")
                                      << QByteArray("[s]\na=9\nb=2\n");
    // The line keeps the spelling PrefsFontColour and its two blanks of indent although the caller
    // wrote prefsFontColour; the blanks around the equals sign and after the value go.
    QTest::newRow("replace keeps name, indent and CRLF")
        << QByteArray("[s]\r\n  PrefsFontColour = 1 \r\nz=0\r\n") << QByteArray("prefsFontColour") << QByteArray("5")
        << QByteArray("[s]\r\n  PrefsFontColour=5\r\nz=0\r\n");
    // The first of two equal keys is the one to change, since that is the one reading returns;
    // changing the second would leave the old value in force.
    QTest::newRow("replace first of two")
        << QByteArray("[s]\na=1\nA=2\n") << QByteArray("a") << QByteArray("3") << QByteArray("[s]\na=3\nA=2\n");
    QTest::newRow("replace unterminated last line")
        << QByteArray("[s]\na=1") << QByteArray("a") << QByteArray("2") << QByteArray("[s]\na=2");
    QTest::newRow("empty value") << QByteArray("[s]\na=1\n") << QByteArray("a") << QByteArray()
                                 << QByteArray("[s]\na=\n");
    // The new line goes behind the last line that is not blank, so the empty line that parts the
    // two sections stays between them.
    QTest::newRow("append after last filled line") << QByteArray("[s]\na=1\n\n[t]\nx=1\n") << QByteArray("b")
                                                   << QByteArray("2") << QByteArray("[s]\na=1\nb=2\n\n[t]\nx=1\n");
    QTest::newRow("append after unowned lines") << QByteArray("[s]\na=1\njunk\n;note\n\n") << QByteArray("b")
                                                << QByteArray("2") << QByteArray("[s]\na=1\njunk\n;note\nb=2\n\n");
    QTest::newRow("append below bare header")
        << QByteArray("[s]\n[t]\n") << QByteArray("b") << QByteArray("2") << QByteArray("[s]\nb=2\n[t]\n");
    // Goes into the first [s] even though the second already has a b. Reading looks at the first
    // section alone, so a change in the second would not be seen.
    QTest::newRow("append to first of two sections") << QByteArray("[s]\n[t]\n[S]\nb=1\n") << QByteArray("b")
                                                     << QByteArray("2") << QByteArray("[s]\nb=2\n[t]\n[S]\nb=1\n");
    QTest::newRow("append to unterminated section")
        << QByteArray("[s]\na=1") << QByteArray("b") << QByteArray("2") << QByteArray("[s]\na=1\nb=2\n");
    QTest::newRow("append keeps CRLF") << QByteArray("[s]\r\na=1\r\n") << QByteArray("b") << QByteArray("2")
                                       << QByteArray("[s]\r\na=1\r\nb=2\r\n");
    // Lines already there keep their own endings, a=1 its LF; just the added line takes the ending
    // of the first line, CRLF here.
    QTest::newRow("first line decides the ending")
        << QByteArray("[s]\r\na=1\n") << QByteArray("b") << QByteArray("2") << QByteArray("[s]\r\na=1\nb=2\r\n");
    QTest::newRow("new section at the end")
        << QByteArray("[t]\nx=1\n\n") << QByteArray("b") << QByteArray("2") << QByteArray("[t]\nx=1\n\n[s]\nb=2\n");
    QTest::newRow("new section after unterminated CRLF")
        << QByteArray("[t]\r\nx=1") << QByteArray("b") << QByteArray("2") << QByteArray("[t]\r\nx=1\r\n[s]\r\nb=2\r\n");
    // The first line ends in CRLF, so the CR left at the end is completed with an LF before the
    // header is added. A full CRLF added behind it would leave an extra empty line.
    QTest::newRow("new section after dangling CR") << QByteArray("[t]\r\nx=1\r") << QByteArray("b") << QByteArray("2")
                                                   << QByteArray("[t]\r\nx=1\r\n[s]\r\nb=2\r\n");
    // A new file takes the system's line ending (CRLF on Windows).
    const QByteArray eol = platform::newLineEnding();
    QTest::newRow("new file") << QByteArray() << QByteArray("b") << QByteArray("2")
                              << QByteArray("[s]" + eol + "b=2" + eol);
    // CR and LF are replaced one for one by blanks, so CR LF gives two and the single LF one. Left
    // in, they would end the line, and the rest of the value would be read as further lines.
    QTest::newRow("line breaks in a value stay on its line")
        << QByteArray("[s]\na=1\n") << QByteArray("a") << QByteArray("x\r\ny\nz") << QByteArray("[s]\na=x  y z\n");
    // The mark has to stay the first thing in the file, so a file of nothing but the mark gets its
    // header behind it and no line break between.
    QTest::newRow("UTF-8 mark kept, section added after it")
        << QByteArray("\xEF\xBB\xBF") << QByteArray("b") << QByteArray("2")
        << QByteArray("\xEF\xBB\xBF[s]" + eol + "b=2" + eol);
    QTest::newRow("UTF-8 mark kept, key replaced") << QByteArray("\xEF\xBB\xBF[s]\r\nb=1\r\n") << QByteArray("b")
                                                   << QByteArray("2") << QByteArray("\xEF\xBB\xBF[s]\r\nb=2\r\n");
    QTest::newRow("header with a comment after it")
        << QByteArray("[s] ; mine\nb=1\n") << QByteArray("b") << QByteArray("2") << QByteArray("[s] ; mine\nb=2\n");
    // A value the reader would change is written inside one more pair of double quotes.
    QTest::newRow("double-quoted value quoted again")
        << QByteArray("[s]\n") << QByteArray("a") << QByteArray("\"q\"") << QByteArray("[s]\na=\"\"q\"\"\n");
    QTest::newRow("single-quoted value quoted")
        << QByteArray("[s]\n") << QByteArray("a") << QByteArray("'q'") << QByteArray("[s]\na=\"'q'\"\n");
    QTest::newRow("blanks at the ends quoted")
        << QByteArray("[s]\n") << QByteArray("a") << QByteArray(" 300") << QByteArray("[s]\na=\" 300\"\n");
    QTest::newRow("tab at the end quoted")
        << QByteArray("[s]\n") << QByteArray("a") << QByteArray("x\t") << QByteArray("[s]\na=\"x\t\"\n");
    // This value begins with a quote but ends in z, so reading would not change it and no pair is
    // added. Commands with quoted paths thus stay as they were typed.
    QTest::newRow("quotes not around all left alone")
        << QByteArray("[s]\n") << QByteArray("a") << QByteArray("\"/my prog\" \"x y\" z")
        << QByteArray("[s]\na=\"/my prog\" \"x y\" z\n");
    QTest::newRow("lone quote left alone")
        << QByteArray("[s]\n") << QByteArray("a") << QByteArray("\"") << QByteArray("[s]\na=\"\n");
    // A file whose lines end in a lone CR keeps that ending.
    QTest::newRow("CR file: replace") << QByteArray("[s]\ra=1\rb=2\r") << QByteArray("a") << QByteArray("9")
                                      << QByteArray("[s]\ra=9\rb=2\r");
    // The two CRs in a row are the end of a=1 and an empty line. The new key goes between them, as
    // in a file with LF endings.
    QTest::newRow("CR file: append") << QByteArray("[s]\ra=1\r\r[t]\r") << QByteArray("b") << QByteArray("2")
                                     << QByteArray("[s]\ra=1\rb=2\r\r[t]\r");
    QTest::newRow("CR file: new section")
        << QByteArray("[t]\rx=1") << QByteArray("b") << QByteArray("2") << QByteArray("[t]\rx=1\r[s]\rb=2\r");
    QTest::newRow("lone CR inside a LF file ends its line")
        << QByteArray("[s]\na=1\rb=2\n") << QByteArray("c") << QByteArray("3") << QByteArray("[s]\na=1\rb=2\nc=3\n");
    QTest::newRow("foreign bytes kept") << raw("[t]\nq=\xc3\x28\x00\n[s]\nraw=\xff\x00\x01\nk=1\n") << QByteArray("k")
                                        << QByteArray("2") << raw("[t]\nq=\xc3\x28\x00\n[s]\nraw=\xff\x00\x01\nk=2\n");
}

void TestIniFile::writing()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, after);

    // Works on the text in memory, so no row depends on locks, permissions or the disk; the file
    // tests below add those.
    ini::Document doc(before);
    doc.set("s", key, value);
    QCOMPARE(doc.text(), after);
    // Whatever was written reads back unchanged (line breaks excepted).
    if (!value.contains('\n'))
        QCOMPARE(ini::Document(after).value("s", key), value);
}

// The two keys named unhide in one row show that a removal takes just the first: a duplicate
// further down survives and becomes the one that reading finds.
void TestIniFile::removal_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // The key removed is always "unhide" in section "s".
    QTest::newRow("line deleted") << QByteArray("[s]\na=1\nunhide=true\nb=2\n") << QByteArray("[s]\na=1\nb=2\n");
    QTest::newRow("CRLF line deleted") << QByteArray("[s]\r\nUnhide = true\r\nb=2\r\n") << QByteArray("[s]\r\nb=2\r\n");
    QTest::newRow("unterminated last line") << QByteArray("[s]\na=1\nunhide=true") << QByteArray("[s]\na=1\n");
    QTest::newRow("first of two only") << QByteArray("[s]\nunhide=1\nUNHIDE=2\n") << QByteArray("[s]\nUNHIDE=2\n");
    QTest::newRow("other section untouched")
        << QByteArray("[t]\nunhide=1\n[s]\n") << QByteArray("[t]\nunhide=1\n[s]\n");
    // Nothing to remove means no byte changes, not even a line end added to the unterminated last
    // line.
    QTest::newRow("absent key") << QByteArray("[s]\na=1") << QByteArray("[s]\na=1");
}

void TestIniFile::removal()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    ini::Document doc(before);
    doc.remove("s", "unhide");
    QCOMPARE(doc.text(), after);
}

void TestIniFile::writeCreatesFileThatReadsBack()
{
    // The file does not exist yet, so the first write has to create it with its section header;
    // the next two add to the section.
    const QString path = dir_.filePath("new.ini");
    QCOMPARE(ini::writeValue(path, "Software\\Kelvo", "gaugeSize", "40"), ini::WriteStatus::Ok);
    QCOMPARE(ini::writeValue(path, "Software\\Kelvo", "maximiseFormX", " 120"), ini::WriteStatus::Ok);
    QCOMPARE(ini::writeValue(path, "Software\\Kelvo", "debug", ""), ini::WriteStatus::Ok);
    // The leading blank of a position would be lost on reading: the value is quoted.
    const QByteArray eol = platform::newLineEnding();
    QCOMPARE(contents(path),
             "[Software\\Kelvo]" + eol + "gaugeSize=40" + eol + "maximiseFormX=\" 120\"" + eol + "debug=" + eol);

    bool found = false;
    QCOMPARE(ini::readValue(path, "software\\kelvo", "GAUGESIZE", &found), QByteArray("40"));
    QVERIFY(found);
    QCOMPARE(ini::readValue(path, "Software\\Kelvo", "debug", &found), QByteArray());
    QVERIFY(found);
    // A missing file reads as a missing key: empty text with found false. The flag was true from
    // the read before, so this also shows that it is reset.
    QCOMPARE(ini::readValue(dir_.filePath("missing.ini"), "Software\\Kelvo", "debug", &found), QByteArray());
    QVERIFY(!found);
    const QHash<QByteArray, QByteArray> expected{{"gaugesize", "40"}, {"maximiseformx", " 120"}, {"debug", ""}};
    QCOMPARE(ini::readSection(path, "Software\\Kelvo"), expected);

    // Removal ignores letter case as reading does, and the quoted line goes whole.
    QCOMPARE(ini::removeValue(path, "Software\\Kelvo", "MAXIMISEFORMX"), ini::WriteStatus::Ok);
    QCOMPARE(contents(path), "[Software\\Kelvo]" + eol + "gaugeSize=40" + eol + "debug=" + eol);
}

void TestIniFile::writeKeepsForeignBytes()
{
    const QString path = dir_.filePath("bytes.ini");
    // None of these lines belong to a written key, and several hold bytes that are no valid UTF-8
    // or a NUL. A writer that decoded the file to text and encoded it again would change them.
    const QByteArray head = raw("; \xe9t\xe9\r\n[s]\r\nodd=\xff\xfe\x00\x80 end\r\nline without equals \x00\r\n");
    put(path, head + "k=1\r\n\r\n[t]\r\n");
    QCOMPARE(ini::writeValue(path, "s", "k", "2"), ini::WriteStatus::Ok);
    QCOMPARE(ini::writeValue(path, "t", "n", "3"), ini::WriteStatus::Ok);
    QCOMPARE(contents(path), head + "k=2\r\n\r\n[t]\r\nn=3\r\n");
    QCOMPARE(ini::readValue(path, "s", "odd"), raw("\xff\xfe\x00\x80 end"));
}

// A user's copies beside the file are theirs, even when named like a temporary file would be.
void TestIniFile::writeKeepsNeighbouringFiles()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("settings.ini");
    put(path, "[s]\nk=1\n");
    const QStringList neighbours = {"settings.ini.backup", "settings.ini.old001", "settings.ini.bak"};
    for (const QString& name : neighbours)
        put(folder.filePath(name), "[s]\nk=0\n");
    // The copies hold k=0 and the file k=1, so a write that used one of these names for its own
    // temporary file, or read from one, would change a content checked below.
    QCOMPARE(ini::writeValue(path, "s", "k", "2"), ini::WriteStatus::Ok);
    for (const QString& name : neighbours)
        QCOMPARE(contents(folder.filePath(name)), QByteArray("[s]\nk=0\n"));
    QCOMPARE(contents(path), QByteArray("[s]\nk=2\n"));
}

void TestIniFile::longValueRoundTrips()
{
    const QString path = dir_.filePath("long.ini");
    QByteArray value;
    // A round adds a single digit, so the loop ends at exactly 10000 bytes. The running digits
    // would show a piece that was dropped or moved, not just a wrong length.
    for (int i = 0; value.size() < 10000; ++i)
        value += QByteArray::number(i % 10);
    QCOMPARE(ini::writeValue(path, "s", "long", value), ini::WriteStatus::Ok);
    // A second write has to carry the long line through a rewrite of the file, which a fixed
    // buffer for lines would cut.
    QCOMPARE(ini::writeValue(path, "s", "after", "1"), ini::WriteStatus::Ok);
    QCOMPARE(ini::readValue(path, "s", "long").size(), 10000);
    QCOMPARE(ini::readValue(path, "s", "long"), value);
    QCOMPARE(ini::readValue(path, "s", "after"), QByteArray("1"));
}

void TestIniFile::removeOfAbsentKeyTouchesNothing()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("settings.ini");
    // Removing from a file that does not exist succeeds, because the key is absent as asked. The
    // listing shows that neither an empty file nor a lock file was made on the way.
    QCOMPARE(ini::removeValue(path, "s", "unhide"), ini::WriteStatus::Ok);
    QVERIFY(listing(folder.path()).isEmpty());
}

void TestIniFile::writeKeepsPermissions()
{
    const QString path = dir_.filePath("perms.ini");
    put(path, "[s]\n");
    const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, perms));
    // The two User flags tell what the current user may do, not what the file stores, so they are
    // masked out here and below. A file system that does not keep the other bits would fail the
    // test for a reason outside the writer.
    if ((QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser)) != perms)
        QSKIP("this file system keeps no owner, group and other permissions");
    QCOMPARE(ini::writeValue(path, "s", "k", "1"), ini::WriteStatus::Ok);
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), perms);
}

void TestIniFile::sameBytesAreNotRewritten_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("rewritten");
    QTest::newRow("the value it has") << QByteArray("1") << false;
    QTest::newRow("another value") << QByteArray("2") << true;
}

void TestIniFile::sameBytesAreNotRewritten()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, rewritten);
    const QString path = dir_.filePath("same.ini");
    put(path, "[s]\r\nk=1\r\n");
    // A date far in the past, so that a rewrite shows even where file times are coarse. With a
    // file made just now, an untouched and a rewritten one could carry the same time.
    const QDateTime old(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    {
        // The braces close the file before the write, so that the changed time is settled and no
        // handle of this test is open while the writer works.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Ok in both rows: a value that is already there counts as saved, although the file is left
    // alone.
    QCOMPARE(ini::writeValue(path, "s", "k", value), ini::WriteStatus::Ok);
    QCOMPARE(QFileInfo(path).lastModified() != old, rewritten);
    QCOMPARE(ini::readValue(path, "s", "k"), value);
}

// These stand outside the class because Q_DECLARE_METATYPE has to be used at namespace scope, and
// without it the types could not serve as data columns.
enum class Setup { FolderInPlace, MissingFolder, ReadOnlyFolder, UnreadableFile };
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(ini::WriteStatus)

void TestIniFile::failures_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<ini::WriteStatus>("status");

    QTest::newRow("folder in place of the file") << Setup::FolderInPlace << ini::WriteStatus::CannotWrite;
    QTest::newRow("missing folder") << Setup::MissingFolder << ini::WriteStatus::CannotWrite;
    QTest::newRow("folder not writable") << Setup::ReadOnlyFolder << ini::WriteStatus::CannotWrite;
    QTest::newRow("file not readable") << Setup::UnreadableFile << ini::WriteStatus::CannotRead;
}

void TestIniFile::failures()
{
    QFETCH(Setup, setup);
    QFETCH(ini::WriteStatus, status);

    QTemporaryDir root;
    const QString folder = root.filePath("Kelvo");
    const QString path = folder + "/settings.ini";
    const QByteArray kept = "[s]\nk=1\n";
    // The missing folder is the case where the write must fail instead of creating the folder; the
    // listings taken before and after would show one.
    if (setup != Setup::MissingFolder)
        QVERIFY(QDir().mkdir(folder));
    if (setup == Setup::FolderInPlace) {
        QVERIFY(QDir().mkdir(path));
        // A file inside the folder that blocks the path shows later that the write neither emptied
        // nor replaced it.
        put(path + "/inside", kept);
    }
    if (setup == Setup::UnreadableFile) {
        put(path, kept);
        if (!QFile::setPermissions(path, QFileDevice::Permissions()))
            QSKIP("this system cannot take the read permission of a file away");
        // Tried out and not deduced from the permission bits, since a user such as root reads the
        // file all the same and the write would then succeed.
        if (QFile(path).open(QIODevice::ReadOnly))
            QSKIP("this user reads files without read permission");
    }
    if (setup == Setup::ReadOnlyFolder) {
        // Read and execute are kept so the folder can still be listed for the comparisons; without
        // write permission no file can be created or renamed in it.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(folder + "/probe");
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            // The write permission comes back before the skip leaves the function, or the
            // temporary folder could not be cleared away. The probe file is gone already by then.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("this user writes into folders without write permission");
        }
    }
    const QStringList rootBefore = listing(root.path());
    const QStringList folderBefore = listing(folder);

    QCOMPARE(ini::writeValue(path, "s", "k", "2"), status);

    // A failed write must leave nothing behind, neither beside the folder nor in it, such as a
    // temporary or lock file.
    QCOMPARE(listing(root.path()), rootBefore);
    QCOMPARE(listing(folder), folderBefore);
    if (setup == Setup::ReadOnlyFolder)
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    if (setup == Setup::FolderInPlace)
        QCOMPARE(contents(path + "/inside"), kept);
    if (setup == Setup::UnreadableFile) {
        // The file has to be readable again first; contents() would otherwise return empty text
        // and the comparison would fail although nothing was changed.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(contents(path), kept);
    }
}

void TestIniFile::utf16FileIsReadButNeverWritten_data()
{
    QTest::addColumn<QString>("codec");
    QTest::newRow("UTF-16LE") << "UTF-16LE";
    QTest::newRow("UTF-16BE") << "UTF-16BE";
}

// Such a file is read as its text, but a write in another encoding would leave a file that
// neither side reads whole: every write is refused and the file stays as it was.
void TestIniFile::utf16FileIsReadButNeverWritten()
{
    QFETCH(QString, codec);
    QTemporaryDir folder;
    const QString path = folder.filePath("settings.ini");
    const QString text = QStringLiteral("[Software\\Kelvo]\r\ngaugeSize=40\r\nprefsFont=Caf\u00e9\r\n");
    const bool little = codec == QLatin1String("UTF-16LE");
    // The two mark bytes tell the reader the byte order, and the loop below writes the text in
    // that same order. The letter g, 0x67, becomes 67 00 in the little-endian row and 00 67 in the
    // other.
    QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xff);
        const char high = char(c.unicode() >> 8);
        bytes.append(little ? low : high).append(little ? high : low);
    }
    put(path, bytes);

    QString problem;
    const auto keys = ini::readSection(path, "Software\\Kelvo", &problem);
    // Values come back as UTF-8 whatever the file uses: the last letter of the font name is one
    // 16-bit unit in the file and the two bytes c3 a9 here. The problem text is filled in although
    // the keys were read.
    QCOMPARE(keys.value("gaugesize"), QByteArray("40"));
    QCOMPARE(keys.value("prefsfont"), QByteArray("Caf\xc3\xa9"));
    QVERIFY2(problem.contains("UTF-16"), qPrintable(problem));

    QString reason;
    QCOMPARE(ini::writeValue(path, "Software\\Kelvo", "gaugeSize", "50", &reason), ini::WriteStatus::CannotWrite);
    QVERIFY2(reason.contains("UTF-16"), qPrintable(reason));
    // A removal rewrites the file just as a new value does, so it has to be refused as well.
    QCOMPARE(ini::removeValue(path, "Software\\Kelvo", "gaugeSize"), ini::WriteStatus::CannotWrite);
    QCOMPARE(contents(path), bytes);
    QCOMPARE(listing(folder.path()), QStringList{"settings.ini"});
}

// Another holder that keeps the lock (a stopped process) costs the first write one bounded wait;
// the writes that follow at once give up without waiting, and after a pause a write waits again.
void TestIniFile::stuckLockFreezesOnceThenGivesUp()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("settings.ini");
    put(path, "[s]\nk=0\n");
    {
        // flock locks belong to the open folder, so a second lock in this process conflicts.
        const auto holder = platform::lockFile(path, 0);
        QVERIFY(holder->locked());
        QElapsedTimer clock;
        clock.start();
        QString reason;
        QCOMPARE(ini::writeValue(path, "s", "k", "1", &reason), ini::WriteStatus::CannotLock);
        // restart() returns the time gone by and starts the next measurement, so the first write
        // and the thirty that follow are timed apart.
        const qint64 first = clock.restart();
        // The bounded wait is about two seconds; the range allows for coarse timers below and a
        // busy machine above.
        QVERIFY2(first >= 1900 && first < 2500, qPrintable(QString::number(first)));
        QVERIFY2(reason.contains("lock"), qPrintable(reason));
        for (int i = 0; i < 30; ++i)
            QCOMPARE(ini::writeValue(path, "s", "k", "2"), ini::WriteStatus::CannotLock);
        // Thirty writes within 300 ms leave under 10 ms for one. If they all waited like the
        // first, this would take about a minute, and a program saving during a drag would stand
        // still that long.
        const qint64 rest = clock.restart();
        QVERIFY2(rest < 300, qPrintable(QString::number(rest)));
        // Longer than the second of quiet after which a write is willing to wait again. The write
        // below must then take the full wait, which shows that giving up at once does not last.
        QThread::msleep(1100);
        clock.restart();
        QCOMPARE(ini::writeValue(path, "s", "k", "3"), ini::WriteStatus::CannotLock);
        QVERIFY(clock.elapsed() >= 1900);
        QCOMPARE(contents(path), QByteArray("[s]\nk=0\n"));
    }
    // Once the holder lets go, writes go through again: the waits given up on above let go of the
    // lock as soon as they get it, and a write after a second's pause waits as usual.
    QThread::msleep(1100);
    QElapsedTimer clock;
    clock.start();
    // The old content was still k=0 inside the block, so k=4 here comes from this write and not
    // from one that was given up earlier and went through late.
    QCOMPARE(ini::writeValue(path, "s", "k", "4"), ini::WriteStatus::Ok);
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(contents(path), QByteArray("[s]\nk=4\n"));
}

void TestIniFile::concurrentWritersLoseNothing_data()
{
    // The routes each writer takes to real/settings.ini: "link" is a symbolic link to it from
    // another folder, "dots" names it through a sub-folder and "..".
    QTest::addColumn<QStringList>("routes");
    QTest::addColumn<int>("count");
    // Both writers add 1000 keys, so 2000 must be there at the end. If two writers could read the
    // same old file and each write it back, the later one would drop keys of the other.
    QTest::newRow("two writers, one path") << QStringList{"real", "real"} << 1000;
    // Three names for one file must lead to the same lock. If the lock went by the path as given,
    // the three writers would not see each other; 900 keys are expected.
    QTest::newRow("a link, the real path and a path with ..") << QStringList{"link", "real", "dots"} << 300;
}

void TestIniFile::concurrentWritersLoseNothing()
{
    QFETCH(QStringList, routes);
    QFETCH(int, count);
    QTemporaryDir folder;
    // The folder sub has to exist for real/sub/../settings.ini to resolve, and it therefore
    // appears in the last listing as well.
    QVERIFY(QDir(folder.path()).mkpath("real/sub"));
    QVERIFY(QDir(folder.path()).mkpath("links"));
    const QString path = folder.filePath("real/settings.ini");
    if (routes.contains("link")) {
        // The target is relative to the folder of the link, not to the working directory. It does
        // not exist yet, so a writer that comes through the link first has to create the real
        // file. The second check turns away systems where the call makes a shortcut file instead.
        const QString link = folder.filePath("links/settings.ini");
        if (!QFile::link("../real/settings.ini", link) || !QFileInfo(link).isSymbolicLink())
            QSKIP("this system makes no symbolic links");
    }
    const QHash<QString, QString> route{{"real", path},
                                        {"link", folder.filePath("links/settings.ini")},
                                        {"dots", folder.filePath("real/sub/../settings.ini")}};
    // QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < routes.size(); ++i) {
        writers.push_back(std::make_unique<QProcess>());
        // The writer's number goes into its key names, w0_5 and w1_5 for instance, so no two
        // writers share a key and a missing one is a lost write, not an overwritten one.
        startWriter(writers.back().get(),
                    {"keys", route.value(routes[i]), "w" + QString::number(i) + "_", QString::number(count)});
    }
    // Waiting begins after all writers have been started; waiting inside the loop above would run
    // them one after another and test nothing.
    for (const auto& writer : writers)
        finishWriter(writer.get());

    const auto keys = ini::readSection(path, "s");
    // The total is checked first, which also rules out extra keys; the loop then checks each
    // value, w1_7 against v7 for example.
    QCOMPARE(keys.size(), int(routes.size()) * count);
    for (int w = 0; w < routes.size(); ++w)
        for (int i = 0; i < count; ++i) {
            const QByteArray number = QByteArray::number(i);
            QCOMPARE(keys.value("w" + QByteArray::number(w) + "_" + number), "v" + number);
        }
    // The link stays a link, and no folder holds more than it did.
    if (routes.contains("link"))
        QVERIFY(QFileInfo(route.value("link")).isSymbolicLink());
    QCOMPARE(listing(folder.filePath("real")), (QStringList{"settings.ini", "sub"}));
}

// The reader refuses a file past its cap whole: a write must never make one, or every later
// read and write of the file would fail.
void TestIniFile::writePastTheReadCapIsRefused_data()
{
    QTest::addColumn<qint64>("fileBytes"); // the size of the file before, a padding value in it
    QTest::addColumn<qint64>("valueBytes");
    QTest::addColumn<bool>("refused");
    const qint64 cap = ini::kMaxFileBytes;
    // The added line k=v with its LF takes 4 bytes, so cap - 3 ends one byte past the cap and is
    // refused. The last row starts at cap - 4 and ends exactly on it, which is allowed.
    QTest::newRow("a key more on a file just under the cap") << cap - 3 << qint64(1) << true;
    QTest::newRow("one value larger than the cap") << qint64(0) << cap + cap / 10 << true;
    QTest::newRow("a file that ends exactly at the cap") << cap - 4 << qint64(1) << false;
}

void TestIniFile::writePastTheReadCapIsRefused()
{
    QFETCH(qint64, fileBytes);
    QFETCH(qint64, valueBytes);
    QFETCH(bool, refused);
    QTemporaryDir folder;
    const QString path = folder.filePath("settings.ini");
    QByteArray before;
    if (fileBytes > 0) {
        const QByteArray head = "[s]\npad=";
        // The head has 8 bytes and the line end one, so the filler is fileBytes - 9 long and the
        // file gets exactly the size asked for. One byte off would put a row on the wrong side of
        // the cap.
        before = head + QByteArray(fileBytes - head.size() - 1, 'x') + "\n";
        QCOMPARE(before.size(), fileBytes);
        put(path, before);
    }
    // "k=" and one byte of value plus a line ending: 4 bytes more.
    QString reason;
    const ini::WriteStatus status = ini::writeValue(path, "s", "k", QByteArray(valueBytes, 'v'), &reason);
    if (!refused) {
        QCOMPARE(status, ini::WriteStatus::Ok);
        // The exact size shows that the padding line was kept whole and that the new line took the
        // file's LF; a CRLF would have made it one byte larger.
        QCOMPARE(QFileInfo(path).size(), ini::kMaxFileBytes);
        QCOMPARE(ini::readValue(path, "s", "k"), QByteArray("v"));
        return;
    }
    QCOMPARE(status, ini::WriteStatus::CannotWrite);
    QVERIFY2(reason.contains("larger than 16 MiB"), qPrintable(reason));
    // In the row without a file, before is empty and so is the content of a missing file; the
    // listing below is what shows that no file was made.
    QCOMPARE(contents(path), before);
    QCOMPARE(listing(folder.path()), fileBytes > 0 ? QStringList{"settings.ini"} : QStringList());
}

void TestIniFile::killedWriterLeavesWholeFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("settings.ini");
    const QByteArray seed = seedText();
    put(path, seed);
    // The rounds go on with the same file, so a later writer also has to get to work on what a
    // killed one left behind, a lock included.
    for (int round = 0; round < 5; ++round) {
        QProcess writer;
        startWriter(&writer, {"loop", path});
        // Without waiting for the word, an early kill in the first round could find the file
        // without a counter, and the number check below would fail for no fault of the writer.
        QVERIFY(writer.waitForReadyRead(30000));
        // Between 1 and 39 ms, drawn anew each round, so the kill falls on different steps of a
        // write.
        QThread::msleep(QRandomGenerator::global()->bounded(1, 40));
        writer.kill();
        QVERIFY(writer.waitForFinished(30000));
        // A writer that stopped by itself on a failed write would exit normally with code 1; this
        // makes sure that it was still at work when the kill came.
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        // Whatever moment the kill hit, the file is one whole state the writer produced.
        const QByteArray text = contents(path);
        QVERIFY2(text.startsWith(seed), qPrintable(QString("round %1: %2 bytes").arg(round).arg(text.size())));
        const ini::Document doc(text);
        bool isNumber = false;
        const QByteArray counter = doc.value("s", "counter");
        counter.toInt(&isNumber);
        QVERIFY(isNumber);
        const QByteArray pad = doc.value("s", "pad");
        QCOMPARE(pad, QByteArray(pad.size(), 'x'));
        // Rebuilds the file from its parts and so rules out any byte besides them, such as the
        // tail of a longer pad. The counter and the length of pad are not held against each other,
        // since a kill between the two writes leaves them from different rounds.
        QCOMPARE(text, seed + "counter=" + counter + "\npad=" + pad + "\n");
    }
}

// A reader that holds the file open (the widget polling for a request, a virus scanner) does not
// make a write fail: on Windows the rename waits until the reader lets go.
void TestIniFile::writeWaitsForAReader()
{
    const QString path = dir_.filePath("held.ini");
    put(path, "[s]\nk=1\n");
    QFile reader(path);
    QVERIFY(reader.open(QIODevice::ReadOnly));
    // Starts with a value other than Ok, so the test cannot pass unless the thread has stored a
    // result.
    ini::WriteStatus status = ini::WriteStatus::CannotLock;
    // The write needs a thread of its own: where it has to wait for the reader, calling it here
    // would keep reader.close() below from being reached.
    QThread* writer = QThread::create([&] { status = ini::writeValue(path, "s", "k", "2"); });
    writer->start();
    // Gives the writer time to reach its rename while the file is still open. Closing at once
    // would mostly let the write go through without meeting the reader.
    QTest::qWait(300);
    reader.close();
    // The status is read after the thread has ended, so the two threads do not touch it at the
    // same time. Where an open reader does not block a rename, the thread is already done by now.
    QVERIFY(writer->wait(10000));
    delete writer;
    QCOMPARE(status, ini::WriteStatus::Ok);
    QCOMPARE(contents(path), QByteArray("[s]\nk=2\n"));
}

int main(int argc, char** argv)
{
    // Has to exist before any test runs, since startWriter asks it for the path of this
    // executable.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Comes before Qt Test sees the arguments, which would reject the switch as an unknown option.
    // mid(2) drops the program name and the switch, so runWriter gets its command first, and its
    // result becomes the exit code that the parent checks.
    if (args.size() >= 2 && args[1] == kChildSwitch)
        return runWriter(args.mid(2));
    TestIniFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_ini_file.moc"
