#include "app/unhide_command.h"

#include "app/startup.h"
#include "base/dialogs.h"
#include "placement/timers.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "settings/waiting_writes.h"

#include <QString>

#include <cstdio>

namespace {

// How long the request waits for a lock another program holds, beyond the writer's own wait.
constexpr int kLockWaitMs = 3000;

// Error reports of the settings folder and file go to stderr, never to a message box.
class ConsoleDialogs final : public Dialogs {
public:
    MessageAnswer message(const QString& text, MessageButtons buttons, MessageIcon, const QString&) override
    {
        std::fprintf(stderr, "kelvo: %s\n", qPrintable(text));
        ++reports;
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QStringList&, const QString&) override
    {
        return QString();
    }
    FontChoice font(QWidget*, const QFont&, quint32) override { return FontChoice(); }

    static inline int reports = 0;
};

} // namespace

int sendRequestCommand(const QString& word)
{
    setDialogs(std::make_unique<ConsoleDialogs>());
    initialiseGlobalVars();
    getToolSettingsFile();
    const bool written = ConsoleDialogs::reports == 0 && requestCommand(word);
    const bool saved = finishWaitingSettings(kLockWaitMs);
    setDialogs(nullptr);
    return written && saved ? 0 : 1;
}
