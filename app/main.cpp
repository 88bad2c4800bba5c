#include "settings/deferred_writes.h"
#include "app/program.h"
#include "platform/console.h"
#include "platform/display_session.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "widget/framework_timer.h"
#include "version.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] = "Usage: kelvo [unhide]\n";

const char kHelp[] =
    "A planet that floats on your desktop.\n"
    "\n"
    "  unhide           show the hidden widget of the running Kelvo again, then end\n"
    "  -h, --help       print this help and end\n"
    "  -v, --version    print the version and end\n"
    "\n"
    "Started again for the same settings file, Kelvo shows the running widget instead and ends.\n"
    "Settings live in $XDG_CONFIG_HOME/Kelvo/settings.ini (usually ~/.config/Kelvo/settings.ini).\n"
    "Right-click the planet for its menu and preferences; see kelvo(1) for the gestures.\n";

// Our own flags ("--" words, and -h and -v as the usual short forms) end the program before it
// starts, so they never reach the widget's command line; the first one decides. Other words with
// one dash are the widget's. Returns -1 when the program should start.
int handleFlags(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        const bool help = std::strcmp(word, "-h") == 0 || std::strcmp(word, "--help") == 0;
        const bool version = std::strcmp(word, "-v") == 0 || std::strcmp(word, "--version") == 0;
        if (!help && !version && std::strncmp(word, "--", 2) != 0)
            continue;
        platform::useParentConsole();
        if (help) {
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (version) {
            std::printf("kelvo %s\n", KELVO_VERSION);
            return 0;
        }
        std::fprintf(stderr, "kelvo: unknown option '%s'\n%sTry 'kelvo --help' for more information.\n", word, kUsage);
        return 2;
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    const int flagExit = handleFlags(argc, argv);
    if (flagExit >= 0)
        return flagExit;

    platform::reuseLargeBlocks();
    platform::preferFileErrorsToSignals();
    const QString missing = platform::prepareDisplay();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "kelvo: %s\n", missing.toLocal8Bit().constData());
        return 1;
    }

    // Test seam for the soak tests: KELVO_TEST_TIME_SCALE=N runs every widget timer N times faster.
    if (const double scale = qEnvironmentVariable("KELVO_TEST_TIME_SCALE").toDouble(); scale > 0)
        cTimer::setTimeScale(scale);

    // The words after the program path go to the start-up sequence exactly as given; Qt sees
    // none of them, so none is taken as one of its own options.
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words.append(QString::fromLocal8Bit(argv[i]));
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvo"));
    QApplication::setOrganizationName(QStringLiteral("Kelvo"));
    QApplication::setApplicationVersion(QStringLiteral(KELVO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("kelvo"));
    // The widget's windows come and go (reload, hidden forms): only the quit command ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    const int code = Main(words);
    flushPendingSettings();
    // Windows unloaded on the way out are destroyed before the application object goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
