#include "app/program.h"
#include "app/unhide_command.h"
#include "base/coarse_timer.h"
#include "platform/console.h"
#include "platform/display_session.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "settings/deferred_writes.h"
#include "settings/waiting_writes.h"
#include "version.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] = "Usage: kelvo [unhide | preferences]\n";

const char kHelp[] = "A planet that floats on your desktop.\n"
                     "\n"
                     "  unhide           show the hidden widget of the running Kelvo again, then end\n"
                     "  preferences      show the running widget and open its preferences, then end\n"
                     "  -h, --help       print this help and end\n"
                     "  -v, --version    print the version and end\n"
                     "\n"
                     "Started again for the same settings file, Kelvo shows the running widget instead, gives it the\n"
                     "keyboard (its menu key opens the menu) and ends.\n"
                     "Settings live in $XDG_CONFIG_HOME/Kelvo/settings.ini (usually ~/.config/Kelvo/settings.ini).\n"
                     "Right-click the planet for its menu and preferences; see kelvo(1) for the gestures.\n";

// What a flag prints goes to stdout; when it cannot get there (a closed or full output) the
// flag fails, as a script that reads it must see.
int printed(const char* what)
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    std::fprintf(stderr, "kelvo: cannot write the %s to the standard output\n", what);
    return 1;
}

int printHelp()
{
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
    return printed("help");
}

int printVersion()
{
    std::printf("kelvo %s\n", KELVO_VERSION);
    return printed("version");
}

// Our own flags ("--" words, and -h and -v as the usual short forms) end the program before it
// starts, so they never reach the widget's command line; the first one decides. Other words with
// one dash are the widget's. Every flag works without a display and opens no window. Returns -1
// when the program should start.
int handleFlags(int argc, char* argv[])
{
    static const struct {
        const char* shortName;
        const char* longName;
        int (*run)();
    } kFlags[] = {
        {"-h", "--help", printHelp},
        {"-v", "--version", printVersion},
    };
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (word[0] != '-')
            continue;
        for (const auto& flag : kFlags)
            if (std::strcmp(word, flag.shortName) == 0 || std::strcmp(word, flag.longName) == 0) {
                platform::useParentConsole();
                return flag.run();
            }
        if (std::strncmp(word, "--", 2) != 0)
            continue;
        platform::useParentConsole();
        std::fprintf(stderr, "kelvo: unknown option '%s'\n%sTry 'kelvo --help' for more information.\n", word, kUsage);
        return 2;
    }
    return -1;
}

// The single word "unhide" or "preferences", and nothing else, is a request to the running widget,
// made without a window and without a display.
bool isRequestWord(int argc, char* argv[])
{
    return argc == 2 && (std::strcmp(argv[1], "unhide") == 0 || std::strcmp(argv[1], "preferences") == 0);
}

// At the end, a settings write that waits for another program's lock gets this long.
constexpr int kQuitWaitMs = 5000;

} // namespace

int main(int argc, char* argv[])
{
    const int flagExit = handleFlags(argc, argv);
    if (flagExit >= 0)
        return flagExit;

    platform::reuseLargeBlocks();
    platform::preferFileErrorsToSignals();
    if (isRequestWord(argc, argv)) {
        platform::useParentConsole();
        return sendRequestCommand(QString::fromLatin1(argv[1]));
    }
    const QString missing = platform::prepareDisplay();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "kelvo: %s\n", missing.toLocal8Bit().constData());
        return 1;
    }

    // Test seam for the soak tests: KELVO_TEST_TIME_SCALE=N runs every widget timer N times faster.
    if (const double scale = qEnvironmentVariable("KELVO_TEST_TIME_SCALE").toDouble(); scale > 0)
        setTimerSpeedUp(scale);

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
    finishWaitingSettings(kQuitWaitMs);
    // Windows unloaded on the way out are destroyed before the application object goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
