#include "Platform/Instance/ActivationChannel.hpp"

#include "Platform/Unix/PassedDescriptors.hpp"
#include "Platform/Unix/PeerCredentials.hpp"
#include "Platform/Unix/UniqueDescriptor.hpp"
#include "Platform/Unix/UnixSocketAddress.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <optional>
#include <span>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kestrune {
namespace {

constexpr const char* socketFileName = "kestrune.socket";
// Read at once; more wait for the next pass of the event loop, so that a flood cannot hold it.
constexpr int requestsPerTake = 16;

// The descriptors a request may bring are read at most; the kernel closes what does not fit.
constexpr std::size_t mostDescriptorsRead = 4;

std::filesystem::path socketPathIn(const std::filesystem::path& folder) {
    return folder / socketFileName;
}

// Every descriptor a message brought, each to be closed by its owner.
std::vector<UniqueDescriptor> descriptorsIn(msghdr& message) {
    std::vector<UniqueDescriptor> brought;
    for (const int descriptor : passedDescriptors(message)) {
        brought.emplace_back(descriptor);
    }
    return brought;
}

} // namespace

std::expected<ActivationChannel, InstanceError> ActivationChannel::listen(const InstanceLock& lock) {
    const std::filesystem::path path = socketPathIn(lock.folder());
    const auto address = unixSocketAddress(path);
    if (!address) {
        return std::unexpected(InstanceError{InstanceError::Kind::systemFailure,
                                             fmt::format("socket path too long: {}", path.string())});
    }
    const int descriptor = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0) {
        return std::unexpected(InstanceError::systemCallFailed("cannot create a socket for", path, errno));
    }
    ActivationChannel channel({}, descriptor);
    const int on = 1;
    if (::setsockopt(descriptor, SOL_SOCKET, SO_PASSCRED, &on, sizeof(on)) != 0) {
        return std::unexpected(InstanceError::systemCallFailed("cannot ask for credentials on", path, errno));
    }
    // Holding the lock proves that no live instance owns this name any more.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return std::unexpected(InstanceError::systemCallFailed("cannot replace", path, errno));
    }
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0) {
        return std::unexpected(InstanceError::systemCallFailed("cannot listen on", path, errno));
    }
    channel.socketPath_ = path;
    ::chmod(path.c_str(), 0600);
    return channel;
}

std::optional<UniqueDescriptor> ActivationChannel::send(const std::filesystem::path& folder,
                                                        const ActivationRequest& request) {
    const auto address = unixSocketAddress(socketPathIn(folder));
    if (!address) {
        return std::nullopt;
    }
    const UniqueDescriptor descriptor(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    std::array<int, 2> ends{};
    if (!descriptor.isOpen() || ::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends.data()) != 0) {
        return std::nullopt;
    }
    UniqueDescriptor ours(ends[0]);
    const UniqueDescriptor theirs(ends[1]);
    const std::string bytes = request.encoded();
    const int passed = theirs.get();
    // MSG_DONTWAIT: a listener that stopped reading must not hold the new launch up.
    if (!sendWithDescriptors(descriptor.get(), std::as_bytes(std::span(bytes)), std::span(&passed, 1),
                             MSG_DONTWAIT | MSG_NOSIGNAL, &*address)) {
        return std::nullopt;
    }
    return ours;
}

std::vector<ActivationChannel::Received> ActivationChannel::takeRequests() {
    std::vector<Received> requests;
    // One byte more than a request may take, so that the kernel says when one was larger.
    std::string payload(ActivationRequest::largestSize + 1, '\0');
    for (int read = 0; read < requestsPerTake;) {
        alignas(cmsghdr)
            std::array<char, CMSG_SPACE(sizeof(ucred)) + CMSG_SPACE(sizeof(int) * mostDescriptorsRead)>
                control{};
        iovec vector{payload.data(), payload.size()};
        msghdr message{};
        message.msg_iov = &vector;
        message.msg_iovlen = 1;
        message.msg_control = control.data();
        message.msg_controllen = control.size();
        const ssize_t received = ::recvmsg(descriptor_, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
        if (received < 0) {
            if (errno == EINTR) {
                continue;
            }
            break; // EAGAIN: nothing more waiting
        }
        ++read;
        // Every descriptor that came is closed here unless it is the one way back of a request kept.
        std::vector<UniqueDescriptor> brought = descriptorsIn(message);
        const bool complete = (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) == 0;
        if (!complete || !isSenderThisUser(message) || brought.size() > 1) {
            continue;
        }
        if (auto request = ActivationRequest::decode(
                std::string_view(payload.data(), static_cast<std::size_t>(received)))) {
            requests.push_back({std::move(*request), brought.empty()
                                                         ? ActivationReply()
                                                         : ActivationReply(std::move(brought[0]))});
        }
    }
    return requests;
}

ActivationChannel::ActivationChannel(std::filesystem::path socketPath, int descriptor)
    : socketPath_(std::move(socketPath))
    , descriptor_(descriptor) {}

ActivationChannel::ActivationChannel(ActivationChannel&& other) noexcept
    : socketPath_(std::exchange(other.socketPath_, {}))
    , descriptor_(std::exchange(other.descriptor_, -1)) {}

ActivationChannel& ActivationChannel::operator=(ActivationChannel&& other) noexcept {
    if (this != &other) {
        close();
        socketPath_ = std::exchange(other.socketPath_, {});
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

ActivationChannel::~ActivationChannel() {
    close();
}

void ActivationChannel::close() {
    if (descriptor_ < 0) {
        return;
    }
    ::close(descriptor_);
    descriptor_ = -1;
    // Only a bound channel has a path; its owner still holds the lock, so the name is still ours.
    if (!socketPath_.empty()) {
        ::unlink(socketPath_.c_str());
    }
}

} // namespace kestrune
