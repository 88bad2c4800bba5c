#include "support/test_support.h"

#include "app/event_loop.h"
#include "app/lifecycle.h"
#include "app/startup.h"
#include "settings/deferred_writes.h"
#include "settings/ini_file.h"
#include "settings/settings_location.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTextStream>

namespace testing {

namespace {

// Text measures the same on every platform the tests run on: the Windows core fonts that the
// program names map to the faces with the same metrics that fontconfig picks for them on Linux,
// and glyphs are hinted vertically only, as Debian's fontconfig does by default. Font databases
// without aliases or settings (Qt's offscreen platform on Windows reads one plain folder and
// hints fully) then lay the windows out as the Linux tests do.
void useTestFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    static const struct {
        const char* family;
        const char* face;
    } aliases[] = {
        {"times new roman", "Nimbus Roman"},
        {"arial", "Nimbus Sans"},
        {"courier new", "Nimbus Mono PS"},
    };
    for (const auto& a : aliases)
        QFont::insertSubstitution(QString::fromLatin1(a.family), QString::fromLatin1(a.face));
    QFont font = QGuiApplication::font();
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QGuiApplication::setFont(font);
}

} // namespace

MessageAnswer RecordingDialogs::message(const QString& text, MessageButtons buttons, MessageIcon icon,
                                        const QString& title)
{
    messages.append({text, buttons, icon, title});
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return answers.isEmpty() ? MessageAnswer::No : answers.takeFirst();
}

QString RecordingDialogs::openFileName(QWidget*, const QString& title, const QString&, const QStringList&,
                                       const QString&)
{
    fileDialogTitles.append(title);
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

FontChoice RecordingDialogs::font(QWidget*, const QFont& initial, quint32)
{
    fontDialogInitial.append(initial);
    return fonts.isEmpty() ? FontChoice{} : fonts.takeFirst();
}

bool FakeShell::open(const QString& target)
{
    opened.append(target);
    return succeed;
}

QStringList FakeShell::splitCommand(const QString& command) const { return QProcess::splitCommand(command); }

bool FakeShell::startCommand(const QStringList& words, const QString& workingFolder)
{
    started.append(words.join(QLatin1Char('|')));
    workingFolders.append(workingFolder);
    return succeed;
}

QString FakeShell::environment(const QString& name) const { return env.value(name); }

bool FakeAutostart::write(bool enabled, const QString& program, QString* error)
{
    writes.append(enabled);
    lastProgram = program;
    if (!succeed && error)
        *error = QStringLiteral("cannot write");
    return succeed;
}

QString buildTreeProgramFolder() { return QStringLiteral(KELVO_BUILD_DIR); }

Environment::Environment()
{
    useTestFonts();
    auto d = std::make_unique<RecordingDialogs>();
    dialogs = d.get();
    setDialogs(std::move(d));
    auto s = std::make_unique<FakeScreen>();
    screen = s.get();
    platform::setScreen(std::move(s));
    auto sh = std::make_unique<FakeShell>();
    shell = sh.get();
    platform::setShell(std::move(sh));
    auto so = std::make_unique<FakeSound>();
    sound = so.get();
    platform::setSound(std::move(so));
    auto w = std::make_unique<FakeWindowSystem>();
    windows = w.get();
    platform::setWindowSystem(std::move(w));
    auto a = std::make_unique<FakeAutostart>();
    autostart = a.get();
    platform::setAutostart(std::move(a));
    auto f = std::make_unique<TestFolders>();
    folders = f.get();
    folders->appData = temp_.path();
    folders->program = buildTreeProgramFolder();
    platform::setFolders(std::move(f));

    // Tests drive events themselves and count as a running loop: no start-up enters one.
    program.eventLoop().setRunningForTests(true);
    initialiseGlobalVars();
    program.settingsLocation().dir = temp_.path() + QStringLiteral("/Kelvo");
    program.settingsLocation().file = settingsFile();
}

Environment::~Environment()
{
    // Into this world's own file, not the next one's.
    flushPendingSettings();
    stopWidget();
    setDialogs(nullptr);
    platform::setScreen(nullptr);
    platform::setShell(nullptr);
    platform::setSound(nullptr);
    platform::setWindowSystem(nullptr);
    platform::setAutostart(nullptr);
    platform::setFolders(nullptr);
}

QString Environment::settingsFile() const { return temp_.path() + QStringLiteral("/Kelvo/settings.ini"); }

void Environment::writeSettings(const QStringList& lines) const
{
    QDir().mkpath(temp_.path() + QStringLiteral("/Kelvo"));
    QFile f(settingsFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the test settings file");
    f.write("[Software\\Kelvo]\n");
    for (const QString& line : lines)
        f.write(line.toUtf8() + "\n");
}

QString Environment::readSettingsText() const
{
    QFile f(settingsFile());
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QString Environment::fileValue(const QString& key) const
{
    bool found = false;
    const QString v = QString::fromUtf8(ini::readValue(settingsFile(), "Software\\Kelvo", key.toUtf8(), &found));
    return found ? v : QString();
}

void startWidget()
{
    // The start-up sequence ends by entering the message loop unless it runs; tests drive events
    // themselves, so the loop is marked as running.
    eventLoop().setRunningForTests(true);
    main_routine();
}

void stopWidget()
{
    unloadAllForms(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QRegion pixelsWithAlpha(const QImage& image, int minAlpha)
{
    QImage opaque(image.size(), QImage::Format_ARGB32);
    opaque.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= minAlpha)
                opaque.setPixel(x, y, 0xff000000u);
    return QRegion(QBitmap::fromImage(opaque.createAlphaMask()));
}

} // namespace testing
