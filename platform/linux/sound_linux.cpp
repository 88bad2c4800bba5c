#include "platform/linux/sound_linux.h"

#include "platform/system_services.h"

#include <QElapsedTimer>
#include <QFile>

#include <canberra.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace platform::system {
namespace {

// Keeps standard error quiet for the length of a call into the sound library: without a sound
// device its audio layer prints several lines of its own for every sound it cannot play.
class QuietStderr {
public:
    QuietStderr()
    {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~QuietStderr()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

constexpr uint32_t kSoundId = 1;

qint64 steadyMilliseconds()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

CanberraSound::CanberraSound(Clock clock) : clock_(clock ? std::move(clock) : Clock(&steadyMilliseconds)) {}

CanberraSound::~CanberraSound() { close(); }

void CanberraSound::close()
{
    if (!context_)
        return;
    const QuietStderr quiet;
    ca_context_destroy(context_);
    context_ = nullptr;
}

bool CanberraSound::open()
{
    if (context_)
        return true;
    // A widget started before the sound server is heard once the server is up; until then a
    // failed connection is tried again no more often than every few seconds.
    const qint64 now = clock_();
    if (failed_ && now - failedAt_ < kRetryMs)
        return false;
    ++attempts_;
    const QuietStderr quiet;
    bool ok = ca_context_create(&context_) == CA_SUCCESS;
    if (ok) {
        ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Kelvo", CA_PROP_APPLICATION_ID, "org.kelvo.Kelvo",
                                nullptr);
        ok = ca_context_open(context_) == CA_SUCCESS;
    }
    if (!ok) {
        if (context_)
            ca_context_destroy(context_);
        context_ = nullptr;
        failed_ = true;
        failedAt_ = now;
    }
    return ok;
}

// libcanberra plays in a thread of its own, so play() returns at once.
void CanberraSound::play(const QString& wavPath)
{
    if (!open())
        return;
    const QByteArray path = QFile::encodeName(wavPath);
    int result = CA_SUCCESS;
    {
        const QuietStderr quiet;
        // A new sound replaces one that is still playing.
        ca_context_cancel(context_, kSoundId);
        result = ca_context_play(context_, kSoundId, CA_PROP_MEDIA_FILENAME, path.constData(),
                                 CA_PROP_EVENT_DESCRIPTION, "Kelvo", nullptr);
    }
    if (result == CA_SUCCESS) {
        failed_ = false;
        return;
    }
    // A file the library cannot read says nothing about the sound system. Anything else (no
    // device, no server) drops the connection; a later play builds a new one.
    if (result == CA_ERROR_CORRUPT || result == CA_ERROR_NOTSUPPORTED || result == CA_ERROR_CANCELED)
        return;
    close();
    failed_ = true;
    failedAt_ = clock_();
}

std::unique_ptr<Sound> makeSound() { return std::make_unique<CanberraSound>(); }

} // namespace platform::system
