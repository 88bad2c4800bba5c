// Says whether a settings file is still whole after writers were killed or raced each other.
//
//   kelvo_settings_check <settings.ini> <seed.ini> [key=value ...]
//
// Whole means: not empty; every line of the seed that is not one of the program's key lines
// stands in the file unchanged and in order; every program key of the seed is still there, once,
// with a value some writer really wrote (the seed's, a complete "w<round>-xxx" value of
// kelvo_settings_writer, or a value the widget itself writes); and every key=value pair named on
// the command line is there with that value. Ends with 0 when whole, 1 with the reason otherwise.
#include "settings/ini_file.h"
#include "settings/settings.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>

namespace {

const QByteArray kSection = "Software\\Kelvo";

QByteArray contents(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

// The lower-cased key name of a key line, or empty for any other line.
QByteArray keyOf(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (t.isEmpty() || t.startsWith('[') || t.startsWith(';') || t.startsWith('#'))
        return QByteArray();
    const qsizetype eq = t.indexOf('=');
    return eq < 0 ? QByteArray() : t.left(eq).trimmed().toLower();
}

bool isProgramKey(const QByteArray& lowered) { return findSettingKey(QString::fromLatin1(lowered)) != nullptr; }

// A complete value of kelvo_settings_writer's loop: its length follows from its round.
bool writerValue(const QByteArray& value)
{
    static const QRegularExpression form(QStringLiteral("^w(\\d+)-(x*)$"));
    const auto m = form.match(QString::fromLatin1(value));
    return m.hasMatch() && m.captured(2).size() == int((m.captured(1).toLongLong() * 397) % 5000);
}

// Values the widget writes on its own: switches, words and positions.
bool widgetValue(const QByteArray& key, const QByteArray& value)
{
    static const QRegularExpression number(QStringLiteral("^ ?-?\\d+(\\.\\d+)?$"));
    if (key == "firsttimerun" || key == "unhide")
        return value == "true" || value == "false";
    if (key == "skintheme")
        return value == "dark" || value == "light";
    if (key == "widgethidden")
        return value == "0" || value == "1";
    if (key == "maximiseformx" || key == "maximiseformy" || key == "formxpos" || key == "formypos")
        return number.match(QString::fromLatin1(value)).hasMatch();
    // The size a Ctrl+wheel step writes.
    if (key == "gaugesize")
        return QRegularExpression(QStringLiteral("^\\d+$")).match(QString::fromLatin1(value)).hasMatch();
    return false;
}

int broken(const QByteArray& why)
{
    std::fprintf(stderr, "settings file broken: %s\n", why.constData());
    return 1;
}

// The program section's key lines, lower-cased name to how many times it stands there.
QHash<QByteArray, int> programKeyLines(const QByteArrayList& lines)
{
    QHash<QByteArray, int> seen;
    bool inside = false;
    for (const QByteArray& line : lines) {
        const QByteArray t = line.trimmed();
        if (t.startsWith('[') && t.endsWith(']')) {
            inside = t.mid(1, t.size() - 2).trimmed().toLower() == kSection.toLower();
            continue;
        }
        const QByteArray key = keyOf(line);
        if (inside && isProgramKey(key))
            ++seen[key];
    }
    return seen;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fputs("usage: kelvo_settings_check <settings.ini> <seed.ini> [key=value ...]\n", stderr);
        return 2;
    }
    bool ok = false;
    const QByteArray text = contents(args[0], &ok);
    if (!ok)
        return broken("missing or unreadable");
    if (text.isEmpty())
        return broken("empty");
    const QByteArray seed = contents(args[1], &ok);
    if (!ok)
        return broken("seed unreadable");

    const QByteArrayList lines = text.split('\n');
    const QByteArrayList seedLines = seed.split('\n');

    // Foreign lines: in the file, unchanged, in the seed's order.
    qsizetype at = 0;
    for (const QByteArray& line : seedLines) {
        if (isProgramKey(keyOf(line)))
            continue;
        while (at < lines.size() && lines.at(at) != line)
            ++at;
        if (at == lines.size())
            return broken("lost the line '" + line + "'");
        ++at;
    }

    // Program keys: none lost, none doubled, every value whole.
    const QHash<QByteArray, int> counts = programKeyLines(lines);
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > 1)
            return broken("key " + it.key() + " stands " + QByteArray::number(it.value()) + " times");
    const ini::Document now(text);
    const ini::Document before(seed);
    const auto seedKeys = before.section(kSection);
    for (auto it = seedKeys.begin(); it != seedKeys.end(); ++it) {
        if (!isProgramKey(it.key()))
            continue;
        bool found = false;
        const QByteArray value = now.value(kSection, it.key(), &found);
        if (!found)
            return broken("lost the key " + it.key());
        if (value != it.value() && !writerValue(value) && !widgetValue(it.key(), value))
            return broken("torn value " + it.key() + "=" + value.left(80));
    }

    for (const QString& pair : args.mid(2)) {
        const QByteArray key = pair.section(QLatin1Char('='), 0, 0).toUtf8();
        const QByteArray want = pair.section(QLatin1Char('='), 1).toUtf8();
        bool found = false;
        const QByteArray value = now.value(kSection, key, &found);
        if (!found)
            return broken("lost the key " + key);
        if (value != want)
            return broken("key " + key + " is '" + value.left(80) + "', expected '" + want + "'");
    }
    return 0;
}
