#include "platform/system_services.h"

#include <QDir>

#ifndef NOMINMAX
#define NOMINMAX
#endif
// windows.h first, in a block of its own: the other Windows headers need its types.
#include <windows.h>

#include <shellapi.h>

#include <vector>

namespace platform::system {
namespace {

const wchar_t* wide(const QString& s) { return reinterpret_cast<const wchar_t*>(s.utf16()); }

// One word of a command line, quoted so that the program's own splitting (the C runtime's
// rules, which CommandLineToArgvW follows) gives it back unchanged: backslashes double only
// before a quote, and a quote is escaped.
QString quoteArgument(const QString& word)
{
    if (!word.isEmpty() && !word.contains(QLatin1Char(' ')) && !word.contains(QLatin1Char('\t'))
        && !word.contains(QLatin1Char('"')))
        return word;
    QString out = QStringLiteral("\"");
    int backslashes = 0;
    for (const QChar c : word) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        if (c == QLatin1Char('"'))
            out += QString(backslashes * 2 + 1, QLatin1Char('\\'));
        else
            out += QString(backslashes, QLatin1Char('\\'));
        backslashes = 0;
        out += c;
    }
    out += QString(backslashes * 2, QLatin1Char('\\'));
    out += QLatin1Char('"');
    return out;
}

class WindowsShell final : public Shell {
public:
    bool open(const QString& target) override
    {
        if (target.trimmed().isEmpty())
            return false;
        const QString file = QDir::toNativeSeparators(target);
        const HINSTANCE result = ShellExecuteW(nullptr, L"open", wide(file), nullptr, nullptr, SW_SHOWNORMAL);
        // Values above 32 mean success.
        return reinterpret_cast<INT_PTR>(result) > 32;
    }

    QStringList splitCommand(const QString& command) const override
    {
        QStringList result;
        const QString line = command.trimmed();
        if (line.isEmpty())
            return result;
        int count = 0;
        LPWSTR* words = CommandLineToArgvW(wide(line), &count);
        if (!words)
            return result;
        for (int i = 0; i < count; ++i)
            result.append(QString::fromWCharArray(words[i]));
        LocalFree(words);
        return result;
    }

    // Started as the user and without cmd.exe. The program is found by an explicit search, so
    // "C:\Program Files\x.exe" split at its blank is refused rather than run as "C:\Program.exe".
    bool startCommand(const QStringList& words, const QString& workingFolder) override
    {
        if (words.isEmpty() || words.first().isEmpty())
            return false;
        wchar_t program[MAX_PATH] = {};
        if (SearchPathW(nullptr, wide(words.first()), L".exe", MAX_PATH, program, nullptr) == 0)
            return false;

        QStringList quoted;
        for (const QString& word : words)
            quoted.append(quoteArgument(word));
        const QString line = quoted.join(QLatin1Char(' '));
        std::vector<wchar_t> commandLine(size_t(line.size()) + 1, L'\0');
        line.toWCharArray(commandLine.data());
        const QString folder = QDir::toNativeSeparators(workingFolder);
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process = {};
        if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            folder.isEmpty() ? nullptr : wide(folder), &startup, &process))
            return false;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return true;
    }

    QString environment(const QString& name) const override
    {
        return qEnvironmentVariable(name.toLocal8Bit().constData());
    }
};

} // namespace

std::unique_ptr<Shell> makeShell() { return std::make_unique<WindowsShell>(); }

} // namespace platform::system
