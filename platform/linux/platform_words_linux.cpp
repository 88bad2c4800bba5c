#include "platform/platform_words.h"

namespace platform {

namespace {

// Each phrase as the Windows texts say it, and what is true on a Linux desktop.
const struct {
    const char* windows;
    const char* here;
} kPhrases[] = {
    {"at Windows Startup", "at Login"},
    {"when Windows is started", "when you log in"},
    {"in Windows Explorer", "in the File Manager"},
    {"a Windows command", "a command"},
    {"unless you use Windows on a tablet", "unless you use a tablet"},
    {"Windows XP, Vista, 7, 8, 10  && 11 + ReactOS", "Linux and other X11 desktops"},
};

} // namespace

QString inPlatformWords(const QString& text)
{
    QString result = text;
    for (const auto& phrase : kPhrases)
        result.replace(QLatin1String(phrase.windows), QString::fromUtf8(phrase.here));
    return result;
}

} // namespace platform
