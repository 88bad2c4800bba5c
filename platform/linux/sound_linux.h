#pragma once
// The libcanberra sound player, open to tests: the clock that paces retries, and how often the
// player has tried to reach the sound system.
#include "platform/platform.h"

#include <functional>

struct ca_context;

namespace platform::system {

class CanberraSound final : public Sound {
public:
    // Milliseconds of a steady clock; the default reads the system's monotonic clock.
    using Clock = std::function<qint64()>;
    explicit CanberraSound(Clock clock = {});
    ~CanberraSound() override;

    void play(const QString& wavPath) override;

    // Times the player has opened a connection to the sound system, failed or not.
    int attempts() const { return attempts_; }
    // After a failure the sound system is tried again on a later play, at most this often.
    static constexpr qint64 kRetryMs = 5000;

private:
    bool open();
    void close();

    Clock clock_;
    ca_context* context_ = nullptr;
    qint64 failedAt_ = 0;
    bool failed_ = false;
    int attempts_ = 0;
};

} // namespace platform::system
