#include "platform/system_services.h"

#include <QDir>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>

#include <vector>

namespace platform::system {
namespace {

const wchar_t* wide(const QString& s) { return reinterpret_cast<const wchar_t*>(s.utf16()); }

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

    // Started as the user and without cmd.exe. The program is the first word of the command line,
    // found by an explicit search, so "C:\Program Files\x.exe" without quotes is refused rather
    // than run as "C:\Program.exe".
    bool startCommand(const QString& command, const QString& workingFolder) override
    {
        const QString line = command.trimmed();
        if (line.isEmpty())
            return false;
        int count = 0;
        LPWSTR* words = CommandLineToArgvW(wide(line), &count);
        if (!words)
            return false;
        const QString first = count > 0 ? QString::fromWCharArray(words[0]) : QString();
        LocalFree(words);
        if (first.isEmpty())
            return false;

        wchar_t program[MAX_PATH] = {};
        if (SearchPathW(nullptr, wide(first), L".exe", MAX_PATH, program, nullptr) == 0)
            return false;

        std::vector<wchar_t> commandLine(line.size() + 1, L'\0');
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
