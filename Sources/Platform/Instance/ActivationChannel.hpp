#pragma once

// How a second launch reaches the running instance: a Unix datagram socket beside the instance
// lock, in a folder only this user can enter. Only the lock holder listens, so the socket left
// behind by a crashed instance is replaced safely. A request (ActivationRequest) asks to show the
// main window, after opening files; one datagram carries one whole request, so a sender can neither
// cut one short nor hold the receiver up, and the way back for its answer (ActivationReply).
// Anything else, and anything sent by another user, is dropped, and every descriptor it brought
// closed.

#include "Platform/Instance/ActivationReply.hpp"
#include "Platform/Instance/ActivationRequest.hpp"
#include "Platform/Instance/InstanceLock.hpp"

#include <expected>
#include <filesystem>
#include <optional>
#include <vector>

namespace kestrune {

class ActivationChannel {
public:
    // Starts listening in the lock's folder, replacing a socket a previous instance left behind.
    // The lock must outlive the channel, which removes its socket when it ends.
    static std::expected<ActivationChannel, InstanceError> listen(const InstanceLock& lock);

    // A request as it came, with the way back to the launch that sent it.
    struct Received {
        ActivationRequest request;
        ActivationReply reply;
    };

    // Sends `request` (the files that fit in it) to the instance listening in `folder`; never
    // waits. The launch's end of the way back, to await the answer on (ActivationReply::await);
    // none when no instance listens there (it may still be starting, or it has just ended).
    static std::optional<UniqueDescriptor> send(const std::filesystem::path& folder,
                                                const ActivationRequest& request);

    ActivationChannel(ActivationChannel&& other) noexcept;
    ActivationChannel& operator=(ActivationChannel&& other) noexcept;
    ActivationChannel(const ActivationChannel&) = delete;
    ActivationChannel& operator=(const ActivationChannel&) = delete;
    ~ActivationChannel();

    // Readable when requests are waiting: hand it to the event loop.
    int descriptor() const { return descriptor_; }

    // Reads every waiting request without blocking: the well-formed ones from this user, in the
    // order they came.
    std::vector<Received> takeRequests();

private:
    ActivationChannel(std::filesystem::path socketPath, int descriptor);
    void close();

    std::filesystem::path socketPath_;
    int descriptor_ = -1;
};

} // namespace kestrune
