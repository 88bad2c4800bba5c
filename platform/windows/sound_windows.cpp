#include "platform/system_services.h"

#include <QDir>

#ifndef NOMINMAX
#define NOMINMAX
#endif
// windows.h first, in a block of its own: the other Windows headers need its types.
#include <windows.h>

#include <mmsystem.h>

namespace platform::system {
namespace {

class WindowsSound final : public Sound {
public:
    // Asynchronous; a new sound replaces one that is still playing. No default beep when the
    // file cannot be played.
    void play(const QString& wavPath) override
    {
        const QString path = QDir::toNativeSeparators(wavPath);
        PlaySoundW(reinterpret_cast<const wchar_t*>(path.utf16()), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    }
};

} // namespace

std::unique_ptr<Sound> makeSound() { return std::make_unique<WindowsSound>(); }

} // namespace platform::system
