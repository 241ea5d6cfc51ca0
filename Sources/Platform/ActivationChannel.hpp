#pragma once

// How a second launch reaches the running instance: a Unix datagram socket beside the instance
// lock. Only the lock holder listens, so the socket left behind by a crashed instance is replaced
// safely. The one request is "show" (bring the main window forward); anything else, and anything
// sent by another user, is dropped.

#include "Platform/InstanceLock.hpp"

#include <expected>
#include <filesystem>

namespace kestrune {

class ActivationChannel {
public:
    // Starts listening in the lock's folder, replacing a socket a previous instance left behind.
    // The lock must outlive the channel, which removes its socket when it ends.
    static std::expected<ActivationChannel, InstanceError> listen(const InstanceLock& lock);

    // Asks the instance listening in `folder` to show its window; never waits. False when no
    // instance listens there (it may still be starting, or it has just ended).
    static bool requestShow(const std::filesystem::path& folder);

    ActivationChannel(ActivationChannel&& other) noexcept;
    ActivationChannel& operator=(ActivationChannel&& other) noexcept;
    ActivationChannel(const ActivationChannel&) = delete;
    ActivationChannel& operator=(const ActivationChannel&) = delete;
    ~ActivationChannel();

    // Readable when requests are waiting: hand it to the event loop.
    int descriptor() const { return descriptor_; }

    // Reads every waiting request without blocking; true when at least one was a show request
    // from this user.
    bool takeShowRequests();

private:
    ActivationChannel(std::filesystem::path socketPath, int descriptor);
    void close();

    std::filesystem::path socketPath_;
    int descriptor_ = -1;
};

} // namespace kestrune
