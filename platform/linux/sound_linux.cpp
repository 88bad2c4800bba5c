#include "platform/system_services.h"

#include <QFile>

#include <canberra.h>

namespace platform::system {
namespace {

// libcanberra plays in its own thread of the sound server connection, so play() returns at once.
// Without a sound server the context cannot open and every sound stays silent, unreported.
class CanberraSound final : public Sound {
public:
    ~CanberraSound() override
    {
        if (context_)
            ca_context_destroy(context_);
    }

    void play(const QString& wavPath) override
    {
        if (!open())
            return;
        // A new sound replaces one that is still playing.
        ca_context_cancel(context_, kSoundId);
        const QByteArray path = QFile::encodeName(wavPath);
        const int result = ca_context_play(context_, kSoundId, CA_PROP_MEDIA_FILENAME, path.constData(),
                                           CA_PROP_EVENT_DESCRIPTION, "Kelvo", nullptr);
        // The caller made sure the file is there, so anything but a bad file means there is no
        // device to play on: every later sound would fail the same way (and the sound library
        // would complain on stderr each time), so the rest of the run stays silent.
        if (result != CA_SUCCESS && result != CA_ERROR_CORRUPT && result != CA_ERROR_NOTSUPPORTED
            && result != CA_ERROR_CANCELED) {
            ca_context_destroy(context_);
            context_ = nullptr;
        }
    }

private:
    bool open()
    {
        if (tried_)
            return context_ != nullptr;
        tried_ = true;
        if (ca_context_create(&context_) != CA_SUCCESS) {
            context_ = nullptr;
            return false;
        }
        ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Kelvo",
                                CA_PROP_APPLICATION_ID, "org.kelvo.Kelvo", nullptr);
        if (ca_context_open(context_) != CA_SUCCESS) {
            ca_context_destroy(context_);
            context_ = nullptr;
            return false;
        }
        return true;
    }

    static constexpr uint32_t kSoundId = 1;
    ca_context* context_ = nullptr;
    bool tried_ = false;
};

} // namespace

std::unique_ptr<Sound> makeSound() { return std::make_unique<CanberraSound>(); }

} // namespace platform::system
